// Deleting tagged orders (ord_delete), orphaned orders (orph_asign and the
// screen xxo09xxx) and purging old orders by ship date, on the demo orders
// with a few child rows.
#include "core/tables/work_area_numbers.h"
#include "management/order_delete/ord_delete.h"
#include "management/order_delete/purge_by_date.h"
#include "management/order_lists/order_list_fixture.h"
#include "management/orphans/orph_asign.h"
#include "runtime/os/files.h"
#include "runtime/table/table_file.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the deletion and purging of orders against the demo tables and checks what is left: which
// headers and child rows survive, which order is current and which boxes were shown. SetUp puts
// four orders into known states; a case then queues answers for tagger_xxx and the boxes it
// expects, calls the entry point and compares the tables by key. OrderPurge builds on the same
// data with ship dates, an orphan and a header already marked deleted. Header records stand in the
// order they were appended, not by number, and the checks on orecno rest on that.
constexpr const char* kOrphans = "_KWO09TST";

class OrderDelete : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        // Same columns and cursor as the list by order, cut down to headers whose eof_cst is set.
        // As both fill xxorders, tag() serves the orphan dialog too.
        order_lists::addDefinition(kOrphans, "xxorders", "m.xxor", "m.noor", 6, 9,
                                   "SELECT PADR(oxnumber, 10) + ' ' + n_id AS f1, RECNO() AS f2, o_id AS f3, "
                                   "oxnumber AS f4, oxodate AS f5, n_id AS f6 FROM hdr WHERE eof_cst "
                                   "ORDER BY 4 INTO CURSOR _CURTEMP",
                                   "Order  Customer", "1");
        vendor("varr_p08", text(kCustomerList));
        vendor("varr_d09n", text(kPairByOrder));
        vendor("varr_o09", text(kOrphans));
        for (int wa : {kw::core::kCustomerArea, kw::core::kHeaderArea})
            kw::core::public123(wa, 1, false);
        globals().setPublic("vrepcpu", text("DM1"));
        kw::core::callProcedure("cst_fields");
        kw::core::callProcedure("makearray", {text(kCustomerList)});
        for (const char* menu : {"XEo09XXX"})
            kw::core::addMenuProgram(kw::core::programRuntime().interpreter, menu, "");
        // Takes the place of the tagging dialog: each call runs the next queued answer and returns
        // its text. The answer runs while the caller waits, with the list cursor already filled,
        // which is why the lambdas call tag() themselves. An empty queue gives an empty text, the
        // answer the cases use to end the dialog.
        kw::core::programRuntime().registry.add("tagger_xxx", [this](kw::rt::ProcedureCall&) {
            const std::string answer = answers.empty() ? std::string() : answers.front()();
            if (!answers.empty())
                answers.erase(answers.begin());
            return text(answer);
        });
        // Orders by number: 10001 (header 2, Bayside), 10002 (4, Coral Inn,
        // current), 10003 (1), 10005 (3). One line and one gat row each.
        for (const char* key : {"_DM1000A1", "_DM1000A2", "_DM1000A3", "_DM1000A4"}) {
            order_lists::append(11, {{"o_id", text(key)}});
            order_lists::append(14, {{"o_id", text(key)}});
        }
        // New orders start with o_notsent true. With that cleared and o_outbox set, 10003 counts
        // both as waiting in the outbox and as sent, so deleting it can bring up both warnings.
        state("_DM1000A1", {{"o_notsent", Value::logical(false)}, {"o_outbox", Value::logical(true)}}); // 10003
        state("_DM1000A3", {{"o_notsent", Value::logical(false)}});                                    // 10005 sent
        current(3, 4);
    }
    void current(int customer, int order)
    {
        globals().assign("nrecno", Value::numeric(customer, 0));
        globals().assign("orecno", Value::numeric(order, 0));
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
    }
    // Goes by physical record, so a header marked deleted is changed as well, and matches by
    // prefix because the stored key may carry trailing blanks. A key that matches nothing changes
    // nothing and reports nothing.
    static void state(const std::string& key, const std::vector<std::pair<std::string, Value>>& values)
    {
        kw::rt::WorkArea& hdr = area(9);
        for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
            hdr.go(r);
            if (hdr.value("o_id").text().rfind(key, 0) == 0)
                for (const auto& [name, v] : values)
                    hdr.replace(name, v);
        }
        hdr.flush();
    }
    // Tags the rows of the order list with these numbers.
    static void tag(const std::vector<std::string>& numbers)
    {
        kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
        for (uint32_t r = 1; r <= c.reccount(); ++r) {
            c.go(r);
            std::string n = c.value("f4").text();
            n.erase(n.find_last_not_of(' ') + 1);
            // Puts the marker in front of the row text, so the row of 10003 then starts with
            // ->10003. Numbers not in the list are passed over silently.
            if (std::find(numbers.begin(), numbers.end(), n) != numbers.end())
                c.replace("f1", text("->" + c.value("f1").text()));
        }
    }
    // The visible keys of a table, in record order.
    static std::vector<std::string> keys(int wa)
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& w = area(wa);
        for (uint32_t r = 1; r <= w.reccount(); ++r) {
            w.go(r);
            if (w.deleted())
                continue;
            std::string k = w.value("o_id").text();
            out.push_back(k.erase(k.find_last_not_of(' ') + 1));
        }
        return out;
    }
    std::vector<std::function<std::string()>> answers;
};

