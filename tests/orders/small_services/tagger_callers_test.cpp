// The order screens hand the tagger its arguments as values, by position:
// a caption or code holding a double quote or a comma reaches it as typed.
#include "orders/line_entry/cnt_lin_pcd.h"
#include "orders/order_level/order_procedures.h"
#include "orders/small_services/order_printing.h"
#include "orders/working_lines/working_lines_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// The real tagger is replaced by a procedure that keeps the arguments it was called with. A test
// runs one of the callers and then checks chosen positions through at().
class TaggerCallers : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        // The caption holds both a comma and double quotes. Were the arguments pasted together
        // into one text and split again, this caption would fall apart or shift the positions
        // after it.
        appendRow(kw::core::kArrayArea, {{"A_ID", text("_GALSTYLE1")},
                                         {"ARR", text("xxstyles")},
                                         {"XX", text("m.xxst")},
                                         {"NV", text("m.nost")},
                                         {"NC", num(3)},
                                         {"WA", num(kw::core::kCustomerArea)},
                                         {"SELECT", text("nxname, RECNO(), n_id")},
                                         {"FORMCAP", text("Styles, \"new\"")},
                                         {"WHERE", text(".F.")}});
        for (const char* name : {"show_gets", "scr_ready"})
            double_(name);
        kw::core::addProcedure("tagger_xxx", [this](kw::rt::ProcedureCall& c) {
            passed = c.args();
            // The empty answer with oc 2 is what a cancelled choice looks like, so the callers
            // have nothing to carry out afterwards.
            kw::core::setPublic("oc", num(2));
            return text("");
        });
    }
    // The texts and flags passed, by position (1-based) as the tagger numbers them.
    std::string at(size_t position) const
    {
        if (position > passed.size())
            return "<none>";
        const Value& v = passed[position - 1];
        return v.isCharacter() ? v.text() : v.isLogical() ? (v.logical() ? ".T." : ".F.") : "<other>";
    }
    std::vector<Value> passed;
};

TEST_F(TaggerCallers, EachCallerPassesItsArgumentsAsValues)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        // Just the positions that matter are listed, and the others go unchecked. Argument 12
        // tells whether a single entry is picked: .F. for the orders and prep notes, where several
        // may be tagged, and .T. for the code box.
        std::vector<std::pair<size_t, std::string>> expected;
    } cases[] = {
        {"print multiple orders",
         [] { kw::orders::ord_tagprn(); },
         {{1, "TAGORDERS"},
          {2, "xxorders"},
          {8, "Print Multiple Orders"},
          {9, "QEL"},
          {10, "KWANTA"},
          {12, ".F."},
          {19, " \\<Print"},
          {20, "images\\Print_16_h.bmp"},
          {29, ".T."},
          {32, ".T."},
          {33, ".T."},
          {40, "images\\Print_16_d.bmp"}}},
        {"prep notes",
         [] { kw::orders::tag_prepnts("_GALSTYLE1"); },
         {{1, "XXPREPNTS"}, {2, "XXPREPNTS"}, {8, "Prep Notes"}, {9, "QEL"}, {12, ".F."}, {29, ".T."}}},
        {"the code box's list, titled by its definition",
         [this] {
             // The list view is stored under its name in capitals, while the box is given
             // "styles_lv". Argument 1 must arrive as "STYLES_LV".
             appendRow(kw::core::kListViewArea,
                       {{"LV_VEN", text("")}, {"LV_APP", text("KWANTA")}, {"LV_LVNAME", text("STYLES_LV")}});
             kw::orders::cnt_lin_pcd box;
             box.setProperty("array_id", "_GALSTYLE1");
             box.setProperty("listviewname", "styles_lv");
             box.create();
             // A code with a quote inside must come through as argument 4 with its four characters
             // unchanged.
             box.setProperty("last_valid_code", "AB\"1");
             box.f2_list();
         },
         {{1, "STYLES_LV"},
          {2, "XXSTYLES"},
          {3, "PRIMARYKEY"},
          {4, "AB\"1"},
          {5, "=MAKEARRAY(\"_GALSTYLE1\")"},
          {8, "Styles, \"new\""},
          {9, ""},
          {12, ".T."},
          {29, ".T."},
          {30, "_GALSTYLE1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        passed.clear();
        c.call();
        for (const auto& [position, value] : c.expected)
            EXPECT_EQ(at(position), value) << "argument " << position;
    }
}

} // namespace
} // namespace kw::test
