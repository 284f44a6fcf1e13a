// The base forms of the edition's screens with a few fields each, as the
// screens built on them fill them, and the two toolbars.
#include "classes/app_controls/text_families.h"
#include "classes/app_forms/frm_bto.h"
#include "classes/app_forms/frm_cln.h"
#include "classes/app_forms/frm_drp.h"
#include "classes/app_forms/frm_drp_xxheader_dbf.h"
#include "classes/app_forms/frm_hdr.h"
#include "classes/app_forms/frm_min.h"
#include "classes/app_toolbars/tbr_exit.h"
#include "classes/app_toolbars/tbr_itt_jpg.h"
#include "classes/base_controls/lbl_base.h"
#include "classes/base_form/cmd_base.h"
#include "core/messages/language_services.h"
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "gallery/gallery_program.h"
#include "runtime/ui/object_ref.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Registers gallery screens for the edition's base forms and two toolbars. A form's builder
// constructs it and hands it to shown(), which starts this program, runs create() and shows the
// window. The demo classes add rows through fields(), whose edit boxes are bound by name to the
// globals set here, so a source used in a row needs its value in this table. The program stays
// alive in one shared pointer until the screen's last lambda resets it. The toolbars are built
// without it.
struct BaseFormsProgram : GalleryProgram {
    // Runs before create() in shown(), so the values are in place by the time the form is created.
    // The credit limit is text, "5,000.00", so its comma and decimals are part of the value, while
    // oc is a number with no decimals.
    BaseFormsProgram()
    {
        kw::core::ProgramRuntime& p = runtime();
        kw::core::addMenuProgram(p.interpreter, "XEedit", "");
        for (const auto& [name, v] :
             std::vector<std::pair<const char*, Value>>{{"nxname", Value::character("Zebra Sports")},
                                                        {"nxstreet1", Value::character("14 Harbor Road")},
                                                        {"nxcity", Value::character("Portland")},
                                                        {"nxterms", Value::character("Net 30")},
                                                        {"nxcredit", Value::character("5,000.00")},
                                                        {"odname", Value::character("Dock 4")},
                                                        {"odstreet1", Value::character("200 Pier Street")},
                                                        {"odcity", Value::character("Seattle")},
                                                        {"o_id", Value::character("_ORD1")},
                                                        {"o_notsent", Value::logical(true)},
                                                        {"oc", Value::numeric(0, 0)}})
            p.globals.setPublic(name, v);
    }
};

// Keeps the running program alive after a builder has returned. It should be empty when shown()
// assigns it: make_shared constructs the new program first and the assignment releases an old one
// afterwards, so a leftover program would be torn down on top of the new one.
std::shared_ptr<BaseFormsProgram> program;

// Label and edit-box rows bound to global values.
void fields(QWidget* form, QBoxLayout* into, const std::vector<std::pair<const char*, const char*>>& rows)
{
    auto* grid = new QFormLayout;
    for (const auto& [label, source] : rows) {
        // The form is the parent, so Qt deletes the box together with the form.
        auto* box = new kw::classes::txt_cst_edit(form);
        // The object name keeps the spelling of the source: "nxName" gives "txtnxName", a name the
        // frm_bto screen lists. Changing the case in a row changes that name too.
        box->setObjectName(QStringLiteral("txt") + QString::fromLatin1(source));
        // The "m." prefix marks a memory variable in FoxPro notation, so "nxcity" becomes
        // "m.nxcity" and refers to the public value and not to a table field.
        box->setControlSource(QStringLiteral("m.") + QString::fromLatin1(source));
        grid->addRow(QString::fromLatin1(label), box);
    }
    // The layout was made without a parent; adding it here passes its ownership to the outer
    // layout.
    into->addLayout(grid);
    // The stretch takes up the spare height, which keeps the rows together at the top.
    into->addStretch(1);
}

class DemoCustomer : public kw::classes::frm_bto {
protected:
    void createControls() override
    {
        // The base form's own controls are made first, and the rows then go into the layout that
        // body() returns.
        frm_bto::createControls();
        fields(this, body(), {{"Sold-to name", "nxName"}, {"Street", "nxstreet1"}, {"City", "nxcity"}});
        resize(420, 220);
    }
};

