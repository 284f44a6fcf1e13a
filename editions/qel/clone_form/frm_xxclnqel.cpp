#include "editions/qel/clone_form/frm_xxclnqel.h"

#include "classes/base_controls/chk_base.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "core/startup/startup_runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kw::editions::qel {

using rt::Value;

namespace {

void cloneOptions(bool restore)
{
    core::callProcedure("makememvar", {Value::logical(true), Value::character("cos*"), Value::logical(restore)});
}

} // namespace

frm_xxclnqel::frm_xxclnqel(QWidget* parent) : classes::frm_inside_screen(parent)
{
    setObjectName("xxclnqel");
    setCaption("Cloning Parameters");
    setMovable(true);
    resize(360, 200);
}

void frm_xxclnqel::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName("shpFrame");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inside = new QVBoxLayout(frame);
    auto* strip = new QLabel(QStringLiteral("CLONING PARAMETERS"), frame);
    strip->setObjectName("lblTitle");
    QFont f = strip->font();
    f.setBold(true);
    strip->setFont(f);
    inside->addWidget(strip);
    const auto box = [frame, inside](const char* name, const char* key, const char* caption, const char* value) {
        auto* c = new classes::chk_base(frame);
        c->setObjectName(QString::fromLatin1(name));
        c->setCaption(rt::toQString(*key ? classes::captionByKey(key, caption) : std::string(caption)));
        c->setMemvarname(QString::fromLatin1(value));
        c->setTruevalue(Value::logical(true));
        c->setFalsevalue(Value::logical(false));
        inside->addWidget(c);
        return c;
    };
    sameCustomer_ = box("chkSameCustomer", "_SAR0IWHLL", "Same Customer", "m.cosn");
    sameDropShip_ = box("chkSameDropShip", "", "Same Drop Ship", "m.cosd");
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [this, buttons](const char* name, const char* key, const char* caption, int oc) {
        auto* b = new classes::cmd_base(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(rt::toQString(classes::captionByKey(key, caption)));
        b->setInstanceClick([this, oc] { close(oc); });
        b->setFixedSize(100, 30);
        buttons->addWidget(b);
    };
    button("Cmd_oc_ok1", "_SAP15PBBL", "\\<OK", 1);
    button("Cmd_oc_cancel1", "_SAP15HBZ2", "\\<Cancel", 2);
    layout->addLayout(buttons);
}

bool frm_xxclnqel::onLoad()
{
    if (!frm_inside_screen::onLoad())
        return false;
    setCaption(rt::toQString(classes::captionByKey("_SAP0H7NDH", "Cloning Parameters")));
    cloneOptions(true);
    core::setPublic("cosl", Value::logical(true));
    core::setPublic("cosh", Value::logical(false));
    return true;
}

void frm_xxclnqel::onRefresh()
{
    frm_inside_screen::onRefresh();
    if (rt::trimmed(core::globalText("odname")).empty()) {
        sameDropShip_->setEnabled(false);
        sameDropShip_->setChecked(false);
        core::setPublic("cosd", Value::logical(false));
    } else {
        sameDropShip_->setEnabled(true);
    }
}

rt::Value frm_xxclnqel::onUnload()
{
    if (ok_)
        cloneOptions(false);
    return frm_inside_screen::onUnload();
}

void frm_xxclnqel::close(int oc)
{
    core::setPublic("oc", Value::numeric(oc, 0));
    ok_ = oc == 1;
    Release();
}

} // namespace kw::editions::qel