// Two rounds of deletion, then an empty answer to end. The warnings come once, after the last
// round, and the sent one names 10003 too because its o_notsent is false.
TEST_F(OrderDelete, DeletedOrdersHeadOfficeMayHaveAreNamedOnceAtTheEnd)
{
    answers = {
        [] {
            tag({"10003"});
            return std::string("OK1<tag>_DM1000A1</tag>");
        },
        [] {
            tag({"10005"});
            return std::string("OK1<tag>_DM1000A3</tag>");
        },
        [] { return std::string(); },
    };
    // The first argument is the answer given to the box: 6 is Yes, 7 is No, 1 is OK.
    ui_->expectBox(6, "Delete the 1 tagged orders");
    ui_->expectBox(7, "wait in the outbox"); // not taken out: still sent
    ui_->expectBox(6, "Delete the 1 tagged orders");
    ui_->expectBox(1, "already in your OUTBOX!!!\r\rTHESE ORDERS WILL BE SENT TO HQ");
    ui_->expectBox(1, "already SENT!!!");
    kw::management::ord_delete();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    const auto& shown = ui_->shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].title, "DELETED ORDERS IN OUTBOX!!!");
    EXPECT_EQ(shown.back().title, "DELETED SENT ORDERS!!!");
    EXPECT_NE(shown.back().text.find("10003\r\n10005"), std::string::npos) << "both deletions, in order";
    EXPECT_EQ(keys(9), (std::vector<std::string>{"_DM1000A2", "_DM1000A4"}));
    EXPECT_EQ(keys(11), (std::vector<std::string>{"_DM1000A2", "_DM1000A4"})) << "their lines";
    EXPECT_EQ(keys(14), (std::vector<std::string>{"_DM1000A2", "_DM1000A4"})) << "their gat rows";
    // Records 1 and 3 are deleted but 10002 is still record 4: the headers were not packed, or it
    // would now be record 2.
    EXPECT_EQ(whole("orecno"), 4) << "the current order stays";
}

TEST_F(OrderDelete, AnOrderInTheOutboxCanBeTakenOutFirstAndDeletingTheCurrentOrderLeavesNone)
{
    std::vector<std::string> removed;
    // Notes the key and leaves the flags as on an order that was never sent; the check below for
    // no warnings depends on that.
    kw::core::programRuntime().registry.add("outbox_remove_orders", [&](kw::rt::ProcedureCall& c) {
        removed.push_back(c.arg(0).text());
        state(c.arg(0).text(), {{"o_notsent", Value::logical(true)}, {"o_outbox", Value::logical(false)}});
        return Value::numeric(1, 0);
    });
    answers = {
        [] {
            tag({"10003", "10002"});
            return std::string("OK1<tag>_DM1000A1</tag><tag>_DM1000A4</tag>");
        },
        [] { return std::string(); },
    };
    ui_->expectBox(6, "Delete the 2 tagged orders");
    ui_->expectBox(6, "1 of the orders to delete wait in the outbox");
    kw::management::ord_delete();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(removed, std::vector<std::string>{"_DM1000A1"});
    for (const auto& s : ui_->shown())
        EXPECT_EQ(s.title.find("DELETED"), std::string::npos) << "taken out of the outbox: no warning";
    EXPECT_EQ(keys(9), (std::vector<std::string>{"_DM1000A2", "_DM1000A3"}));
    // 10002 was the current order: its record number falls to 0 and its number goes blank, while
    // the customer stays current.
    EXPECT_EQ(whole("orecno"), 0);
    EXPECT_EQ(kw::core::globalText("oxnumber").find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(whole("nrecno"), 3);
}

TEST_F(OrderDelete, DeletingOrphansGivesTheSameWarnings)
{
    // No customer has this key, yet eof_cst is not set here: the screen has to work it out when it
    // opens.
    state("_DM1000A1", {{"n_id", text("_DM1GONE00")}}); // 10003: in the outbox, customer gone
    kw::core::programRuntime().forms.doForm("xxo09xxx");
    QWidget* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "xxo09xxx" && w->isVisible())
            screen = w;
    ASSERT_NE(screen, nullptr);
    auto& f = *qobject_cast<kw::rt::Form*>(screen);
    EXPECT_EQ(column("xxorders", "f4"), std::vector<std::string>{"10003"}) << "flags recomputed on opening";
    auto* del = f.findChild<QPushButton*>("cmdDelete");
    EXPECT_FALSE(del->isEnabled());
    auto* list = f.findChild<QTreeWidget*>("lstXxo");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    QApplication::processEvents();
    ASSERT_TRUE(del->isEnabled());
    ui_->expectBox(6, "Delete the 1 tagged orders");
    ui_->expectBox(7, "wait in the outbox");
    kw::rt::clickButton(&f, "cmdDelete");
    // With the last orphan gone the list still has one row, but it holds a message and not an
    // order, so list and tag button must be disabled.
    ASSERT_EQ(column("xxorders", "f1").size(), 1u);
    EXPECT_EQ(column("xxorders", "f1")[0].rfind("No More Orphaned", 0), 0u);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(f.findChild<QPushButton*>("cmd_tag_all")->isEnabled());
    // Queued only now because deleting shows no warning; closing the screen does. 10003 alone
    // brings up both.
    ui_->expectBox(1, "already in your OUTBOX!!!");
    ui_->expectBox(1, "already SENT!!!");
    kw::rt::clickButton(&f, "cmdClose");
    QApplication::processEvents();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(keys(9), (std::vector<std::string>{"_DM1000A2", "_DM1000A3", "_DM1000A4"}));
    EXPECT_EQ(whole("orecno"), 4);
}

