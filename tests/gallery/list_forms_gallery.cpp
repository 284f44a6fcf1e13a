// The pick-list form (coloured rows; a picture at the left), the one-list
// form, the mover dialog and the repaint form, each over a small list.
#include "classes/mover/frm_xxmovxxx.h"
#include "classes/repaint/frm_xxbrrxxx.h"
#include "core/startup/startup_runtime.h"
#include "editions/program_register.h"
#include "lists/list_forms/frm_pick.h"
#include "lists/list_forms/frm_xxavrxxx.h"
#include "lists/list_forms/frm_xxtagxxx.h"
#include "core/messages/menu_names.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/os/paths.h"
#include "runtime/ui/scripted_ui.h"
#include "support/base_form_demo.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Sets up the whole program environment in its constructor and takes it down in its destructor.
// Folder, user interface, runtime and message table are process-wide, so two of these must not
// overlap: the first to go would remove the runtime that the other still uses.
struct ListFormsProgram {
    QTemporaryDir dir;
    // Initialised before the constructor body runs, so it holds the folder that was in force
    // before the temporary one is set.
    std::string savedFolder = kw::rt::programFolder();

    // The order matters: the program folder points at the temporary directory before the runtime
    // is installed, and registerProgram needs the registry and the form list of that runtime.
    // addProcedure comes last, once the runtime exists.
    ListFormsProgram()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::core::ProgramRuntime& runtime = kw::core::installProgramRuntime();
        kw::editions::registerProgram(runtime.registry, runtime.forms);
        writeDemoTables(dir.path().toStdString());
        useDemoMessages();
        // The lists are made here; loading a definition leaves them as they are.
        kw::core::addProcedure("openarray", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
    }
    // The body runs before the members are destroyed, so the temporary directory still exists
    // while the runtime is removed. By the time QTemporaryDir deletes it, the program folder has
    // been set back.
    ~ListFormsProgram()
    {
        kw::core::setMessageTable(nullptr);
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
    std::string home() const { return dir.path().toStdString(); }
};

// Filled by a screen's build function and emptied by its closing function, which have no captures
// to share it through. It must be empty before the next build: make_shared constructs the new
// environment first, and a remaining old one would then be destroyed after it and take the new
// runtime away.
std::shared_ptr<ListFormsProgram> program;

// Needs an installed runtime, so a build function makes its ListFormsProgram before the first
// call.
void set(const char* name, const Value& v) { kw::core::programRuntime().globals.setPublic(name, v); }

// A public list array of texts, the current definition's.
void list(const char* name, const std::vector<std::vector<std::string>>& rows, const char* prompt)
{
    // The array goes into the globals under the given name, and the scalars set afterwards
    // describe it: arr, xx and nv hold names as text, while xxgl starts at 2 and nogl is the row
    // count. A caller that wants another start value for xxgl sets it after this call.
    kw::rt::Globals& g = kw::core::programRuntime().globals;
    // The first row fixes the column count, so rows must not be empty and no later row may be
    // longer than the first.
    const int cols = static_cast<int>(rows.front().size());
    g.dimension(name, static_cast<int>(rows.size()), cols, kw::rt::VarScope::Public);
    // The vectors count from 0 and the list array from 1, hence the added ones. With kFormats the
    // array is 6 by 3, and "Avery 5163" at rows[1][1] lands in element (2, 2).
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            g.setElement(name, static_cast<int>(r + 1), static_cast<int>(c + 1), Value::character(rows[r][c]));
    set("arr", Value::character(name));
    set("xx", Value::character("m.xxgl"));
    set("nv", Value::character("m.nogl"));
    set("no", Value::character("gl"));
    set("xxgl", Value::numeric(2, 0));
    set("nogl", Value::numeric(static_cast<double>(rows.size()), 0));
    set("intocursor", Value::logical(false));
    set("formcap", Value::character(""));
    set("arr_prompt", Value::character(prompt));
}

// Builds and shows any form class and gives back its own type, so a caller can go on with the
// form. The arguments come by value, which lets callers write a braced list while create still
// gets a named vector.
template <typename F>
F* shown(F* f, std::vector<Value> args)
{
    f->setModal(false);
    f->create(args);
    f->Show();
    // Qt does not make a window active just because it is shown; setting it here lets focus and
    // selection be drawn as in a window in use, even without a window manager.
    QApplication::setActiveWindow(f);
    return f;
}

// Each row is text, a second text and colours. The first texts are padded to 24 characters, so
// they are equally wide; the backslash of the retired row is one of the 24. The colours come in
// two notations, six numbers in RGB and the short W+/B, so one screen covers both.
const std::vector<std::vector<std::string>> kFormats{
    {"Labels, three across    ", "Avery 5160", "RGB(0,0,0,255,255,255)"},
    {"Labels, two across      ", "Avery 5163", "RGB(0,0,128,230,236,255)"},
    {"\\Envelopes (retired)    ", "", "RGB(128,128,128,255,255,255)"},
    {"Customer list, by name  ", "Portrait", "RGB(0,96,0,235,250,235)"},
    {"Customer list, by city  ", "Landscape", "RGB(128,0,0,255,240,240)"},
    {"Phone list              ", "", "W+/B"}};

} // namespace

