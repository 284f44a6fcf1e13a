// The size-run form an edition may open: its grid binds to the working
// lines with a text box class per column, add_headers_footers frames the
// blocks again and set_caption takes the size run's title.
#include "orders/size_run/size_run_grid_classes.h"
#include "orders/working_lines/line_table.h"
#include "orders/working_lines/working_lines_fixture.h"

#include <algorithm>

namespace kw::test {
namespace {

using kw::rt::Value;

class SizeRunGridClasses : public WorkingLinesTest {};

TEST_F(SizeRunGridClasses, TheFormBindsItsGridFramesAndTitles)
{
    item(kWorking, "S5", 1, "TA1", {" 1"});
    // Adds the row of kind "9", so finding that kind below proves that add_headers_footers called
    // this procedure.
    kw::core::addProcedure("itt_add9", [this](kw::rt::ProcedureCall&) {
        appendRow(kWorking, {{"zord", text("9")}, {"gnames", text("1")}, {"itt_scode", text("TOTAL")}});
        return Value::logical(true);
    });
    kw::core::setPublic("nxname", text("Alpha Sports"));
    kw::core::setPublic("nsname", text(""));
    kw::orders::frm_itt_size_run form;
    std::vector<Value> none;
    ASSERT_TRUE(form.create(none));
    kw::orders::grd_itt* grid = form.findChild<kw::orders::grd_itt*>("grd_size_run");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->gridColumns(), 0) << "no columns until it is bound";
    grid->bind();
    // The second call must add no columns to those already there.
    grid->bind();
    const int sizes = kw::orders::sizeCellCount(area(kWorking));
    // The column for nzex exists only if the table has that field: with it and 6 sizes the grid
    // has 2 + 1 + 6 = 9 columns.
    const bool exclude = area(kWorking).table().fieldIndex("nzex") >= 0;
    ASSERT_EQ(grid->gridColumns(), 2 + (exclude ? 1 : 0) + sizes) << "bound once";
    const auto classOf = [&](int position) {
        QObject* control = grid->column(position)->currentControl();
        // A column without a control gives an empty name, so the comparison fails instead of
        // following a null pointer.
        return control ? std::string(control->metaObject()->className()) : std::string();
    };
    EXPECT_EQ(grid->column(1)->controlSource().toStdString(), "scode");
    EXPECT_EQ(grid->column(grid->gridColumns())->controlSource().toStdString(), kw::orders::sizeCell(sizes));
    EXPECT_EQ(classOf(1), "kw::orders::txt_itt_grid_read_only");
    EXPECT_EQ(classOf(2), "kw::orders::txt_itt_price");
    EXPECT_EQ(classOf(grid->gridColumns()), "kw::orders::txt_itt_size_bucket");

    form.add_headers_footers();
    std::vector<std::string> kinds;
    kw::rt::WorkArea& itt = area(kWorking);
    for (itt.goTop(); !itt.eof(); itt.skip(1))
        kinds.push_back(kw::orders::textOf(itt.value("zord")));
    // Sorted because the rows are compared by kind only, not by their place in the table.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"1", "2", "3", "6", "9"})) << "the block framed, the totals added";

    form.set_caption();
    EXPECT_EQ(form.windowTitle().toStdString(), "Alpha Sports - Size Runs");
}

} // namespace
} // namespace kw::test