TEST_F(OrderDelete, OrphanDialogDeletesAndWarnsThenEnds)
{
    // Customer _DM100004 exists, so 10005 is an orphan by its stored flag alone. Only the sent
    // warning follows, as this order was not in the outbox.
    state("_DM1000A3", {{"eof_cst", Value::logical(true)}}); // 10005, sent, flagged as stored
    answers = {
        [] {
            tag({"10005"});
            return std::string("OK2<tag>_DM1000A3</tag>");
        },
        [] { return std::string(); },
    };
    ui_->expectBox(6, "Delete the 1 tagged orders");
    ui_->expectBox(1, "already SENT!!!");
    kw::management::orph_asign();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(keys(9), (std::vector<std::string>{"_DM1000A1", "_DM1000A2", "_DM1000A4"}));
}

class OrderPurge : public OrderDelete {
protected:
    void SetUp() override
    {
        OrderDelete::SetUp();
        using kw::rt::julianFromYmd;
        // 10001 open, no ship date; 10003 in the outbox, old; 10005 sent,
        // old; 10002 sent, shipped on the cut-off day (current); 10009 an
        // orphan, sent, old; 10007 sent, recent, deleted earlier.
        const Value old = Value::date(julianFromYmd(2026, 1, 10));
        state("_DM1000A1", {{"oxsdate", old}});
        state("_DM1000A3", {{"oxsdate", old}});
        state("_DM1000A4", {{"o_notsent", Value::logical(false)}, {"oxsdate", Value::date(kCutoff)}});
        order("_DM1000A9", "_DM1GONE00", "10009", julianFromYmd(2026, 1, 2));
        state("_DM1000A9", {{"o_notsent", Value::logical(false)}, {"oxsdate", old}, {"eof_cst", Value::logical(true)}});
        order("_DM1000A7", "_DM100001", "10007", julianFromYmd(2026, 1, 2));
        state("_DM1000A7", {{"o_notsent", Value::logical(false)}, {"oxsdate", Value::date(kCutoff + 30)}});
        // The child rows of 10007 stay live though its header is about to be marked deleted. The
        // purge must drop them too, without counting 10007.
        for (const char* key : {"_DM1000A9", "_DM1000A7"}) {
            order_lists::append(11, {{"o_id", text(key)}});
            order_lists::append(14, {{"o_id", text(key)}});
        }
        area(9).go(6);
        area(9).setDeleted(true);
        area(9).flush();
        // The folder lies beside the header table. Clearing what an earlier run left lets a case
        // take its existence as proof that this purge made copies.
        backup = QFileInfo(QString::fromStdString(area(9).table().path())).absolutePath() + "/backup";
        QDir(backup).removeRecursively();
    }
    // A day number, so kCutoff - 1 is 28 February and kCutoff + 30 is 31 March 2026.
    static inline const int32_t kCutoff = kw::rt::julianFromYmd(2026, 3, 1);
    QString backup;
};

