// The size-run form an edition may open, over an open demo order of two
// styles in one block: the grid bound to the working lines, the block
// framed by its size labels, subtotal and the order totals. Over the same
// order: the size form on the second line, the item-option picker of a
// line without options, the backorder restrictions dialog, and the
// line-items form with an edition's style code box above its list.
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_setup.h"
#include "editions/program_register.h"
#include "editions/qel/sizes_form/frm_sizqel.h"
#include "orders/line_entry/cnt_lin_pcd.h"
#include "orders/line_entry/frm_lin.h"
#include "orders/line_pickers/backorder_dialog.h"
#include "orders/line_pickers/code_picker.h"
#include "orders/list_dialogs/frm_dtaxxx.h"
#include "orders/list_dialogs/frm_lsv.h"
#include "orders/size_form/frm_siz.h"
#include "orders/size_run/size_run_grid_classes.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QGridLayout>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Builds the order-entry screens over one demo order held in a temporary installation.
// SizeRunProgram installs the demo data, starts the program runtime, appends a size scale, an
// order header and two lines, and sets the public variables that the forms read. Most screens go
// through dialog(), which makes that program and then creates and shows the form; the others
// repeat these steps by hand because they need something done in between. The program sits in a
// shared pointer that outlives the build function, and the screen's last function resets it, which
// restores the global settings and the program folder.
Value text(const std::string& s) { return Value::character(s); }
Value num(double v) { return Value::numeric(v, 0); }

// Opens the table in its work area, appends a blank record, fills it and writes it out. The record
// number returned is the one of the new row, which the order header needs later.
uint32_t appendRow(int wa, const std::vector<std::pair<std::string, Value>>& values)
{
    kw::core::xxopen(wa);
    kw::rt::WorkArea& w = kw::rt::workAreas().at(wa);
    const uint32_t n = w.appendBlank();
    // A name the table has no field for is skipped without a message, so a misspelt name shows up
    // only as an empty field on the screen.
    for (const auto& [name, v] : values)
        if (w.table().fieldIndex(name) >= 0)
            w.replace(name, v);
    w.flush();
    return n;
}

