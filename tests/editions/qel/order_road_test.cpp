// One QEL order on a fresh demo installation, through the real program:
// start-up to the QEL main screen, its menu commands as the menu bar runs
// them, the forms driven by their controls and real key events through the
// form runner's test hook, the sizes typed into the size-run grid, then the
// stored tables read back.
#include "core/startup/startup_runtime.h"
#include "runtime/ui/form.h"
#include "runtime/value/text_trim.h"
#include "support/qel_order_steps.h"
#include "support/qel_road_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace kw::test {
namespace {

using kw::rt::Value;

class QelOrderRoad : public QelRoadTest {};

TEST_F(QelOrderRoad, TheQelMainScreenShowsAndACustomerIsPickedByKey)
{
    std::string screen, picked;
    double customer = 0, order = -1;
    runProgram([&](kw::rt::Form& main) {
        screen = main.objectName().toStdString();
        qel_order::pickCustomer(hook, 2, 2, "HARBOR INN");
        picked = kw::core::globalText("nxname");
        customer = kw::core::globalValue("nrecno").number();
        order = kw::core::globalValue("orecno").number();
    });
    EXPECT_EQ(screen, "xxscrQEL");
    EXPECT_EQ(picked.substr(0, 15), "MAPLE GOLF CLUB");
    EXPECT_EQ(customer, 2) << "its record";
    EXPECT_EQ(order, 0) << "no order of it is current yet";
}

// The whole order by the real screens: the customer picked by key, New
// Order's header refusing Save until its order type is picked by key, two
// lines ticked on the catalog screen, their sizes typed into the size-run
// grid; the stored tables read from copies of their files while the
// program still runs.
TEST_F(QelOrderRoad, AnOrderIsWrittenOnTheRealScreensAndStoredAtOnce)
{
    std::string order, number, type, code;
    std::vector<std::string> lines;
    std::vector<std::map<std::string, Value>> header, detail;
    runProgram([&](kw::rt::Form& main) {
        code = kw::core::globalText("vrepcpu").substr(0, 3);
        qel_order::pickCustomer(hook, 2, 2, "HARBOR INN");
        type = qel_order::newOrder(hook, *ui_, 1);
        order = kw::rt::trimmed(kw::core::globalText("o_id"));
        number = kw::rt::trimmed(kw::core::globalText("oxnumber"));
        qel_order::lineItems(hook, {"_X0001", "_X0003"}, 4);
        lines = qel_order::itemLines();
        qel_order::sizeRun(main, {{"_X0001", {2, 4, 4, 2, 0}}, {"_X0003", {6, 6}}});
        header = onDisk("XXHEADER", order);
        detail = onDisk("XXDETAIL", order);
    });
    ASSERT_FALSE(order.empty()) << "New Order made an order";
    EXPECT_EQ(number, code + "-10001");
    EXPECT_EQ(lines, (std::vector<std::string>{"_X0001", "_X0003"}));

    ASSERT_EQ(detail.size(), 2u);
    std::map<std::string, double> price;
    std::map<std::string, std::string> sizes;
    double sum = 0, units = 0;
    for (const auto& l : detail) {
        const std::string product = kw::rt::trimmed(l.at("X_ID").text());
        price[product] = l.at("UPRICE").number();
        for (const char* z : {"NZ1", "NZ2", "NZ3", "NZ4", "NZ5"})
            sizes[product] += kw::rt::trimmed(l.at(z).text()) + "/";
        sum += l.at("NZTP").number();
        units += l.at("NZTU").number();
        EXPECT_DOUBLE_EQ(l.at("NZTP").number(), l.at("NZTU").number() * l.at("UPRICE").number());
    }
    EXPECT_EQ(units, 24);
    EXPECT_EQ(sizes["_X0001"], "2/4/4/2//") << "the polo's five sizes as typed";
    EXPECT_EQ(sizes["_X0003"], "6/6////") << "the towel's sizes as typed";
    EXPECT_DOUBLE_EQ(price["_X0001"], 16.75) << "the polo at class B";
    EXPECT_DOUBLE_EQ(price["_X0003"], 9.95) << "the towel at every class";
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(kw::rt::trimmed(header[0].at("OXNUMBER").text()), code + "-10001");
    EXPECT_EQ(kw::rt::trimmed(header[0].at("OXOTPCODE").text()), type) << "the picked order type is stored";
    EXPECT_NEAR(header[0].at("O_PRICE").number(), sum, 0.005) << "the stored total is the sum of the stored lines";
    EXPECT_EQ(header[0].at("O_NOLINES").number(), 2);
    EXPECT_EQ(header[0].at("O_NOUNITS").number(), units);

    // The next start goes on from the counter.
    restart();
    std::string next;
    runProgram([&](kw::rt::Form&) {
        qel_order::pickCustomer(hook, 1, 2, "HARBOR INN");
        qel_order::newOrder(hook, *ui_, 1);
        next = kw::rt::trimmed(kw::core::globalText("oxnumber"));
    });
    EXPECT_EQ(next, code + "-10002");
}

} // namespace
} // namespace kw::test