// Only 10005 and 10009 are sent and shipped before the cut-off, which gives the 2. 10002 shipped
// on the day itself and stays, so the comparison is strict. 10007 was deleted earlier: the pack
// removes it, the count leaves it out.
TEST_F(OrderPurge, OnlySentOrdersShippedBeforeTheCutOffGoWithTheirChildRows)
{
    ui_->expectBox(1, "(2) have been deleted");
    EXPECT_EQ(kw::management::DeleteOrdersByDate(kCutoff), 2);
    // Survivors: open without ship date, in the outbox, shipped on the day.
    EXPECT_EQ(keys(9), (std::vector<std::string>{"_DM1000A1", "_DM1000A2", "_DM1000A4"}));
    EXPECT_EQ(area(9).reccount(), 3u) << "packed";
    EXPECT_EQ(keys(11), (std::vector<std::string>{"_DM1000A1", "_DM1000A2", "_DM1000A4"}));
    EXPECT_EQ(keys(14), (std::vector<std::string>{"_DM1000A1", "_DM1000A2", "_DM1000A4"})) << "gat too";
    EXPECT_EQ(area(14).reccount(), 3u);
    // The current order, renumbered by the pack, is still the current one.
    EXPECT_EQ(whole("orecno"), 3);
    // 10002 was record 4 and moves up one because 10005, record 3, is gone.
    area(9).go(3);
    EXPECT_EQ(area(9).value("oxnumber").text().substr(0, 5), "10002");
}

TEST_F(OrderPurge, EveryBackupIsWrittenFirstIntoAFolderMadeForIt)
{
    ASSERT_FALSE(QDir(backup).exists());
    ui_->expectBox(1, "have been deleted");
    // The headers carry a tag: its index file goes with the copy.
    area(9).indexOn("o_id", "o_id");
    area(9).flush();
    state("_DM1000A4", {{"o_notsent", Value::logical(false)}, {"oxsdate", Value::date(kCutoff - 1)}});
    kw::management::DeleteOrdersByDate(kCutoff);
    EXPECT_EQ(whole("orecno"), 0) << "the current order was purged";
    const QStringList copies = QDir(backup).entryList({"*.dbf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(copies.size(), 8) << copies.join(", ").toStdString();
    const QRegularExpression stamp(R"(^\d{4}-\d\d-\d\d-\[\d\d-\d\d-\d\d\]-B4DEL_)");
    for (const QString& c : copies)
        EXPECT_TRUE(stamp.match(c).hasMatch()) << c.toStdString();
    const QString header = backup + "/" + copies.filter("B4DEL_HEADER").value(0);
    auto copy = kw::rt::TableFile::open(header.toStdString(), kw::rt::OpenMode::Shared, true);
    // Six includes 10007 with its deleted mark and the three orders purged here, so the copy was
    // made before a header was removed.
    EXPECT_EQ(copy->recordCount(), 6u) << "the headers as they were before the purge";
    EXPECT_TRUE(QFileInfo::exists(QString(header).replace(".dbf", ".cdx")));
}

// The date form is outside the program: a stand-in answering a date.
class DateForm : public kw::rt::Form {
public:
    explicit DateForm(Value answer) : answer_(std::move(answer)) {}

protected:
    Value onUnload() override { return answer_; }

private:
    Value answer_;
};

// The cases share one set of tables, so the one that purges has to come last: the others count on
// six headers and no backup folder.
TEST_F(OrderPurge, DeleteDatePurgesOnlyAfterADateAndYes)
{
    struct Case {
        const char* what;
        int oc;      // left by the date form
        int32_t date; // 0: the empty date
        int answer;  // to "Delete Orders?"; 0: not asked
        bool purged;
    };
    const Case cases[] = {
        {"cancelled", 2, kCutoff, 0, false},
        {"no date", 1, 0, 0, false},
        {"No at the question", 1, kCutoff, 7, false},
        {"Yes", 1, kCutoff, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kw::core::programRuntime().forms.registerForm("xxdtdxxx", [&c] { return new DateForm(Value::date(c.date)); });
        hook.expect("xxdtdxxx", [&](kw::rt::Form& f) {
            globals().assign("oc", Value::numeric(c.oc, 0));
            f.Release();
        });
        // Answer 0 queues no box: after a cancel or an empty date the question must not come up at
        // all.
        if (c.answer != 0)
            ui_->expectBox(c.answer, "Ship Date older than 03/01/26...  \r\rAre you sure???");
        if (c.purged)
            ui_->expectBox(1, "(2) have been deleted");
        kw::management::deletedate();
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(QDir(backup).exists(), c.purged) << "nothing copied unless confirmed";
        EXPECT_EQ(area(9).reccount(), c.purged ? 3u : 6u);
    }
}

// Month, day and the parts of the time are padded to two digits: 23, 5, 9 gives [23-05-09]. With
// the year first, the names sort by time.
TEST(PurgeStamp, DateAndTimeInTheBackupName)
{
    EXPECT_EQ(kw::management::purgeStamp(2026, 12, 21, 4, 32, 14), "2026-12-21-[04-32-14]");
    EXPECT_EQ(kw::management::purgeStamp(2027, 1, 2, 23, 5, 9), "2027-01-02-[23-05-09]");
}

} // namespace
} // namespace kw::test
