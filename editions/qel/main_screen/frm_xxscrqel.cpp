/*
 * Adapts the common main screen through properties set around its base methods. On activation it
 * finishes a pending new order first, so the base activation runs with the working lines already
 * made.
 */
#include "editions/qel/main_screen/frm_xxscrqel.h"

#include "core/startup/startup_runtime.h"
#include "runtime/value/value.h"

namespace kw::editions::qel {

frm_xxscrqel::frm_xxscrqel(QWidget* parent) : mainwindow::frm_mainscreen(parent)
{
    setObjectName("xxscrQEL");
    setProperty("lusenewlistview", true);
}

void frm_xxscrqel::okay_(bool goToSizeRun)
{
    // Stored before the base okay_ runs, so the request is already in place during it.
    setProperty("lGoToSizeRun", goToSizeRun);
    mainwindow::frm_mainscreen::okay_();
}

void frm_xxscrqel::onActivate()
{
    if (core::globalFlag("new") && !core::globalText("oxvln_name").empty()) {
        core::callProcedure("itemtmake");
        core::setPublic("new", rt::Value::logical(false));
        refresh_form();
    }
    mainwindow::frm_mainscreen::onActivate();
    // The title is drawn again.
    setCaption(caption());
}

} // namespace kw::editions::qel
