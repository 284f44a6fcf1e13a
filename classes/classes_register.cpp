#include "classes/classes_register.h"

#include "classes/about_box/frm_xxabtkwl.h"
#include "classes/about_box/frm_xxlogxxx.h"
#include "classes/app_forms/frm_bto.h"
#include "classes/app_forms/frm_cln.h"
#include "classes/app_forms/frm_drp.h"
#include "classes/app_forms/frm_drp_xxheader_dbf.h"
#include "classes/app_forms/frm_hdr.h"
#include "classes/app_forms/frm_log.h"
#include "classes/app_forms/frm_min.h"
#include "classes/app_forms/frm_scr.h"
#include "classes/app_toolbars/tbr_exit.h"
#include "classes/app_toolbars/tbr_itt_jpg.h"
#include "classes/calendar/frm_xxxpd1xxx.h"
#include "classes/mover/frm_xxmovxxx.h"
#include "classes/repaint/frm_xxbrrxxx.h"
#include "classes/second_base/toolbar_classes.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/object_ref.h"

namespace kw::classes {

void registerClasses(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    // The base form, its buttons and the base controls are classes the
    // screens derive from or place: stored code reaches their properties
    // and methods through the object bridge. The small screens of the base
    // layer are run by name.
    forms.registerForm("xxmovxxx", [] { return new frm_xxmovxxx; });
    forms.registerForm("xxbrrxxx", [] { return new frm_xxbrrxxx; });
    forms.registerForm("xxpdtxxx", [] { return new frm_xxxpd1xxx; });
    registry.addTyped("brr_xxx", [] { brr_xxx(); });
    // The about box and the logo screen.
    forms.registerForm(kAboutForm, [] { return new frm_xxabtkwl; });
    registry.addTyped(kAboutForm, [] { xxabtkwl(); });
    forms.registerForm(kLogoForm, [] { return new frm_xxlogxxx; });
    // The base forms of the edition's screens, by class name; the screens
    // derive from them.
    forms.registerForm("frm_log", [] { return new frm_log; });
    forms.registerForm("frm_scr", [] { return new frm_scr; });
    forms.registerForm("frm_bto", [] { return new frm_bto; });
    forms.registerForm("frm_min", [] { return new frm_min; });
    forms.registerForm("frm_cln", [] { return new frm_cln; });
    forms.registerForm("frm_hdr", [] { return new frm_hdr; });
    forms.registerForm("frm_drp", [] { return new frm_drp; });
    forms.registerForm("frm_drp_xxheader_dbf", [] { return new frm_drp_xxheader_dbf; });
    // The two toolbars, made for whoever hosts them.
    registry.addTyped("tbr_exit", [] { return rt::objectValue(new tbr_exit); });
    registry.addTyped("tbr_itt_jpg", [] { return rt::objectValue(new tbr_itt_jpg); });
    // The toolbars a form of the second library hosts by class name.
    xxbase::registerToolbarClasses();
}

} // namespace kw::classes