// Owns the temporary installation and the global state changed for it. The member initialisers
// copy the old folder and settings before the constructor body alters them, and the destructor
// body puts them back. The temporary directory is a member, so it is removed only after that body
// has run, when the program folder no longer points into it.
struct SizeRunProgram {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    SizeRunProgram()
    {
        // The folder is switched first, so that the tables opened further down are those of the
        // temporary installation and not those of the folder in use before.
        kw::rt::setProgramFolder(dir.path().toStdString());
        installDemo(dir.path());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().exact = true;
        kw::rt::settings().deleted = true;
        kw::rt::settings().safety = false;
        kw::core::ProgramRuntime& runtime = kw::core::installProgramRuntime();
        // Procedures and forms are registered in the runtime made on the line above, so this can't
        // move ahead of it. The setup calls and the call of a procedure by name come after it.
        kw::editions::registerProgram(runtime.registry, runtime.forms);
        kw::core::xxopen(1);
        kw::core::kwlsetup();
        kw::core::ven_setup();
        // The scale has five sizes, and three places have to agree on that: the count in znums,
        // the names z1 to z5, and the five cells of each order line below. The lines refer to it
        // by the key S5.
        appendRow(kw::core::kSizeScalesArea, {{"z_id", text("S5")},
                                              {"znums", num(5)},
                                              {"znames", text("Tops")},
                                              {"z1", text("XS")},
                                              {"z2", text("S")},
                                              {"z3", text("M")},
                                              {"z4", text("L")},
                                              {"z5", text("XL")}});
        // The record number is kept because orecno is set from it once the lines are in place. The
        // key _GALORD001 ties the header to both lines.
        const uint32_t order = appendRow(kw::core::kHeaderArea, {{"o_id", text("_GALORD001")},
                                                                 {"oxnumber", text("DM1-10001")},
                                                                 {"o_notsent", Value::logical(true)}});
        // The columns are style code, colour code, description and unit price. The price is text
        // here and is turned into a number where the row is built.
        const char* styles[][4] = {{"A100", "NAVY", "Alpine parka", "129.00"},
                                   {"A120", "RED", "Rain shell", "89.50"}};
        // Quantities by size for the two styles. The first row adds up to 2 + 4 + 6 + 4 + 2 = 18
        // and the second to 3 + 3 + 3 = 9; a blank is a size not ordered. The line totals below
        // repeat 18 and 9 as literals, so a changed cell needs a changed total.
        const char* cells[][5] = {{" 2", " 4", " 6", " 4", " 2"}, {" ", " 3", " 3", " 3", " "}};
        for (int s = 0; s < 2; ++s) {
            // The line amount is units times price: 18 at 129.00 gives 2322.00 and 9 at 89.50
            // gives 805.50. The item and x_id keys are derived from the style code, for example
            // _IA100 and _XA100, which keeps them different for the two lines.
            std::vector<std::pair<std::string, Value>> row{{"o_id", text("_GALORD001")},
                                                           {"i_id", text(std::string("_I") + styles[s][0])},
                                                           {"zord", text("2")},
                                                           {"g_id", text("GTOP")},
                                                           {"gnames", text("Tops")},
                                                           {"z_id", text("S5")},
                                                           {"znums", num(5)},
                                                           {"znames", text("Tops")},
                                                           {"zsex", Value::numeric(1, 1)},
                                                           {"scode", text(styles[s][0])},
                                                           {"ccode", text(styles[s][1])},
                                                           {"snamel", text(styles[s][2])},
                                                           {"cnamel", text(styles[s][1] + std::string(" mist"))},
                                                           {"uprice", Value::numeric(std::stod(styles[s][3]), 2)},
                                                           {"nztu", num(s == 0 ? 18 : 9)},
                                                           {"nztp", Value::numeric((s == 0 ? 18 : 9) * std::stod(styles[s][3]), 2)},
                                                           {"x_id", text(std::string("_X") + styles[s][0])}};
            // The cells go to nz1 up to nz5 as text, which lets a size without an order stay blank
            // instead of showing a zero.
            for (int c = 0; c < 5; ++c)
                row.emplace_back("nz" + std::to_string(c + 1), text(cells[s][c]));
            // The wz fields are filled for the same five sizes but as numbers, with one value
            // across the line: 12 for the first style and 4 for the second.
            for (int c = 0; c < 5; ++c)
                row.emplace_back("wz" + std::to_string(c + 1), num(s == 0 ? 12 : 4));
            appendRow(kw::core::kWorkingLinesArea, row);
        }
        // Set from the number that the header's append returned, so it stays right if the demo
        // installation already holds orders.
        kw::core::setPublic("orecno", num(order));
        // The public variables below are set after this call, so their values stand whatever the
        // procedure assigns.
        kw::core::callProcedure("publicvals", {num(9)});
        kw::core::setPublic("nxname", text("Alpha Sports"));
        kw::core::setPublic("nsname", text(""));
        kw::core::setPublic("ccj", num(1)); // the option column the picker lists
        // The line list of the line-items form: style, record, line key.
        appendRow(kw::core::kArrayArea, {{"A_ID", text("_GALLINES1")},
                                         {"ARR", text("xxitems")},
                                         {"XX", text("m.xxi")},
                                         {"NV", text("m.noi")},
                                         {"NO", text("i")},
                                         {"NC", num(3)},
                                         {"WA", num(kw::core::kWorkingLinesArea)},
                                         {"SELECT", text("scode + ' ' + ccode + ' ' + STR(nztu, 5), RECNO(), i_id")},
                                         {"WHERE", text("zord = '2'")},
                                         {"NOMESS", text("(no lines)")},
                                         {"ARR_PROMPT", text("Style      Color   Units")}});
        // The order totals are entered by hand and not summed from the lines, so they must follow
        // the rows above: two lines, 18 + 9 = 27 units, and 2322.00 + 805.50 = 3127.50.
        kw::core::setPublic("noi", num(2));
        kw::core::setPublic("o_nounits", num(27));
        kw::core::setPublic("o_price", Value::numeric(3127.50, 2));
    }
    // Undoes the constructor roughly in reverse. The runtime goes first, while the user interface,
    // settings and folder it was working with are still in place.
    ~SizeRunProgram()
    {
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings;
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Shared by the screens below. It keeps the tables and the runtime alive after a build function
// has returned its form.
std::shared_ptr<SizeRunProgram> program;

// A dialog of the order made over the demo order, shown.
template <typename Form> QWidget* dialog(std::vector<kw::rt::Value> args)
{
    // The program has to be complete before the form is constructed, since the form's creation
    // reads the order, the public variables and the registered procedures.
    program = std::make_shared<SizeRunProgram>();
    auto* form = new Form;
    // Modality is cleared while the form is still hidden, because Qt ignores a change made to a
    // visible window. A modal form would block input to the other windows of the application.
    form->setModal(false);
    form->create(args);
    form->Show();
    return form;
}

} // namespace

// Does not use dialog(), because the framing rows, the caption and the binding of the grid have to
// come between creating the form and showing it.
KW_GALLERY_SCREEN(frm_itt_size_run)
{
    return GalleryScreen{
        "frm_itt_size_run",
        [] {
            program = std::make_shared<SizeRunProgram>();
            auto* form = new kw::orders::frm_itt_size_run;
            form->setModal(false);
            std::vector<kw::rt::Value> none;
            form->create(none);
            // The header and footer rows are added before the grid is bound, so the grid takes up
            // the block with its frame already in the working lines. Binding comes before showing,
            // so the window doesn't appear with an unbound grid.
            form->add_headers_footers();
            form->set_caption();
            form->grid()->bind();
            form->show();
            // The window is made active explicitly, so what is drawn doesn't depend on the window
            // system handing it the focus.
            QApplication::setActiveWindow(form);
            return form;
        },
        {"frm_itt_size_run", "grd_size_run"},
        {760, 480},
        [] { program.reset(); },
    };
}

} // namespace kw::test

