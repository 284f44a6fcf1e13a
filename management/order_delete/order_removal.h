#pragma once
// Deleting orders: an order header with every child row that belongs to it
// (by o_id), in emb (10), dtl (11), drp (13), gat (14), dts (360), ems (361)
// and sps (362), each only while its work area holds the table under that
// alias. Rows are marked deleted; a pack removes them.
//
// Orders that head office may already have get noted for the warnings at
// the end of a delete command: the numbers of orders waiting in the outbox
// and of orders that were no longer open, each in deletion order.
#include <string>
#include <vector>

namespace kw::management {

struct ChildTable {
    int area;
    const char* alias;
};
inline constexpr ChildTable kOrderChildTables[] = {{10, "emb"},  {11, "dtl"},  {13, "drp"}, {14, "gat"},
                                                   {360, "dts"}, {361, "ems"}, {362, "sps"}};

// Marks deleted the rows of the work area whose o_id is the key; nothing
// when the area is free.
void deleteChildRows(int area, const std::string& key);

// del_recs: the same for the order key (f3) of the current row of the order
// list cursor xxorders.
void del_recs(int area);

// With the headers (9) positioned on the order: the header and its child
// rows deleted. The edition's ord_delete hook is not run.
void deleteOrderWithChildren();

class DeletionWarnings {
public:
    // Notes the order of the positioned header before it is deleted.
    void note();
    // The two stop boxes, outbox first, each only when it has an entry.
    void show() const;
    bool empty() const { return outbox_.empty() && notOpen_.empty(); }

private:
    std::vector<std::string> outbox_;
    std::vector<std::string> notOpen_;
};

// The headers' record of the key among the visible rows; 0 when none.
uint32_t headerOf(const std::string& key);

// Tagged orders that wait in the outbox: offered to be taken out of the
// outbox files before they are deleted ("_KWDELOBOX"), else they would
// still be sent to head office.
void offerOutboxRemoval(const std::vector<std::string>& keys);

// The keys (f3) of the tagged rows of xxorders, in list order.
std::vector<std::string> taggedOrderKeys();

// The tagged orders deleted with their child rows, asked first
// ("_0240OCJFU", m.no_tagged and m.noo set for it) and counted down on the
// status line ("_0240OFTAC"); keys no longer found are passed over. The
// orders get noted in the warnings. Answers how many were deleted, or -1
// when the question was answered No.
int deleteTaggedOrders(DeletionWarnings& warnings);

// After a delete command: the current order back, or none when it was
// deleted (m.orecno 0, its values blank).
void putBackCurrent(const std::string& orderKey, int customer);

} // namespace kw::management
