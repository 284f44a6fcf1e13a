/*
 * Sets up the plain controls of the library, each a thin layer over a Qt widget, timer or object
 * that does its work in the constructor. The constructors give the object name and, for a few, a
 * frame or child pages; after that Qt's own behaviour applies. The form set also creates a form
 * and ties that form's lifetime to its own.
 */
#include "classes/second_base/plain_controls.h"

namespace kw::classes::xxbase {

// The form is made without a parent, so Qt's parent-child deletion does not cover it and the
// connection below does that work. With form1_ as receiver, Qt drops the connection if the form is
// destroyed first.
frs_base::frs_base(QObject* parent) : QObject(parent), form1_(new frm_base)
{
    setObjectName(QStringLiteral("frs_base"));
    form1_->setObjectName(QStringLiteral("Form1"));
    // The form set owns its form; a released form goes by itself.
    connect(this, &QObject::destroyed, form1_, &QObject::deleteLater);
}

cmd_base::cmd_base(QWidget* parent) : QPushButton(parent) { setObjectName(QStringLiteral("cmd_base")); }
grd_base::grd_base(QWidget* parent) : QTableWidget(parent) { setObjectName(QStringLiteral("grd_base")); }
img_base::img_base(QWidget* parent) : QLabel(parent) { setObjectName(QStringLiteral("img_base")); }
lst_base::lst_base(QWidget* parent) : QListWidget(parent) { setObjectName(QStringLiteral("lst_base")); }
opb_base::opb_base(QWidget* parent) : QRadioButton(parent) { setObjectName(QStringLiteral("opb_base")); }
pag_base::pag_base(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("pag_base")); }

pgf_base::pgf_base(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("pgf_base"));
    for (const char* name : {"Page1", "Page2"}) {
        // The pag_base constructor names the page "pag_base", so the page's own name has to be set
        // after it.
        auto* page = new pag_base(this);
        page->setObjectName(QString::fromLatin1(name));
        addTab(page, QString::fromLatin1(name));
    }
}

shp_base::shp_base(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("shp_base"));
    setFrameShape(QFrame::Box);
}

spn_base::spn_base(QWidget* parent) : QSpinBox(parent) { setObjectName(QStringLiteral("spn_base")); }
cbo_base::cbo_base(QWidget* parent) : QComboBox(parent) { setObjectName(QStringLiteral("cbo_base")); }
tim_base::tim_base(QObject* parent) : QTimer(parent) { setObjectName(QStringLiteral("tim_base")); }

tbr_separator::tbr_separator(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("tbr_separator"));
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
}

// A derived class can pass its own name through className.
cnt_base::cnt_base(QWidget* parent, const char* className) : QFrame(parent)
{
    setObjectName(QString::fromLatin1(className));
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

// The lbl_base constructor runs first and sets "lbl_base"; this call then replaces that name.
lbl_edit::lbl_edit(QWidget* parent) : lbl_base(parent) { setObjectName(QStringLiteral("lbl_edit")); }

} // namespace kw::classes::xxbase
