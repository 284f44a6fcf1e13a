// The marks the tagger leaves in its source: the tag marker in f1 of the
// tagged cursor rows or in column 1 of the tagged rows of a dictionary
// list's array, and the picked row as the cursor's record or the array's
// pointer. Rows are found by their key alone, a numeric key by its value.
#include "core/tables/work_area_numbers.h"
#include "lists/tagger/tagger_marks.h"
#include "tests/lists/tagger/tagger_fixture.h"

namespace kw::test {
namespace {

using kw::lists::frm_tagger;

class TaggerMarks : public TaggerTest {
protected:
    static kw::rt::WorkArea& tgd() { return kw::rt::workAreas().at(kw::rt::workAreas().areaOf("tgd")); }
    static std::vector<std::string> column1()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& w = tgd();
        for (uint32_t r = 1; r <= w.reccount(); ++r) {
            w.go(r);
            out.push_back(w.value(w.fieldIndex("f1")).text());
        }
        return out;
    }
    // A dictionary list xxtga of three rows (name, another code, key) and
    // the cursor tga the tagger shows it from. Row 1 holds "C3" in its
    // second column: only the key column finds a row.
    void dictionaryList()
    {
        appendRow(kw::core::kArrayArea, {{"a_id", text("_TGA000001")},
                                         {"arr", text("xxtga")},
                                         {"xx", text("m.xxtg")},
                                         {"nv", text("m.notg")},
                                         {"nc", Value::numeric(3, 0)}});
        kw::rt::Globals& g = kw::core::programRuntime().globals;
        g.dimension("xxtga", 3, 3, kw::rt::VarScope::Public);
        const char* cells[3][3] = {{"Alpha", "C3", "A1"}, {"Beta", "B9", "B2"}, {"Gamma", "A1", "C3"}};
        std::vector<std::vector<Value>> rows;
        for (int r = 0; r < 3; ++r) {
            std::vector<Value> row;
            for (int c = 0; c < 3; ++c) {
                g.setElement("xxtga", r + 1, c + 1, Value::character(cells[r][c]));
                row.push_back(Value::character(cells[r][c]));
            }
            rows.push_back(row);
        }
        kw::core::setPublic("xxtg", Value::numeric(0, 0));
        kw::core::setPublic("notg", Value::numeric(3, 0));
        kw::rt::WorkAreas& a = kw::rt::workAreas();
        kw::rt::cursorFromRows(a, a.lowestFree(), "tga", {{"F1", 'C', 10}, {"F2", 'C', 2}, {"F3", 'C', 2}}, rows);
        installed({{"TGA", "CHECKBOX", "INDEX", "1"},
                   {"TGA", "CHECKBOX", "Defaults.PictureIndex", "4"},
                   {"TGA", "CHECKBOX", "Defaults.ContentType", "2"},
                   {"TGA", "NAME", "INDEX", "2"},
                   {"TGA", "NAME", "PropertySources.TextSource", "\"f1\""},
                   {"TGA", "PRIMARYKEY", "INDEX", "3"},
                   {"TGA", "PRIMARYKEY", "PropertySources.TextSource", "\"F3\""}});
    }
    static std::vector<Value> arrayArgs(bool pick)
    {
        std::vector<Value> a = args(pick, {{29, Value::logical(true)}, {30, Value::character("_TGA000001")}}, "TGA");
        a[1] = Value::character("tga");
        a[4] = Value::character("SELECT tga");
        return a;
    }
    static std::string arrayColumn1(int row)
    {
        return kw::core::programRuntime().globals.element("xxtga", row, 1).text();
    }
};

TEST_F(TaggerMarks, TaggedCursorRowsGetTheMarkerInF1AndTheOthersStayAsTheyWere)
{
    tgd().go(2);
    tgd().replace("f1", Value::character("->Beta Out")); // already marked: stays marked once
    const std::string result = tag(args(false, {{29, Value::logical(true)}}), [](frm_tagger& f) {
        check(f, "B2");
        check(f, "C3");
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(result, "OK1<tag>B2</tag><tag>C3</tag>");
    EXPECT_EQ(column1(), (std::vector<std::string>{"Alpha Ski ", "->Beta Out", "->Gamma Sp", "Delta Bike"}));
}

TEST_F(TaggerMarks, ANumericKeyFieldIsMatchedByValue)
{
    // Tag mode: the keys come back as the list shows the numbers.
    std::string result = tag(args(false, {{29, Value::logical(true)}}, "TGDNUM"), [](frm_tagger& f) {
        check(f, "30");
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(result, "OK1<tag>30</tag>");
    EXPECT_EQ(column1(), (std::vector<std::string>{"Alpha Ski ", "Beta Outdo", "->Gamma Sp", "Delta Bike"}));

    // Pick mode: the cursor is selected and on the record of that number.
    kw::core::xxopen(kw::core::kCustomerArea);
    tgd().goTop();
    result = tag(args(true, {{29, Value::logical(true)}}, "TGDNUM"), [](frm_tagger& f) {
        highlight(f, "20");
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(result, "OK1<pick>20</pick>");
    EXPECT_EQ(kw::rt::workAreas().selected(), tgd().number());
    EXPECT_EQ(tgd().recno(), 2u);
}

TEST_F(TaggerMarks, WithoutTheReturnMarkerNothingIsMarked)
{
    tag(args(false), [](frm_tagger& f) {
        check(f, "A1");
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(column1(), (std::vector<std::string>{"Alpha Ski ", "Beta Outdo", "Gamma Spor", "Delta Bike"}));
}

TEST_F(TaggerMarks, TheArrayOfADictionaryListIsMarkedByItsKeyColumnOnly)
{
    dictionaryList();
    const std::string result = tag(arrayArgs(false), [](frm_tagger& f) {
        check(f, "C3");
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(result, "OK1<tag>C3</tag>");
    EXPECT_EQ(arrayColumn1(1), "Alpha"); // holds "C3" in another column
    EXPECT_EQ(arrayColumn1(3), "->Gamma");

    tag(arrayArgs(true), [](frm_tagger& f) {
        highlight(f, "A1");
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(kw::core::globalValue("xxtg").number(), 1); // not row 3, whose second column is "A1"
}

TEST_F(TaggerMarks, TheArrayColumnIsTheNumberOfTheKeysTextSource)
{
    struct Case {
        const char* source;
        int column;
    } cases[] = {{"F3", 3}, {"f12", 12}, {" F1 ", 1}, {"code", 0}, {"F", 0}, {"F3+F4", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(kw::lists::arrayColumnOf(c.source), c.column) << c.source;
}

} // namespace
} // namespace kw::test
