#pragma once
// A demo screen derived from frm_base, and the little installation it opens
// on: a vendor QEL of company ACME, the table dictionary with the field
// rights in work area 21, the key-tag dictionaries, the captions in the
// message table, and a list array xxdemo of six rows as the current list.
//
//   frm_xxdemo (alias DEM), caption "_DEM0CAPTN", 520 x 340:
//     lbl_code, txt_code (refuses to be left empty while refuseEmpty),
//     lst_list (column 1 of xxdemo), cmd_tag_all, cmd_untag_all,
//     cmd_src_save, cmd_src_refresh, cmd_src_cancel, cmd_oc_ok, cmd_oc_cancel
#include "classes/base_form/frm_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/base_form/tag_buttons.h"
#include "classes/classes_register.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "lists/lists_register.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_file.h"
#include "runtime/ui/form_control.h"
#include "runtime/value/codepage.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace kw::test {

class DemoCode : public QLineEdit, public kw::rt::FormControl {
public:
    explicit DemoCode(QWidget* parent) : QLineEdit(parent) { setObjectName("txt_code"); }
    bool refuseEmpty = false;
    bool onValid() override { return !refuseEmpty || !text().trimmed().isEmpty(); }
};

class DemoForm : public kw::classes::frm_base {
public:
    DemoForm()
    {
        setObjectName("frm_xxdemo");
        setCaption("Demo");
        setCaption_id("_DEM0CAPTN");
        setKeyDiscipline(true);
        resize(520, 340);
    }

    DemoCode* code = nullptr;
    QListWidget* list = nullptr;

    // Column 1 of the list array, as the list shows it.
    void showList()
    {
        list->clear();
        kw::rt::Globals& g = kw::core::programRuntime().globals;
        if (!g.exists("xxdemo"))
            return;
        kw::rt::ArrayValue& a = g.array("xxdemo");
        for (int r = 1; r <= a.rows(); ++r) {
            auto* item = new QListWidgetItem(kw::rt::toQString(a.at(r, 1).text()), list);
            if (item->text().startsWith('\\'))
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled); // a disabled row shows greyed
        }
    }

protected:
    void createControls() override
    {
        auto* label = new QLabel(QStringLiteral("Customer code:"), this);
        label->setObjectName("lbl_code");
        label->setGeometry(16, 16, 100, 24);
        code = new DemoCode(this);
        code->setGeometry(120, 16, 140, 24);
        list = new QListWidget(this);
        list->setObjectName("lst_list");
        list->setGeometry(16, 52, 340, 230);
        place(new kw::classes::cmd_tag_all(this), 372, 52, 132, 34);
        place(new kw::classes::cmd_untag_all(this), 372, 92, 132, 34);
        place(new kw::classes::cmd_src_save(this), 16, 296, 92, 32);
        place(new kw::classes::cmd_src_refresh(this), 114, 296, 92, 32);
        place(new kw::classes::cmd_src_cancel(this), 212, 296, 92, 32);
        place(new kw::classes::cmd_oc_ok(this), 316, 296, 92, 32);
        place(new kw::classes::cmd_oc_cancel(this), 412, 296, 92, 32);
    }
    void onRefresh() override
    {
        frm_base::onRefresh();
        showList();
    }

private:
    static void place(QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); }
};

// A table written straight from rows (no table layer rules in between).
inline void writeTable(const std::string& nativePath, const std::vector<kw::rt::FieldDef>& fields,
                       const std::vector<std::vector<kw::rt::Value>>& rows)
{
    std::filesystem::create_directories(std::filesystem::path(nativePath).parent_path());
    auto t = kw::rt::TableFile::create(nativePath, fields);
    for (const auto& row : rows) {
        t->appendBlank();
        for (size_t i = 0; i < fields.size() && i < row.size(); ++i)
            t->setValue(static_cast<int>(i), row[i]);
    }
    t->flush();
    t->close();
}

inline kw::rt::FieldDef demoField(const char* name, char type, int width = 0)
{
    kw::rt::FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    return f;
}

// One field-rights row: key, spr_stat, add_stat, eds_vc_id.
struct RightsRow {
    const char* key;
    bool existing;
    bool adding;
    const char* company = "";
};

// The field rights of the demo installation (CONTROL\xxEnDis), with the
// company column or without it.
inline void writeFieldRights(const std::string& home, const std::vector<RightsRow>& rows, bool companyColumn = true)
{
    std::vector<kw::rt::FieldDef> fields{demoField("SPR_FIELD", 'C', 40), demoField("SPR_STAT", 'L'),
                                         demoField("ADD_STAT", 'L')};
    if (companyColumn)
        fields.push_back(demoField("EDS_VC_ID", 'C', 10));
    std::vector<std::vector<kw::rt::Value>> values;
    for (const RightsRow& r : rows)
        values.push_back({kw::rt::Value::character(r.key), kw::rt::Value::logical(r.existing),
                          kw::rt::Value::logical(r.adding), kw::rt::Value::character(r.company)});
    std::filesystem::remove(home + "/CONTROL/xxEnDis.cdx");
    writeTable(home + "/CONTROL/xxEnDis.dbf", fields, values);
}

