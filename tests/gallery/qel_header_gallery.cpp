// The QEL order header, drop-ship and discounts forms on the demo
// installation: an unsent order of ALPHA SPORTS with a drop-ship address,
// a head-office contact, a sales program and an attached product list, and
// a working line with an early-booking discount.
#include "core/errors/error_log.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "editions/qel/discounts_form/frm_dcnqel.h"
#include "editions/qel/drop_ship_form/frm_xxdrpqel.h"
#include "editions/qel/header_form/frm_hdrqel.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/value/date.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Shows three forms for one order: its header, its drop-ship address and its discounts.
// HeaderProgram installs the demo, fixes the clock, registers the program and fills the order's
// global variables and one working line. Each build step stores a new HeaderProgram in program and
// only then constructs its form, which opened() creates, refreshes and shows. The clean-up step
// drops the program after the form is gone, and the destructor restores the folder and settings it
// saved.
struct HeaderProgram {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    HeaderProgram()
    {
        installDemo(dir.path());
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        // Turns on four-digit years for dates turned into text. The setting is shared, and the
        // destructor writes the saved copy back.
        kw::rt::settings().century = true;
        // The clock takes milliseconds, so the Julian day number of 6 March 2026 is multiplied by
        // the milliseconds in a day, giving midnight at the start of that day. With the date
        // fixed, a picture does not change with the day the test runs.
        kw::rt::setClockForTests(static_cast<int64_t>(kw::rt::julianFromYmd(2026, 3, 6)) * kw::rt::kMsPerDay);
        kw::core::ProgramRuntime& runtime = kw::core::installProgramRuntime();
        kw::editions::registerProgram(runtime.registry, runtime.forms);
        kw::core::xxopen(1);
        // The header, drop-ship and customer areas go through public123 before the order's own
        // values are set, so the values written below are the ones that last.
        for (int area : {kw::core::kHeaderArea, kw::core::kDropShipArea, kw::core::kCustomerArea})
            kw::core::public123(area, 1, false);
        const std::pair<const char*, const char*> texts[] = {
            {"nxname", "ALPHA SPORTS"},     {"oxnumber", "QEL-10042"},     {"oxotpcode", "FU"},
            {"oxordtyp", "FU"},             {"oxrefnum", "SPRING LINE"},   {"oxponum", "PO 5512"},
            {"oxshipvia", "UPS"},           {"oxspid", "SPR"},             {"oxsplevel", "GOLD"},
            {"oxspddesc", "5% EARLY BOOKING"}, {"oxsptdesc", "NET 60"},    {"oxvln_name", "SPRING TOPS"},
            {"oxsub_name", "SPRING TOPS"},  {"oxsub_note", "CALL BEFORE SHIPPING"}, {"oxsub_po", "PO 6001"},
            {"odname", "DOCK WAREHOUSE"},   {"odstreet1", "400 DOCK STREET"}, {"odcity", "PORTLAND"},
            {"odstate", "OR"},              {"odzipcode", "97201-4411"},   {"odcountry", "US"},
            {"odcontact", "RAY"},           {"odphone", "555-0199"},       {"oxcontact", "ANN LEE"},
            {"oxcontitle", "BUYER"},        {"oxconphone", "555-0100"},    {"orconemail", "ANN@ALPHA.COM"}};
        // Each pair becomes one character variable. A new text field needs just another pair in
        // the table, while dates and logical values are set one by one below because their types
        // differ.
        for (const auto& [name, v] : texts)
            kw::core::setGlobal(name, Value::character(v));
        // Takes month and day and supplies the year 2026, so day(4, 17) is 17 April 2026. The four
        // dates set with it all fall after the clock's 6 March, from 9 March to 17 April.
        const auto day = [](int m, int d) { return Value::date(kw::rt::julianFromYmd(2026, m, d)); };
        kw::core::setGlobal("o_notsent", Value::logical(true));
        kw::core::setGlobal("oxsdate", day(3, 9));
        kw::core::setGlobal("oxcdate", day(4, 17));
        kw::core::setGlobal("oxshipby", day(3, 20));
        kw::core::setGlobal("oxsub_sdat", day(3, 16));
        kw::core::setGlobal("oxbulk", Value::logical(true));
        kw::core::setPublic("new", Value::logical(false));
        kw::core::setPublic("orecno", Value::numeric(0, 0));
        kw::core::callProcedure("makearray", {Value::character("_3ET0P3N4T")});

