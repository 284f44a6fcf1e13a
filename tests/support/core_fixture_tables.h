/*
 * Writes small control and data tables to disk from short row lists, so that a case can open them
 * through the shared work areas and know each row in them. The builders turn their rows into
 * values in field order and hand them to makeTable, which pairs values with fields by position.
 * Tables have to be written before an area opens them, so standardFolder or the single builders
 * come first in a case. Work areas, globals, settings and the current Ui are shared by the whole
 * process, so SetUp clears or saves them and TearDown clears or restores them.
 */
#pragma once
// A program folder with the control tables the table layer reads: a vendor
// table, a table dictionary and the two key-tag dictionaries, written from
// small row lists; the work areas are closed and a scripted Ui is current
// while a test runs.
#include "support/core_fixture.h"

#include "runtime/expr/settings.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"

#include <memory>

namespace kw::test {

// Rows are brace lists in member order, so a new member belongs at the end with a default. Four
// values, as in {27, "tgv", "xxtagven", 0}, leave id empty.
struct DictRow {
    int wa;
    const char* al;
    const char* db;
    int dl;
    const char* id = "";
};

struct TagRowDef {
    int wa;
    const char* tag;
    const char* key;
    bool desc = false;
};

class CoreTablesTest : public CoreFolderTest {
protected:
    void SetUp() override
    {
        CoreFolderTest::SetUp();
        // Areas and globals outlive a single test, so leftovers of an earlier one are dropped
        // before this one starts.
        kw::rt::workAreas().closeAll();
        kw::rt::workAreas().globals().releaseAll(kw::rt::Globals::ReleaseRange::Everything);
        auto ui = std::make_unique<kw::rt::ScriptedUi>();
        // Taken before the move, which leaves ui empty.
        ui_ = ui.get();
        savedUi_ = kw::rt::setUi(std::move(ui));
        // Only a copy is kept: the settings in force stay as they are until a case changes them.
        savedSettings_ = kw::rt::settings();
    }
    void TearDown() override
    {
        kw::rt::workAreas().closeAll();
        kw::rt::workAreas().globals().releaseAll(kw::rt::Globals::ReleaseRange::Everything);
        kw::rt::settings() = savedSettings_;
        // The scripted Ui comes back from setUi as an unused result and is destroyed here, so ui_
        // must not be used afterwards.
        kw::rt::setUi(std::move(savedUi_));
        CoreFolderTest::TearDown();
    }

    // Vendors: code, company, active.
    void vendors(const std::vector<std::tuple<std::string, std::string, bool>>& rows)
    {
        std::vector<std::vector<kw::rt::Value>> values;
        for (const auto& [id, company, active] : rows)
            values.push_back({kw::rt::Value::character(id), kw::rt::Value::character(company),
                              kw::rt::Value::logical(active), kw::rt::Value::character("Vendor " + id)});
        // The fourth value is derived from the code: "QEL" gets the name "Vendor QEL".
        makeTable(native("CONTROL/xxvendor.dbf"),
                  {field("V_ID", 'C', 3), field("VC_ID", 'C', 10), field("VACTIVE", 'L'), field("VNAMEL", 'C', 30)},
                  values);
    }
    void dictionary(const std::vector<DictRow>& rows)
    {
        std::vector<std::vector<kw::rt::Value>> values;
        for (const auto& r : rows)
            values.push_back({kw::rt::Value::numeric(r.wa, 0), kw::rt::Value::character(r.al),
                              kw::rt::Value::character(r.db), kw::rt::Value::numeric(r.dl, 0),
                              kw::rt::Value::character(r.id), kw::rt::Value::logical(false)});
        makeTable(native("CONTROL/xxdbases.dbf"),
                  {field("WA", 'N', 5), field("AL", 'C', 10), field("DB", 'C', 30), field("DL", 'N', 2),
                   field("ID", 'C', 3), field("DB1_BACKUP", 'L')},
                  values);
    }
    void tags(const std::string& file, const std::vector<TagRowDef>& rows)
    {
        std::vector<std::vector<kw::rt::Value>> values;
        for (const auto& r : rows)
            values.push_back({kw::rt::Value::numeric(r.wa, 0), kw::rt::Value::character(r.tag),
                              kw::rt::Value::character(r.key), kw::rt::Value::logical(r.desc)});
        // Values and fields must stay equal in number: with one field fewer, makeTable would take
        // a true DESC as its mark for a deleted row.
        makeTable(native("CONTROL/" + file + ".dbf"),
                  {field("WA", 'N', 5), field("TAGNAME", 'C', 10), field("KEYEXP", 'C', 120), field("DESC", 'L')},
                  values);
    }
    // A customer table with the given keys and names.
    void customers(const std::string& nativePath, const std::vector<std::pair<std::string, std::string>>& rows)
    {
        std::vector<std::vector<kw::rt::Value>> values;
        for (const auto& [id, name] : rows)
            values.push_back({kw::rt::Value::character(id), kw::rt::Value::character(name)});
        makeTable(nativePath, {field("N_ID", 'C', 9), field("NXNAME", 'C', 20)}, values);
    }
    // The usual small installation: vendor QEL active, customers (8) and
    // order headers (9) in its folder, both dictionaries in control\.
    void standardFolder()
    {
        vendors({{"ABC", "", false}, {"QEL", "", true}});
        dictionary({{1, "ven", "xxvendor", 0, "v"},
                    {8, "cst", "XXCUSTMR", 1, "n"},
                    {9, "hdr", "XXHEADER", 1, "o"},
                    {27, "tgv", "xxtagven", 0},
                    {95, "tgc", "xxtagctl", 0},
                    {61, "unq", "XXUNION", 2, "u"}});
        tags("xxtagctl", {{1, "V_ID", "v_id"}});
        tags("xxtagven", {{8, "N_ID", "n_id"},
                          {8, "NXNAME", "UPPER(nxname)", true},
                          {9, "O_ID", "o_id"},
                          {9, "N_ID", "n_id"},
                          {61, "U_ID", "u_id"}});
        // Beta is record 1 and Alpha record 2, so record order differs from N_ID order and a case
        // can tell whether the tag is in use.
        customers(native("data/QEL/xxcustmr.dbf"), {{"_QEL00002", "Beta"}, {"_QEL00001", "Alpha"}});
        makeTable(native("data/QEL/XXHEADER.DBF"), {field("O_ID", 'C', 9), field("N_ID", 'C', 9)},
                  {{kw::rt::Value::character("_QEL000A1"), kw::rt::Value::character("_QEL00001")},
                   {kw::rt::Value::character("_QEL000A2"), kw::rt::Value::character("_QEL00002")}});
    }

    static kw::rt::WorkAreas& areas() { return kw::rt::workAreas(); }
    // back() on an empty list is undefined, hence the test; no wait window gives an empty text.
    std::string lastWait() const { return ui_->waitWindows().empty() ? std::string() : ui_->waitWindows().back().text; }

    kw::rt::ScriptedUi* ui_ = nullptr;
    std::unique_ptr<kw::rt::Ui> savedUi_;
    kw::rt::LangSettings savedSettings_;
};

} // namespace kw::test