KW_GALLERY_SCREEN(xxpckxxx)
{
    return GalleryScreen{"xxpckxxx",
                         [] {
                             // Comes before list(), which writes into the globals of the runtime
                             // that this installs.
                             program = std::make_shared<ListFormsProgram>();
                             list("xxfmts", kFormats, "Customer list format");
                             return shown(new kw::lists::frm_pick,
                                          {Value::character("_FMT000001"), Value::character("Formats"),
                                           Value::character(""), Value::numeric(0, 0), Value::numeric(2, 0),
                                           Value::character(""), Value::numeric(0, 0), Value::numeric(0, 0),
                                           Value::numeric(3, 0)});
                         },
                         {"xxpckxxx", "txt_list_title", "lst_list", "txt_no_list_items", "cmd_oc_ok", "cmd_oc_cancel"},
                         {289, 193},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxpckxxx_picture)
{
    return GalleryScreen{
        "xxpckxxx_picture",
        [] {
            program = std::make_shared<ListFormsProgram>();
            // The same place that avc_path names below, written from the temporary folder down.
            // mkpath also creates the missing parent folders, and QImage::save would fail without
            // them.
            const QString bitmaps = QString::fromStdString(program->home() + "/data/QEL/bitmaps");
            QDir().mkpath(bitmaps);
            QImage image(120, 90, QImage::Format_RGB32);
            image.fill(QColor(70, 110, 160));
            QPainter p(&image);
            p.fillRect(20, 50, 80, 30, QColor(230, 200, 90));
            // The painter is still in scope when the image is saved, so painting is ended
            // explicitly first.
            p.end();
            image.save(bitmaps + "/parka.png");
            set("avc_path", Value::character("data\\QEL"));
            // Just the first row has its picture file on disk; vest.png is never written. list()
            // leaves xxgl at 2, so it is set to 1 afterwards to start on the row whose picture
            // exists.
            list("xxstyles", {{"Alpine parka, navy   ", "parka.png"}, {"Trail vest, red      ", "vest.png"}}, "Style");
            set("xxgl", Value::numeric(1, 0));
            return shown(new kw::lists::frm_pick, {Value::character("_STY000001"), Value::character("Styles"),
                                                   Value::character(""), Value::numeric(2, 0)});
        },
        {"xxpckxxx", "img_ShowBMP", "lst_list", "cmd_oc_ok", "cmd_oc_cancel"},
        {437, 166},
        [] { program.reset(); }};
}

// The tag form over styles, two of them tagged, with the picture of the
// highlighted one at the left and its availability under the list.
QWidget* tagForm(bool availability)
{
    // Replaces the environment for both tag screens; the flag decides whether the tables behind
    // the availability grid are prepared and whether the form is asked for the grid. The closing
    // function of each screen drops the environment again.
    program = std::make_shared<ListFormsProgram>();
    kw::core::addMenuProgram(kw::core::programRuntime().interpreter, "XEtagXXX", "");
    set("marker", Value::character("->"));
    set("marklen", Value::numeric(2, 0));
    const QString bitmaps = QString::fromStdString(program->home() + "/data/QEL/bitmaps");
    QDir().mkpath(bitmaps);
    QImage image(136, 136, QImage::Format_RGB32);
    image.fill(QColor(200, 215, 230));
    QPainter p(&image);
    p.fillRect(30, 20, 76, 100, QColor(40, 60, 120));
    p.end();
    image.save(bitmaps + "/parka.png");
    set("avc_path", Value::character("data\\QEL"));
    // The first two characters of a row are its mark, as marklen says. "->A100" and "->B250" equal
    // the marker and are the tagged rows, two spaces mean untagged, and the retired row has a
    // backslash and a space in the same two places, so the style numbers line up.
    list("xxstyles",
         {{"->A100 Alpine parka, navy  ", "parka.png"},
          {"  A120 Rain shell, red      ", "shell.png"},
          {"->B250 Rock trousers        ", "trousers.png"},
          {"\\ C300 Rocket cap (retired) ", ""},
          {"  C310 Trail vest, green    ", "vest.png"}},
         "Style    XS    S     M     L     ");
    set("xxgl", Value::numeric(1, 0));
    if (availability) {
        kw::rt::WorkAreas& areas = kw::rt::workAreas();
        kw::rt::FieldDef znums;
        znums.name = "ZNUMS";
        znums.type = 'N';
        znums.width = 2;
        // One row whose ZNUMS is 4, the same as the number of columns YY1 to YY4 that lin_avail
        // fills below. The two should be changed together.
        kw::rt::cursorFromRows(areas, 6, "siz", {znums}, {{Value::numeric(4, 0)}});
        // Registered before the form is built, so it can be called while the form loads. Every
        // call fills area 1060 with the same three rows, whichever style is highlighted.
        kw::core::addProcedure("lin_avail", [](kw::rt::ProcedureCall&) {
            auto text = [](const char* name, int width) {
                kw::rt::FieldDef f;
                f.name = name;
                f.type = 'C';
                f.width = width;
                return f;
            };
            auto v = [](const char* s) { return Value::character(s); };
            // The quantities are character fields, not numbers, so that "*" and a blank can stand
            // beside "12". No entry may be longer than its field: 8 characters for the date, 4 for
            // a quantity.
            kw::rt::cursorFromRows(kw::rt::workAreas(), 1060, "yyavlrcrds",
                                   {text("YYDATE", 8), text("YY1", 4), text("YY2", 4), text("YY3", 4), text("YY4", 4)},
                                   {{v("Now"), v("12"), v("40"), v("*"), v("8")},
                                    {v("08/15"), v("20"), v("60"), v("24"), v("")},
                                    {v("09/01"), v("*"), v("*"), v("36"), v("12")}});
            return Value::logical(true);
        });
    }
    // Picture column 2 at the left; the availability grid when asked.
    return shown(new kw::lists::frm_xxtagxxx,
                 {Value::character("_STY000001"), Value::character("Styles"), Value::character(""),
                  Value::logical(false), Value::numeric(2, 0), Value::logical(availability)});
}

KW_GALLERY_SCREEN(xxtagxxx)
{
    return GalleryScreen{"xxtagxxx",
                         [] { return tagForm(false); },
                         {"xxtagxxx", "txt_list_title", "lst_list", "txt_noxx", "txtNumTagged", "cmd_oc_ok",
                          "cmd_oc_cancel", "cmd_tag_all", "cmd_untag_all", "img_ShowBMP", "grd_avail"},
                         {521, 313},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxtagxxx_availability)
{
    // Same form and data as the screen before, but with the grid's tables in place; the expected
    // height grows from 313 to 419, that is by 106, at the same width.
    return GalleryScreen{"xxtagxxx_availability",
                         [] { return tagForm(true); },
                         {"xxtagxxx", "lst_list", "grd_avail", "img_ShowBMP"},
                         {521, 419},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxavrxxx)
{
    return GalleryScreen{"xxavrxxx",
                         [] {
                             program = std::make_shared<ListFormsProgram>();
                             std::vector<std::vector<std::string>> rows;
                             // Twelve rows, against the five or six of the other lists. Each gets
                             // a second, empty column, because list() takes the column count from
                             // the first row.
                             for (int i = 1; i <= 12; ++i)
                                 rows.push_back({"Size run " + std::to_string(i) + ", S M L XL XXL     ", ""});
                             list("xxruns", rows, "Size runs");
                             return shown(new kw::lists::frm_xxavrxxx, {Value::character("Pick a size run")});
                         },
                         {"xxavrxxx", "txt_list_title", "lst_list", "txt_no_list_items", "cmd_oc_ok"},
                         {289, 241},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxmovxxx)
{
    return GalleryScreen{
        "xxmovxxx",
        [] {
            program = std::make_shared<ListFormsProgram>();
            list("xxcities",
                 {{"Denver", "CO"}, {"Boise", "ID"}, {"Bend", "OR"}, {"Monterey", "CA"}, {"Salt Lake City", "UT"}},
                 "City");
            set("formcap", Value::character("Available Cities"));
            set("nomess", Value::character("No cities chosen"));
            kw::rt::Globals& g = kw::core::programRuntime().globals;
            // One row with two columns, the same width as xxcities. Boise is also row 2 of the
            // source list, so the screen opens with a city that is in both arrays.
            g.dimension("xxchosen", 1, 2, kw::rt::VarScope::Public);
            g.setElement("xxchosen", 1, 1, Value::character("Boise"));
            auto* f = new kw::classes::frm_xxmovxxx;
            // Both definitions name the same globals here; the
            // selection is the array the second one names.
            kw::core::addProcedure("openarray", [](kw::rt::ProcedureCall& c) {
                // The definition's name decides: "_SEL000001" makes arr name xxchosen, and any
                // other argument gives xxcities. The procedure must be registered before shown()
                // builds the form, and after the environment, whose constructor registers a plain
                // openarray of its own.
                const bool selection = c.arg(0).text() == "_SEL000001";
                set("arr", Value::character(selection ? "xxchosen" : "xxcities"));
                set("formcap", Value::character(selection ? "Chosen Cities" : "Available Cities"));
                return Value::logical(true);
            });
            shown(f, {Value::character("_SRC000001"), Value::character("_SEL000001"),
                      Value::character("Cities to visit"), Value::character("")});
            // QListWidget counts from 0, so this selects the second row. The list must exist and
            // hold at least two rows by now, since findChild and item give null otherwise; that is
            // why it follows shown().
            f->findChild<QListWidget*>("lstSource")->item(1)->setSelected(true);
            return f;
        },
        {"xxmovxxx", "MoverList1", "lstSource", "lstSelected", "lblSource", "lblSelected", "lblSourceDescription",
         "lblSelectedDescription", "cmdAdd", "cmdAddAll", "cmdRemove", "cmdRemoveAll", "cmd_oc_ok", "cmd_oc_cancel"},
        {},
        [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxbrrxxx)
{
    return GalleryScreen{"xxbrrxxx",
                         [] {
                             program = std::make_shared<ListFormsProgram>();
                             // Built, not shown: shown, it goes at once.
                             auto* f = new kw::classes::frm_xxbrrxxx;
                             std::vector<Value> none;
                             // Called directly, since shown() would also call Show. The empty
                             // vector stands for a form without arguments.
                             f->create(none);
                             return f;
                         },
                         {"xxbrrxxx"},
                         {},
                         [] { program.reset(); }};
}

} // namespace kw::test
