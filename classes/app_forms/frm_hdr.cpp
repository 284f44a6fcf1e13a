/*
 * Shapes the header screen by the flag o_notsent, read at load for the menu and again at init for
 * the colour.
 */
#include "classes/app_forms/frm_hdr.h"

#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"

namespace kw::classes {

using rt::Value;

frm_hdr::frm_hdr(QWidget* parent) : frm_640x480(parent)
{
    setObjectName(QStringLiteral("frm_hdr"));
    setCaption(QStringLiteral("Header"));
    setCaption_id(QStringLiteral("_SAM0RM87G"));
    setProperty("childhighlightbackcolor", QColor(204, 0, 0));
}

bool frm_hdr::onLoad()
{
    if (!frm_640x480::onLoad())
        return false;
    // Pushed before get_menu, so that the bar is saved before the edit menu changes it.
    menu_.push(false);
    if (core::globalFlag("o_notsent"))
        core::get_menu("edit");
    return true;
}

bool frm_hdr::onInit(std::vector<Value>& args)
{
    if (!frm_640x480::onInit(args))
        return false;
    if (!core::globalFlag("o_notsent")) {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(218, 218, 218));
        setPalette(p);
        // Qt fills a child widget's background with the Window colour only when this is on.
        setAutoFillBackground(true);
    }
    return true;
}

Value frm_hdr::onUnload()
{
    Value v = frm_640x480::onUnload();
    menu_.pop();
    return v;
}

} // namespace kw::classes
