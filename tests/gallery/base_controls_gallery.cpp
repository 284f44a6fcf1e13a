// The control classes of xx on three panels: the text boxes, labels and
// check box; the lists, grids and pictures; the frames and the rest.
#include "classes/base_controls/chk_base.h"
#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/img_tagger.h"
#include "classes/base_controls/ingrid.h"
#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/menulib.h"
#include "classes/base_controls/pgf_base.h"
#include "classes/base_controls/plain_controls.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/form_variants.h"
#include "core/startup/startup_runtime.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/paths.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/value/date.h"
#include "support/base_form_demo.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// A program folder of its own with the field rights the controls ask.
struct ControlsProgram {
    // The folder is deleted with this object. Members are destroyed after the destructor body has
    // run, so the runtime is already removed when its files disappear.
    QTemporaryDir dir;
    // Read by the member initializer, before the constructor body switches to the temporary
    // folder; the destructor puts this value back.
    std::string savedFolder = kw::rt::programFolder();

    // Sets up the program in layers: folder, user interface, runtime, then tables and messages.
    // The tables are written to the same path that was just made the program folder. The
    // destructor takes the layers down in the opposite order.
    ControlsProgram()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::core::installProgramRuntime();
        writeDemoTables(dir.path().toStdString());
        useDemoMessages();
        // Dates show four-digit years, so the due date on the text panel reads 2025 and not 25.
        kw::rt::settings().century = true;
        // Fixes the clock at midnight on 4 July 2025, so pictures do not vary with the day they
        // are taken. The day number is about 2.46 million and a day has 86,400,000 milliseconds,
        // so the product is near 2.1e14; the cast makes the multiplication 64-bit, as 32 bits
        // would overflow.
        kw::rt::setClockForTests(static_cast<int64_t>(kw::rt::julianFromYmd(2025, 7, 4)) * kw::rt::kMsPerDay);
    }
    ~ControlsProgram()
    {
        kw::rt::setClockForTests(0);
        // The message table is detached while the runtime still exists, and the runtime goes
        // before the user interface it was installed after.
        kw::core::setMessageTable(nullptr);
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Holds the program of the panel on show; the list panel also takes its folder from here. A
// screen's last lambda must empty it before panel() runs again: the new program is constructed
// before an old one is released, and the old destructor would then remove the runtime just
// installed.
std::shared_ptr<ControlsProgram> program;

// Works on the current runtime, so it may be called only after panel() has installed one.
void set(const char* name, const Value& v) { kw::core::programRuntime().globals.setPublic(name, v); }

// First step of a builder. The program is started before the form is constructed, and the form
// comes back neither created nor shown, so the caller can add controls and values before it calls
// open().
kw::classes::frm_inside_screen* panel(const char* name, const char* caption, QSize size)
{
    program = std::make_shared<ControlsProgram>();
    auto* f = new kw::classes::frm_inside_screen;
    f->setObjectName(name);
    f->setCaption(caption);
    f->setModal(false);
    f->resize(size);
    return f;
}

// Last step of the setup. It follows the adding of controls and globals so that create() finds
// them complete. Steps that need a visible, active form, such as setting the focus, come after it.
void open(kw::rt::Form* f)
{
    std::vector<Value> none;
    f->create(none);
    f->Show();
    QApplication::setActiveWindow(f);
}

// Places a control and returns it with its own type, so a call such as showValue() or setCaption()
// can be chained to the construction.
template <typename W>
W* at(W* w, int x, int y, int width, int height)
{
    w->setGeometry(x, y, width, height);
    return w;
}

// Fills a table field from its name, type letter, width and decimals. In a table the width of a
// number counts the point, so 'N', 8, 2 has room for 99999.99.
kw::rt::FieldDef def(const char* name, char type, int width = 0, int decimals = 0)
{
    kw::rt::FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

} // namespace

KW_GALLERY_SCREEN(xx_text_controls)
{
    return GalleryScreen{
        "xx_text_controls",
        [] {
            // panel() has to come first, because the set() calls after it write to the runtime it
            // installs. The values are chosen by type: text, a date, a number with two decimals
            // and a number with none.
            auto* f = panel("xx_text_controls", "Text boxes, labels and check box", {560, 420});
            set("cname", Value::character("Alpine Outfitters"));
            set("ddue", Value::date(kw::rt::julianFromYmd(2025, 12, 15)));
            set("namount", Value::numeric(1250.5, 2));
            set("gcprompt", Value::character("1"));
            set("nlines", Value::numeric(3, 0));
            set("ccity", Value::character("Denver"));
            // Puts a caption in the left column, four pixels below the top of its control: a box
            // at y 16 gets its label at y 20. The position comes from y alone and the widget is
            // merely returned, which is why rows without a kept pointer can pass nullptr.
            auto label = [f](QWidget* w, int y, const char* caption) {
                auto* l = at(new kw::classes::lbl_base(f), 16, y + 4, 130, 18);
                l->setCaption(caption);
                return w;
            };
            auto* name = at(new kw::classes::txt_base(f, "txt_base"), 150, 16, 220, 24);
            name->setControlSource("m.cname");
            label(name, 16, "txt_base");
            // The same class as the box above, under a second object name and bound to a date, so
            // both can be found in the picture.
            auto* due = at(new kw::classes::txt_base(f, "txt_date"), 150, 46, 110, 24);
            due->setControlSource("m.ddue");
            label(due, 46, "txt_base (date)");
            auto* grid = at(new kw::classes::txt_grid(f), 150, 76, 110, 24);
            grid->setControlSource("m.ddue");
            label(grid, 76, "txt_grid");
            auto* display = at(new kw::classes::txt_gen_display(f), 150, 106, 220, 24);
            display->setControlSource("m.cname");
            label(display, 106, "txt_gen_display");
            // The number 1250.5 was stored with two decimals, which gives this box a fractional
            // amount to format.
            auto* noedit = at(new kw::classes::txt_gen_noedit(f), 150, 136, 110, 24);
            noedit->setControlSource("m.namount");
            label(noedit, 136, "txt_gen_noedit");
            auto* edit = at(new kw::classes::txt_gen_edit(f), 150, 166, 220, 24);
            edit->setControlSource("m.cname");
            label(edit, 166, "txt_gen_edit");
            // The text is passed straight to showValue(), so this row needs no global variable
            // behind it.
            at(new kw::classes::txt_alert_blue(f), 150, 196, 390, 24)
                ->showValue(Value::character("2 orders are waiting in the outbox."));
            label(nullptr, 196, "txt_alert_blue");
            at(new kw::classes::txt_alert_red(f), 150, 226, 390, 24)
                ->showValue(Value::character("The last send/receive session failed."));
            label(nullptr, 226, "txt_alert_red");
            // The columns of this line are made with spaces inside the string, so they line up
            // only in a font of fixed width.
            at(new kw::classes::txt_array(f), 150, 256, 390, 24)
                ->showValue(Value::character("Customer                       Number  City"));
            label(nullptr, 256, "txt_array");
            auto* check = at(new kw::classes::chk_base(f), 150, 288, 300, 22);
            // In C++ the doubled backslash is one, leaving \<, the FoxPro mark for an access key;
            // here it falls on the P of Prompt.
            check->setCaption("\\<Prompt for size scale when adding line items");
            // The variable is named without the "m." used for control sources. It holds "1", which
            // equals the true value set next, so the box stands for a ticked state.
            check->setMemvarname("gcprompt");
            check->setTruevalue(Value::character("1"));
            check->setFalsevalue(Value::character("0"));
            auto* spin = at(new kw::classes::spn_base(f), 150, 318, 80, 24);
            spin->setProperty("ControlSource", QString("m.nlines"));
            label(spin, 318, "spn_base");
            // The bound value "Denver" is the second of the three items, so the text and an entry
            // of the list agree.
            auto* combo = at(new kw::classes::cbo_base(f), 300, 318, 140, 24);
            combo->addItems({"Boise", "Denver", "Monterey"});
            combo->setProperty("ControlSource", QString("m.ccity"));
            // Made before the white label and the edit box that lie on it, because Qt stacks later
            // siblings above earlier ones. It covers x 150 to 540 and y 352 to 406, and both lie
            // within that area.
            auto* dark = at(new kw::classes::shp_base(f), 150, 352, 390, 54);
            QPalette p = dark->palette();
            p.setColor(QPalette::Window, QColor(45, 45, 45));
            dark->setPalette(p);
            // Asks Qt to fill the widget with the Window colour set above; changing the palette
            // does not by itself switch this filling on.
            dark->setAutoFillBackground(true);
            at(new kw::classes::lbl_white(f), 160, 356, 170, 20)->setCaption("lbl_white on the accent");
            at(new kw::classes::lbl_black_mono(f), 16, 384, 130, 20)->setCaption("lbl_black_mono");
            at(new kw::classes::lbl_black(f), 16, 356, 130, 20)->setCaption("lbl_black");
            at(new kw::classes::edt_gen(f), 340, 356, 196, 46)->setPlainText("edt_gen: special instructions");
            open(f);
            // The focus is set after open() has shown and activated the form, so the choice of a
            // first control during showing does not replace it.
            edit->setFocus();
            return f;
        },
        {"txt_base", "txt_date", "txt_grid", "txt_gen_display", "txt_gen_noedit", "txt_gen_edit", "txt_alert_blue",
         "txt_alert_red", "txt_array", "chk_base", "lbl_base", "lbl_black", "lbl_white", "lbl_black_mono", "spn_base",
         "cbo_base", "shp_base", "edt_gen"},
        {560, 420},
        [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xx_list_controls)
{
    return GalleryScreen{
        "xx_list_controls",
        [] {
            auto* f = panel("xx_list_controls", "Lists, grids and pictures", {640, 460});
            kw::rt::Globals& g = kw::core::programRuntime().globals;
            // The array is public because the list finds it by name through its row source. It has
            // to be filled before open().
            g.dimension("xxcm", 5, 2, kw::rt::VarScope::Public);
            // The third name begins with a single backslash once C++ has read it, which in FoxPro
            // lists marks an entry as disabled.
            const char* rows[5][2] = {{"Alpine Outfitters", "Denver"},
                                      {"Bayside Sports", "Monterey"},
                                      {"\\Closed: Cedar Ridge", "Boise"},
                                      {"Delta Trail Co.", "Bend"},
                                      {"Evergreen Supply", "Salem"}};
            // Array elements count from 1 and the C++ table from 0, so rows[0][0] goes to element
            // (1, 1) and rows[4][1], "Salem", to (5, 2).
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 2; ++c)
                    g.setElement("xxcm", r + 1, c + 1, Value::character(rows[r][c]));
            set("gn_list_line", Value::numeric(2, 0));
            at(new kw::classes::txt_array(f), 12, 12, 300, 22)
                ->showValue(Value::character("Customer                  City"));
            auto* list = at(new kw::classes::lst_base(f, "lst_list"), 12, 36, 300, 120);
            list->setListColumns(2);
            // The two widths add up to 290 of the list's 300 pixels, which leaves ten for the
            // frame.
            list->setColumnWidths("200,90");
            list->setRowSource("xxcm");
            // The source holds a row number and not a name: its value 2 corresponds to Bayside
            // Sports, the second row of xxcm.
            list->setControlSource("m.gn_list_line");

            // The whole availability table is one text field. Sizes and quantities start at every
            // fourth character, so 40 stands under S and the asterisk under M. Work area 1012
            // differs from the 1030 used below, so both cursors stay open together.
            kw::rt::cursorFromRows(kw::rt::workAreas(), 1012, "avail", {def("AVAIL", 'C', 30)},
                                   {{Value::character("XS  S   M   L   XL")},
                                    {Value::character("12  40  *   8   2")},
                                    {Value::character("Due 08/15/2025")}});
            auto* avail = at(new kw::classes::grd_list(f), 330, 36, 290, 74);
            avail->setRecordSource("avail");
            // Columns count from 1. This one is taken from the grid after the record source is
            // set, without an addColumn() call; "avail" here is the field, which shares its name
            // with the cursor.
            avail->column(1)->setControlSource("avail");
            avail->column(1)->header()->setCaption("Availability");

            // The names suit the search made further down: upper-cased, "ROCK TROUSERS" and
            // "ROCKET CAP" both begin with ROCK, and the first of them is the third row.
            kw::rt::cursorFromRows(
                kw::rt::workAreas(), 1030, "lin", {def("CODE", 'C', 6), def("NAME", 'C', 20), def("PRICE", 'N', 8, 2)},
                {{Value::character("A100"), Value::character("Parka, navy"), Value::numeric(129.5, 2)},
                 {Value::character("A120"), Value::character("Rain shell"), Value::numeric(89, 2)},
                 {Value::character("B250"), Value::character("Rock trousers"), Value::numeric(64.25, 2)},
                 {Value::character("C300"), Value::character("Rocket cap"), Value::numeric(18, 2)}});
            auto* grid = at(new kw::classes::grd_base(f), 12, 172, 400, 140);
            grid->setRecordSource("lin");
            grid->addColumn("code", "Code")->setColumnWidth(70);
            // Made without a parent, then handed to the name column by setControl(). The pointer
            // is kept because the search is driven through it once the form is open.
            auto* search = new kw::classes::ingrid(nullptr, "ingrid");
            grid->addColumn("name", "Name")->setControl(search);
            grid->addColumn("price", "Price");

            // Made before the picture so that it lies behind it. The picture is 16 pixels smaller
            // both ways and starts 8 further in, which leaves an even margin of 8.
            auto* frame = at(new kw::classes::shp_container(f), 424, 164, 204, 156);
            (void)frame;
            auto* picture = at(new kw::classes::img_tagger(f, "img_ShowBMP"), 432, 172, 188, 140);
            // Has the size of the picture control, 188 by 140, so the drawing fits without
            // scaling.
            QPixmap art(188, 140);
            QPainter p(&art);
            QLinearGradient sky(0, 0, 0, 140);
            sky.setColorAt(0, QColor(120, 170, 220));
            sky.setColorAt(1, QColor(230, 240, 250));
            // Covers the full area, which also replaces the undefined contents of a new pixmap.
            p.fillRect(art.rect(), sky);
            p.setBrush(QColor(40, 60, 110));
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygon({QPoint(20, 130), QPoint(94, 30), QPoint(168, 130)}));
            // The painter must let go of the pixmap before it is saved.
            p.end();
            // The control is given a path, so the drawing is saved first. The file lies in the
            // program's temporary folder and is deleted with it when the screen is closed.
            const std::string file = program->dir.path().toStdString() + "/parka.png";
            art.save(QString::fromStdString(file));
            picture->setPicture(QString::fromStdString(file));
            // Takes the bare file name, while setPicture() got the full path.
            picture->setProperty("cfilename", QString("parka.png"));

            open(f);
            // The grid is refreshed after open() and before a cell is chosen, so the choice is
            // made on the loaded rows.
            grid->Refresh();
            // Row 1, column 2 is the name column, which holds the search control used next.
            grid->ActivateCell(1, 2);
            grid->SetFocus();
            // The expression upper-cases the name, so the search string has to be in capitals as
            // well: "Rock" would not equal the start of "ROCK TROUSERS". Both properties must be
            // set before keyseek() runs.
            search->setClocateexpression("UPPER(name)");
            search->setProperty("csearchstring", QString("ROCK"));
            search->keyseek();
            avail->Refresh();
            return f;
        },
        {"txt_array", "lst_list", "grd_list", "grd_base", "Column2", "Header1", "ingrid", "shp_container",
         "img_ShowBMP"},
        {640, 460},
        [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xx_frames)
{
    return GalleryScreen{"xx_frames",
                         [] {
                             auto* f = panel("xx_frames", "Page frame, groups and toolbar", {480, 320});
                             auto* bar = at(new kw::classes::tbr_base(f), 0, 0, 480, 30);
                             bar->addAction("New");
                             bar->addAction("Save");
                             bar->addAction("Print");
                             auto* pages = at(new kw::classes::pgf_base(f), 12, 40, 300, 200);
                             // The frame already has a first page, so that one is renamed and two
                             // more are added. Tabs count from 0 here.
                             pages->setTabText(0, "Sold To");
                             pages->addPage("Ship To");
                             pages->addPage("Account");
                             // FoxPro counts active pages from 1, so 2 means Ship To, whereas the
                             // tab index above counts from 0.
                             pages->setActivePage(2);
                             auto* options = at(new kw::classes::opt_base(f), 324, 40, 140, 80);
                             options->setTitle("opt_base");
                             at(new kw::classes::cmg_base(f), 324, 130, 140, 50)->setTitle("cmg_base");
                             auto* box = at(new kw::classes::cnt_base(f), 12, 250, 452, 56);
                             box->setFrameShape(QFrame::StyledPanel);
                             // The container is the parent, so the position is relative to it: 10,
                             // 16 inside a box at 12, 250 comes to 22, 266 on the panel.
                             at(new kw::classes::lbl_base(box), 10, 16, 300, 20)
                                 ->setCaption("cnt_base holding a label; menulib is invisible");
                             // The form owns the object, so no pointer is kept; the screen list
                             // refers to it by its name.
                             new kw::classes::menulib(f);
                             open(f);
                             // Called once the form is open, so the page frame brings itself up to
                             // date with its final pages.
                             pages->onRefresh();
                             return f;
                         },
                         {"tbr_base", "pgf_base", "Page1", "Page2", "Page3", "opt_base", "Option1", "Option2",
                          "cmg_base", "cnt_base", "menulib"},
                         {480, 320},
                         [] { program.reset(); }};
}

} // namespace kw::test