namespace kw::test {

KW_GALLERY_SCREEN(frm_siz)
{
    // The named buckets 1 and 5 are the ends of the five-size scale set up by the demo order.
    return GalleryScreen{"frm_siz",
                         [] { return dialog<kw::orders::frm_siz>({kw::rt::Value::character("LISTBOX")}); },
                         {"frm_siz", "cnt_siz_bucket1", "cnt_siz_bucket5", "Cmd_oc_ok1", "Cmd_oc_cancel1", "txtNzTu",
                          "txtNzTp", "txtUPrice"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxsizqel)
{
    // Runs over the same five-size order, but the edition's form is asked for a bucket 30 as well,
    // so its buckets are not limited to the sizes in use.
    return GalleryScreen{"xxsizqel",
                         [] { return dialog<kw::editions::qel::frm_sizqel>({kw::rt::Value::character("ADDING")}); },
                         {"xxsizqel", "cnt_siz_bucket1", "cnt_siz_bucket30", "txtStyleDesc", "txtColorDesc",
                          "txtStyleColor", "Cmd_oc_ok1"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(frm_xxpickcc)
{
    // No argument is passed: the column to list comes from the public variable ccj, which the demo
    // order has set to 1.
    return GalleryScreen{"frm_xxpickcc",
                         [] { return dialog<kw::orders::frm_xxpickcc>({}); },
                         {"frm_xxpickcc", "lstPick", "cmdOk", "cmdCancel"},
                         {},
                         [] { program.reset(); }};
}

// An edition's line-entry screen: the base form with a style code box.
class GalleryLineItems : public kw::orders::frm_lin {
protected:
    // The base class goes first because it creates the layout that the code box is then placed in.
    // The box is a child of the form, so Qt deletes it along with the form.
    void createControls() override
    {
        frm_lin::createControls();
        auto* code = new kw::orders::cnt_lin_pcd(this);
        // The prompt is set before create(), so the box is built with its caption already known.
        code->setProperty("prompt_name", "Style Code");
        code->create();
        // The cast gives null when the form has no layout or one of another kind; the box then
        // stays a child without a place in the grid. Otherwise it takes row 5 across four columns.
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(code, 5, 0, 1, 4);
    }
};

KW_GALLERY_SCREEN(frm_lin)
{
    return GalleryScreen{"frm_lin",
                         [] {
                             program = std::make_shared<SizeRunProgram>();
                             auto* form = new GalleryLineItems;
                             // Has to equal the A_ID of the list definition that the demo order
                             // appends, and has to be set before create(). This step is why the
                             // screen doesn't go through dialog().
                             form->setProperty("lst_xxi_array_id", "_GALLINES1");
                             form->setModal(false);
                             std::vector<kw::rt::Value> none;
                             form->create(none);
                             form->Show();
                             return static_cast<QWidget*>(form);
                         },
                         {"frm_lin", "txt_xxi_title", "lst_xxi", "txt_noi", "txt_o_nounits", "txt_o_price",
                          "Cmd_Del_Zeros", "Cmd_Size_Runs", "Cmd_oc_ok", "Cmd_oc_cancel", "chkPrompt", "cnt_lin_pcd",
                          "txt_Code"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(frm_xxavlimt)
{
    // The logical argument goes to the form's creation; the order beneath it is the same one as on
    // the other screens.
    return GalleryScreen{"frm_xxavlimt",
                         [] { return dialog<kw::orders::frm_xxavlimt>({kw::rt::Value::logical(true)}); },
                         {"frm_xxavlimt", "optNoBackorders", "optLimitedBackorders", "optUnlimitedBackorders",
                          "cmdOk", "cmdCancel"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(Frm_lsv)
{
    return GalleryScreen{"Frm_lsv",
                         [] {
                             // Made first because the array, the row count and the procedure below
                             // are all stored in this program's runtime and go away with it.
                             program = std::make_shared<SizeRunProgram>();
                             // Two saved lists as the list definition would build them.
                             kw::rt::Globals& g = kw::core::programRuntime().globals;
                             // Two rows of two columns: the name shown and the code of the list.
                             // Elements count from 1, so the loop adds one to both indexes, and
                             // rows[1][0] becomes element 2, 1.
                             g.dimension("xxsavlst", 2, 2, kw::rt::VarScope::Public);
                             const char* rows[2][2] = {{"Summer styles", "SUMMER"}, {"Winter basics", "WINTER"}};
                             for (int r = 0; r < 2; ++r)
                                 for (int c = 0; c < 2; ++c)
                                     g.setElement("xxsavlst", r + 1, c + 1, Value::character(rows[r][c]));
                             // Gives the number of rows in the array. The procedure below hands it
                             // on by name, as m.nosl, so the variable has to exist under exactly
                             // this name.
                             g.setPublic("nosl", Value::numeric(2, 0));
                             // Registered before the form is created, so that a call of openarray
                             // finds the array made above. It leaves the array name, the count
                             // variable and the prompt in public variables and returns true. It
                             // captures nothing and fetches the globals when called, so it holds
                             // no reference into a runtime that may be gone.
                             kw::core::programRuntime().registry.add("openarray", [](kw::rt::ProcedureCall&) {
                                 kw::rt::Globals& gl = kw::core::programRuntime().globals;
                                 gl.setPublic("arr", Value::character("xxsavlst"));
                                 gl.setPublic("nv", Value::character("m.nosl"));
                                 gl.setPublic("arr_prompt", Value::character("Saved Product Lists"));
                                 return Value::logical(true);
                             });
                             auto* form = new kw::orders::frm_lsv;
                             form->setModal(false);
                             // The first argument is the code in the second column of the first
                             // row, so it names a list that is present; the second is left empty.
                             std::vector<Value> args{Value::character("SUMMER"), Value::character(""),
                                                     Value::character("Product List")};
                             form->create(args);
                             form->Show();
                             return static_cast<QWidget*>(form);
                         },
                         {"Frm_lsv", "lblPrompt", "lstLists", "txtSaveAs", "cmdSave", "cmdCancel"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(Frm_Dtaxxx)
{
    return GalleryScreen{"Frm_Dtaxxx",
                         [] {
                             // The form takes no arguments, but the program is still made first,
                             // since it supplies the runtime, the settings and the tables.
                             program = std::make_shared<SizeRunProgram>();
                             auto* form = new kw::orders::frm_dtaxxx;
                             form->setModal(false);
                             std::vector<Value> args;
                             form->create(args);
                             form->Show();
                             return static_cast<QWidget*>(form);
                         },
                         {"Frm_Dtaxxx", "Cnt_pick_date_day_cst1", "txt_date", "txt_day", "cmd_PickDate", "cmdOK",
                          "cmdCancel"},
                         {},
                         [] { program.reset(); }};
}

} // namespace kw::test