class DemoAccount : public kw::classes::frm_min {
protected:
    void createControls() override
    {
        frm_min::createControls();
        fields(this, body(), {{"Terms", "nxterms"}, {"Credit limit", "nxcredit"}});
        resize(420, 180);
    }
};

class DemoDropShip : public kw::classes::frm_drp {
protected:
    void createControls() override
    {
        frm_drp::createControls();
        fields(this, body(), {{"Name", "odname"}, {"Street", "odstreet1"}, {"City", "odcity"}});
        resize(480, 220);
    }
};

// Starts the program and then creates and shows the form. The caller has already constructed the
// form when this body begins, so its constructor cannot rely on the globals set here; work that
// needs them belongs in create() or later.
QWidget* shown(kw::rt::Form* form, QSize size = {})
{
    program = std::make_shared<BaseFormsProgram>();
    std::vector<Value> args;
    form->create(args);
    // A default QSize is -1 by -1 and therefore invalid, so a form passed without a size keeps the
    // one it chose itself, such as the 420 by 220 of DemoCustomer. The resize follows create() so
    // that it has the last word.
    if (size.isValid())
        form->resize(size);
    // Comes before Show() because Qt applies modality when the window is shown.
    form->setModal(false);
    form->Show();
    QApplication::setActiveWindow(form);
    return form;
}

} // namespace

KW_GALLERY_SCREEN(frm_bto)
{
    return GalleryScreen{"frm_bto",
                         [] { return shown(new DemoCustomer); },
                         {"Cmd_src_save1", "Cmd_src_refresh1", "Cmd_src_cancel1", "txtnxName"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(frm_min)
{
    return GalleryScreen{"frm_min",
                         [] { return shown(new DemoAccount); },
                         {"Cmd_src_save1", "Cmd_src_refresh1", "Cmd_src_cancel1"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(frm_cln)
{
    // The size appears twice, once for the form and once for the screen entry, and the two should
    // be kept equal.
    return GalleryScreen{"frm_cln",
                         [] {
                             return shown(new kw::classes::frm_cln, {320, 140});
                         },
                         {"chkCosn", "Cmd_oc_ok1", "Cmd_oc_cancel1"},
                         {320, 140},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(frm_hdr)
{
    // The size stands in the screen entry alone; shown() gets none, so the form keeps its own.
    return GalleryScreen{
        "frm_hdr", [] { return shown(new kw::classes::frm_hdr); }, {"frm_hdr"}, {640, 480}, [] { program.reset(); }};
}

KW_GALLERY_SCREEN(frm_drp)
{
    return GalleryScreen{"frm_drp",
                         [] { return shown(new DemoDropShip); },
                         {"Cmd_DDS", "Cmd_src_save1", "Cmd_src_refresh1", "Cmd_src_cancel1"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(frm_drp_xxheader_dbf)
{
    return GalleryScreen{
        "frm_drp_xxheader_dbf",
        [] {
            return shown(new kw::classes::frm_drp_xxheader_dbf, {520, 360});
        },
        {"shpDropShipInfo", "shpChooseDropShip", "cntPrevious", "cmdClearAddress", "Cmd_src_save1", "Cmd_oc_cancel1"},
        {520, 360},
        [] { program.reset(); }};
}

KW_GALLERY_SCREEN(tbr_exit)
{
    return GalleryScreen{"tbr_exit", [] { return new kw::classes::tbr_exit; }, {"Cmd_exit"}, {}};
}

KW_GALLERY_SCREEN(tbr_itt_jpg)
{
    return GalleryScreen{"tbr_itt_jpg",
                         [] {
                             auto* bar = new kw::classes::tbr_itt_jpg;
                             QPixmap item(120, 80);
                             // A new pixmap has undefined contents, so it is filled before the
                             // text is drawn.
                             item.fill(QColor(40, 90, 160));
                             QPainter p(&item);
                             p.setPen(Qt::white);
                             p.drawText(item.rect(), Qt::AlignCenter, QStringLiteral("ITEM 1042"));
                             // Painting has to end before the pixmap is handed on, since the
                             // painter is still alive at that point and would otherwise hold it.
                             p.end();
                             bar->image()->setPictureSize(80, 120);
                             bar->image()->setPicture(item);
                             return bar;
                         },
                         {"Image1"},
                         {}};
}

} // namespace kw::test