// The demo's rights: Refresh is off for existing records; Untag All is off
// for every company but ACME.
inline const std::vector<RightsRow>& demoRights()
{
    static const std::vector<RightsRow> rows{{"DEM.CMD_SRC_REFRESH", false, true, ""},
                                             {"DEM.CMD_UNTAG_ALL", false, false, "OTHER"},
                                             {"dem.cmd_untag_all", true, true, "ACME"}};
    return rows;
}

// The tables, in the program folder `home`, for vendor QEL of `company`.
inline void writeDemoTables(const std::string& home, const std::string& company = "ACME")
{
    using kw::rt::Value;
    writeTable(
        home + "/CONTROL/xxvendor.dbf",
        {demoField("V_ID", 'C', 3), demoField("VC_ID", 'C', 10), demoField("VACTIVE", 'L'),
         demoField("VNAMEL", 'C', 30)},
        {{Value::character("QEL"), Value::character(company), Value::logical(true), Value::character("Demo vendor")}});
    std::vector<std::vector<Value>> dictionary;
    for (const auto& [wa, al, db] : std::vector<std::tuple<int, const char*, const char*>>{
             {1, "ven", "xxvendor"}, {21, "eds", "xxEnDis"}, {27, "tgv", "xxtagven"}, {95, "tgc", "xxtagctl"}})
        dictionary.push_back({Value::numeric(wa, 0), Value::character(al), Value::character(db), Value::numeric(0, 0),
                              Value::character(""), Value::logical(false)});
    writeTable(home + "/CONTROL/xxdbases.dbf",
               {demoField("WA", 'N', 5), demoField("AL", 'C', 10), demoField("DB", 'C', 30), demoField("DL", 'N', 2),
                demoField("ID", 'C', 3), demoField("DB1_BACKUP", 'L')},
               dictionary);
    const std::vector<kw::rt::FieldDef> tagFields{demoField("WA", 'N', 5), demoField("TAGNAME", 'C', 10),
                                                  demoField("KEYEXP", 'C', 120), demoField("DESC", 'L')};
    writeTable(home + "/CONTROL/xxtagctl.dbf", tagFields,
               {{Value::numeric(1, 0), Value::character("V_ID"), Value::character("v_id"), Value::logical(false)},
                {Value::numeric(21, 0), Value::character("SPR_FIELD"), Value::character("UPPER(spr_field)"),
                 Value::logical(false)}});
    writeTable(home + "/CONTROL/xxtagven.dbf", tagFields, {});
    writeFieldRights(home, demoRights());
}

// The captions of the demo screen and of the standard buttons.
inline void useDemoMessages()
{
    std::vector<kw::core::MessageRow> rows;
    auto add = [&rows](const char* key, const char* title, const char* text) {
        rows.push_back({key, "", "", "", title, text, "", false, 0});
    };
    add("_DEM0CAPTN", "Demo", "Demo Screen - Customers");
    add("_SAP15SVAJ", "Save", "\\<Save");
    add("_SAP15R6UZ", "Refresh", "\\<Refresh");
    add("_SAP15HBZ2", "Cancel", "\\<Cancel");
    add("_SAP15PBBL", "OK", "");
    add("_SAP15Y71P", "Tag All", "\\<Tag All");
    add("_SAP161O4V", "Untag All", "\\<Untag All");
    kw::core::setMessageTable(std::make_unique<kw::core::MessageTable>(std::move(rows)));
}

// The list array xxdemo as the current definition's list, the marker and
// the outcome values at their start values; the lists and classes
// registered with the program's runtime.
inline void useDemoList()
{
    using kw::rt::Value;
    kw::core::ProgramRuntime& program = kw::core::programRuntime();
    kw::classes::registerClasses(program.registry, program.forms);
    kw::lists::registerLists(program.registry, program.forms);
    kw::rt::Globals& g = program.globals;
    const std::vector<std::string> rows{"Alpine Outfitters", "Bayside Sports",   "\\Closed: Cedar Ridge",
                                        "Delta Trail Co.",   "Evergreen Supply", "Fjord & Fell"};
    g.dimension("xxdemo", static_cast<int>(rows.size()), 3, kw::rt::VarScope::Public);
    for (size_t r = 0; r < rows.size(); ++r) {
        g.setElement("xxdemo", static_cast<int>(r + 1), 1, Value::character(rows[r]));
        g.setElement("xxdemo", static_cast<int>(r + 1), 2, Value::numeric(static_cast<double>(r + 1), 0));
        g.setElement("xxdemo", static_cast<int>(r + 1), 3, Value::character("_QEL0000" + std::to_string(r + 1)));
    }
    g.setPublic("arr", Value::character("xxdemo"));
    g.setPublic("xx", Value::character("m.xxdm"));
    g.setPublic("nv", Value::character("m.nodemo"));
    g.setPublic("no", Value::character("demo"));
    g.setPublic("nc", Value::numeric(3, 0));
    g.setPublic("xxdm", Value::numeric(1, 0));
    g.setPublic("nodemo", Value::numeric(static_cast<double>(rows.size()), 0));
    g.setPublic("marker", Value::character("->"));
    g.setPublic("marklen", Value::numeric(2, 0));
    g.setPublic("oc", Value::numeric(1, 0));
    g.setPublic("src", Value::numeric(0, 0));
    g.setPublic("new", Value::logical(false));
    g.setPublic("gnNumTagged", Value::numeric(0, 0));
}

} // namespace kw::test
