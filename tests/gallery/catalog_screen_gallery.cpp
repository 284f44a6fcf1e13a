// The catalog line-entry screen over the demo installation with a small
// catalog and an order of two lines, one product highlighted.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "classes/base_controls/grd_base.h"
#include "editions/qel/catalog_screen/frm_linqel.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "mainwindow/main_window/window_settings.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/ui/tree/tree_view.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Does its own set-up and tear-down instead of deriving from GalleryProgram. It opens three
// tables, fills two of them with sample rows, and puts back the Ui and program folder when it
// goes.
struct CatalogProgram {
    QTemporaryDir dir;
    // Member initialisers run before the constructor body, so this holds the folder as it was
    // before setProgramFolder changes it.
    std::string savedFolder = kw::rt::programFolder();

    CatalogProgram()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        installDemo(dir.path());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().exact = true;
        kw::rt::settings().deleted = true;
        kw::core::ProgramRuntime& runtime = kw::core::installProgramRuntime();
        // Fills the registry and the forms of the runtime just installed, ahead of the table opens
        // and the screen that work with them.
        kw::editions::registerProgram(runtime.registry, runtime.forms);
        kw::core::xxopen(kw::core::kVendorArea);
        // Keeps window settings in the temporary folder, so a shot neither reads nor changes a
        // user's own file. The file goes away with the folder.
        kw::mainwindow::useWindowSettingsFile(dir.path().toStdString() + "/window.ini");
        kw::core::setPublic("gcvenid", Value::character("QEL"));
        kw::core::setPublic("nxname", Value::character("Zebra Sports"));
        // The same order key is written to o_id of both working lines below; the two have to agree
        // for the lines to belong to the current order.
        kw::core::setPublic("o_id", Value::character("_O1"));
        // Both areas must be open before row() appends to them.
        kw::core::xxopen(kw::core::kCatalogLinesArea);
        kw::core::xxopen(kw::core::kWorkingLinesArea);
        struct Style {
            const char *key, *style, *colour, *type, *names;
        };
        // Six products in four styles: TEE100 and CAP7 come in two colours, POLO20 and JKT9 in
        // one. By type that makes three TOP, two CAP and one OUT.
        const Style styles[] = {
            {"_X1", "TEE100", "RED", "TOP", "Tops"},   {"_X2", "TEE100", "NAVY", "TOP", "Tops"},
            {"_X3", "POLO20", "WHITE", "TOP", "Tops"}, {"_X4", "CAP7", "BLACK", "CAP", "Caps"},
            {"_X5", "CAP7", "KHAKI", "CAP", "Caps"},   {"_X6", "JKT9", "OLIVE", "OUT", "Outerwear"}};
        // Only the five values from the table differ between rows; z_id and the three flags are
        // the same for each product.
        for (const Style& s : styles)
            row(kw::core::kCatalogLinesArea, {{"x_id", Value::character(s.key)},
                                              {"scode", Value::character(s.style)},
                                              {"ccode", Value::character(s.colour)},
                                              {"stcode", Value::character(s.type)},
                                              {"stnames", Value::character(s.names)},
                                              {"z_id", Value::character("_Z0001")},
                                              {"xlz2", Value::logical(true)},
                                              {"xlz3", Value::logical(true)},
                                              {"lin_pick", Value::logical(true)}});
        // The two lines point at catalog rows _X1 and _X4 through x_id, one with 12 units and one
        // with 0. The key also makes the line's own id: "_I" + "_X1" gives "_I_X1". key[2] is the
        // digit, so '1' picks RED and Tops and anything else BLACK and Caps; a third line would
        // need more than this two-way choice.
        for (const auto& [key, style, units] : {std::tuple{"_X1", "TEE100", 12}, std::tuple{"_X4", "CAP7", 0}})
            row(kw::core::kWorkingLinesArea, {{"o_id", Value::character("_O1")},
                                              {"i_id", Value::character(std::string("_I") + key)},
                                              {"zord", Value::character("2")},
                                              {"x_id", Value::character(key)},
                                              {"scode", Value::character(style)},
                                              {"ccode", Value::character(key[2] == '1' ? "RED" : "BLACK")},
                                              {"snamel", Value::character(key[2] == '1' ? "Tops" : "Caps")},
                                              {"nztu", Value::numeric(units, 0)}});
    }
    // The runtime goes first, while the Ui and the folder it was using are still set. The
    // temporary folder is deleted last, because members are destroyed after this body.
    ~CatalogProgram()
    {
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
    // Appends one record to an area that is already open and writes the named fields into it.
    // Fields left out keep their blank value, and each row is flushed on its own.
    static void row(int area, const std::vector<std::pair<const char*, Value>>& values)
    {
        kw::rt::WorkArea& w = kw::rt::workAreas().at(area);
        w.appendBlank();
        for (const auto& [name, v] : values)
            w.replace(name, v);
        w.flush();
    }
};

// Holds the program from the build lambda to the cleanup lambda. It must be empty before another
// is made, since the runtime, Ui and program folder are shared by the whole process.
std::shared_ptr<CatalogProgram> program;

} // namespace

KW_GALLERY_SCREEN(xxlinqel)
{
    return GalleryScreen{"xxlinqel",
                         [] {
                             program = std::make_shared<CatalogProgram>();
                             auto* f = new kw::editions::qel::frm_linqel;
                             // Modality is switched off before Show, as it has to be settled by
                             // the time the window appears.
                             f->setModal(false);
                             // Published before create, so code that runs during creation can
                             // already reach the form under this name.
                             kw::core::setPublic("xxlinqel", kw::rt::objectValue(f));
                             std::vector<Value> none;
                             f->create(none);
                             f->Show();
                             QApplication::setActiveWindow(f);
                             // The tree is opened only once the form has been created and shown.
                             f->tree()->nodes().setExpanded(1, true);
                             // A null result means there is no list view in the container; the
                             // screen then appears without a highlighted row.
                             if (auto* list = kw::lists::listViewIn(*f->products())) {
                                 list->setHighlightedRow(2);
                                 // Called by hand with the row just highlighted, so that what
                                 // depends on the current row is worked out for row 2 as well.
                                 f->afterrowchanged_(2);
                             }
                             return f;
                         },
                         {"xxlinqel",
                          "CntLinBase",
                          "imgPlonet",
                          "lblCatalogs",
                          "cnt_sherlock",
                          "oleTreeview",
                          "oleImageList",
                          "cntImage",
                          "img_ShowBmp",
                          "cntProducts",
                          "cntProductsCaption",
                          "lblAvailability",
                          "Grd_avail",
                          "cntLineItems",
                          "cntLineItemsCaption",
                          "cntOptions",
                          "Cmd_oc_ok1",
                          "Cmd_Size_Runs",
                          "Cmd_Del_Zeros",
                          "Cmd_oc_cancel1",
                          "chkPrompt",
                          "VerticalSplitter",
                          "HorizontalSplitter",
                          "HorizontalTreeViewSplitter",
                          "Splitterapi1",
                          "oReg"},
                         {},
                         [] {
                             // Replaces the reference to the form with a plain false while the
                             // globals still exist; after the reset the runtime that holds them is
                             // gone.
                             kw::core::setPublic("xxlinqel", Value::logical(false));
                             program.reset();
                         }};
}

} // namespace kw::test
