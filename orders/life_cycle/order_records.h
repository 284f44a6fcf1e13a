#pragma once
// The order header row of the current order: made for a new order, written
// back, stamped, and deleted with the rows of every table that belongs to
// the order.
namespace kw::orders {

// ordermknew: the number taken (ordnuminc); the customer nrecnotemp made
// current and active (publicvals 8, activecust by name); a new key o_id
// with the computer code and the new-order stamps (o_bykwl, o_clone from the
// flag, o_vrsion, o_notsent, o_avupdate, oxavlimit = prfavlimit); a header
// row appended, orecno set to it and written through the guarded write.
void ordermknew(bool clone);
// ordersave: the current values written into header row orecno (o_vrsion
// the program's version); new false.
void ordersave();
// orderstamp: o_bykwl true, then the hook hdr_stamp.
void orderstamp();
// orderdelet: asks _01V0T795E; on Yes the order's rows are marked deleted in
// every child table (14, 13, 11, 10, 360, 361, 362) and the working lines
// emptied, the hook ord_delete runs, the header row is deleted and no order
// stays current; the main window rebuilds its list when it can.
void orderdelet();

// The order's child tables, in the order they are cleared.
inline constexpr int kOrderChildAreas[] = {14, 13, 11, 10, 360, 361, 362};

} // namespace kw::orders
