#pragma once
// The program's runtime with the lists registered, the tag marker declared,
// and small built lists: arrays made straight in the globals and cursors
// from rows, each made the current definition. Routines of parts not built
// here (show_gets, wait_omp, openarray, findxxline, datekeys) are doubles
// that note their calls.
#include "lists/lists_register.h"
#include "runtime/table/cursor.h"
#include "support/program_test.h"

#include <map>
#include <string>
#include <vector>

namespace kw::test {

class TaggingTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        kw::lists::registerLists(program().registry, program().forms);
        record("show_gets");
        record("datekeys");
        program().registry.add("wait_omp", [this](kw::rt::ProcedureCall&) {
            calls.push_back("wait_omp");
            ui_->waitWindow("One moment please...");
            return kw::rt::Value::logical(true);
        });
        // openarray makes a definition of the test's current.
        program().registry.add("openarray", [this](kw::rt::ProcedureCall& c) {
            const std::string id = c.arg(0).text();
            calls.push_back("openarray " + id);
            const auto it = definitions.find(id);
            if (it != definitions.end())
                current(it->second);
            return kw::rt::Value::logical(true);
        });
        set("marker", kw::rt::Value::character("->"));
        set("marklen", kw::rt::Value::numeric(2, 0));
    }

    struct Definition {
        std::string arr;
        std::string pointer; // "m.xx..."
        std::string count;   // "m.no..."
        int nc = 1;
    };
    std::map<std::string, Definition> definitions;

    // Makes the definition current as openarray would.
    void current(const Definition& d)
    {
        set("arr", kw::rt::Value::character(d.arr));
        set("xx", kw::rt::Value::character(d.pointer + "   "));
        set("nv", kw::rt::Value::character(d.count));
        set("no", kw::rt::Value::character(d.count.substr(d.count.find("no") + 2)));
        set("nc", kw::rt::Value::numeric(d.nc, 0));
    }

    // A public array of texts, rows of equal width.
    void array(const std::string& name, const std::vector<std::vector<kw::rt::Value>>& rows)
    {
        const int cols = static_cast<int>(rows.front().size());
        globals().dimension(name, static_cast<int>(rows.size()), cols, kw::rt::VarScope::Public);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                globals().setElement(name, static_cast<int>(r + 1), static_cast<int>(c + 1), rows[r][c]);
    }
    static std::vector<std::vector<kw::rt::Value>> texts(const std::vector<std::string>& column1)
    {
        std::vector<std::vector<kw::rt::Value>> rows;
        for (const std::string& t : column1)
            rows.push_back(
                {kw::rt::Value::character(t), kw::rt::Value::numeric(static_cast<double>(rows.size() + 1), 0)});
        return rows;
    }
    // Column 1 of every row of an array.
    std::vector<std::string> column1(const std::string& name)
    {
        std::vector<std::string> out;
        kw::rt::ArrayValue& a = globals().array(name);
        for (int r = 1; r <= a.rows(); ++r)
            out.push_back(a.at(r, 1).text());
        return out;
    }
    // Rows whose column 1 carries the marker, 1-based.
    std::vector<int> taggedRows(const std::vector<std::string>& texts)
    {
        std::vector<int> out;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].rfind("->", 0) == 0)
                out.push_back(static_cast<int>(i + 1));
        return out;
    }

    // A list cursor: f1 C(width), f2 the row number, f4 for order numbers.
    kw::rt::WorkArea& cursor(const std::string& alias, int width, const std::vector<std::string>& f1)
    {
        std::vector<kw::rt::FieldDef> fields{field("F1", 'C', width), field("F2", 'N', 5), field("F3", 'C', 9),
                                             field("F4", 'N', 5)};
        std::vector<std::vector<kw::rt::Value>> rows;
        for (const std::string& t : f1)
            rows.push_back({kw::rt::Value::character(t),
                            kw::rt::Value::numeric(static_cast<double>(rows.size() + 1), 0),
                            kw::rt::Value::character(""), kw::rt::Value::numeric(0, 0)});
        return kw::rt::cursorFromRows(kw::rt::workAreas(), 1050, alias, fields, rows);
    }
    static std::vector<std::string> cursorTexts(kw::rt::WorkArea& c)
    {
        std::vector<std::string> out;
        const uint32_t was = c.recno();
        for (uint32_t r = 1; r <= c.reccount(); ++r) {
            c.go(r);
            out.push_back(c.value("f1").text());
        }
        if (was <= c.reccount())
            c.go(was);
        return out;
    }

    static int count(const std::vector<std::string>& calls, const std::string& name)
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == name;
        return n;
    }
};

} // namespace kw::test