        // One working line with its discount.
        kw::core::xxopen(kw::core::kWorkingLinesArea);
        // The new blank record is the one both replace() calls fill. The second argument of
        // numeric() is the number of decimals, so DTL_DPCNT is 5 with two decimals, not 5.2, in
        // line with the discount code EB5.
        kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
        itt.appendBlank();
        itt.replace("DTL_DCODE", Value::character("EB5"));
        itt.replace("DTL_DPCNT", Value::numeric(5, 2));
    }
    ~HeaderProgram()
    {
        // The runtime is removed while the folder, settings and UI it was installed with are still
        // set. The temporary folder is deleted last, as dir is the first member and members are
        // destroyed in reverse order.
        kw::core::removeProgramRuntime();
        kw::rt::setClockForTests(0);
        kw::rt::settings() = savedSettings;
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Owned at file scope because the build step returns just the widget. It has to be reset before
// another screen builds: the old destructor would otherwise run after the new constructor and
// remove the new runtime.
std::shared_ptr<HeaderProgram> program;

// Takes the arguments by value, so callers can write a braced list and create() still gets a named
// vector. Refresh() comes before show(), so the form first appears with its values filled in. The
// caller owns the returned form.
QWidget* opened(kw::rt::Form* form, std::vector<Value> args)
{
    form->create(args);
    form->Refresh();
    form->show();
    QApplication::setActiveWindow(form);
    return form;
}

} // namespace

KW_GALLERY_SCREEN(xxhdrqel)
{
    return GalleryScreen{"xxhdrqel",
                         [] {
                             program = std::make_shared<HeaderProgram>();
                             // The form is constructed as the argument of opened(), which makes
                             // the order of these two statements matter: the runtime and the
                             // order's variables must exist by then.
                             return opened(new kw::editions::qel::frm_hdrqel, {Value::character("s")});
                         },
                         {"txtOxnumber", "txtOxodate", "Cnt_oxOrdType", "txtRef", "txtOxponum", "chkO_model",
                          "chkBulk", "chkQuickRes", "txtSpLevel", "txtspDDesc", "txtSpTDesc", "txtLastUsedDesc",
                          "txtLastUsedLevel", "txtOxName", "txt_List_Notes", "edtDropShip", "edtContact",
                          "cntShipVia", "cntPrograms", "Cnt_Pick_A_List", "cnt_oxSDate", "cnt_oxCDate", "cntShipBy",
                          "cntPromise", "Cmd_src_save", "Cmd_src_refresh", "Cmd_src_cancel", "Cmd_base1", "cmdMatrix",
                          "Cmd_base3", "cmdDropShip", "cmdContact", "cmd_sdate", "cmd_ponum"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxdrpqel)
{
    // The empty braces given for the size make an invalid QSize, so the gallery test checks the
    // controls of this form but not its size.
    return GalleryScreen{"xxdrpqel",
                         [] {
                             program = std::make_shared<HeaderProgram>();
                             return opened(new kw::editions::qel::frm_xxdrpqel, {});
                         },
                         {"txtOdname", "txtOdstreet1", "txtOdStreet2", "txtOdStreet3", "txtOdcity", "txtOdState",
                          "txtOdZipCode", "cntCountry", "txtOdContact", "txtOdPhone", "txtOdFax", "txtOdEMail",
                          "chkOdNotPrev", "chkOdAddShip", "cntPrevious", "Cmd_src_save1", "Cmd_oc_cancel1",
                          "cmdClearAddress"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxdcnqel)
{
    return GalleryScreen{"xxdcnqel",
                         [] {
                             // A full installation is made again for this form, so changes another
                             // screen made to its order or tables do not reach it.
                             program = std::make_shared<HeaderProgram>();
                             return opened(new kw::editions::qel::frmDcnQel, {});
                         },
                         {"cntDiscounts", "cmd_src_save", "cmd_src_refresh", "cmd_src_cancel"},
                         {},
                         [] { program.reset(); }};
}

} // namespace kw::test
