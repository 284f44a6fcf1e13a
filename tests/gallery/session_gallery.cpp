// The send/receive session form during a transfer (a few steps logged: done,
// running and failed ones), the host-address prompt, the dial-up call dialog
// and its settings form, over the demo installation.
#include "comm/dialup/frm_xxcomlcs.h"
#include "comm/dialup/frm_xxcomset.h"
#include "comm/outbox/frm_xxexport.h"
#include "comm/session/frm_gipxxx.h"
#include "comm/session/frm_xxftp.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_system.h"
#include "gallery/gallery_program.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "support/screen_gallery.h"

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Builds five screens of the session, dial-up and export forms, each over a SessionProgram made by
// the screen's own build function. The constructor sets the clock, the public variables and the
// files under the data folder, so it has to run before a form is created. The build function then
// returns the form while the shared pointer keeps the program alive behind it. The screen's last
// function resets that pointer, which ends the program once the screen is finished with.
struct SessionProgram : GalleryProgram {
    // The third clock argument is the time of day in milliseconds: 17 hours and 4 minutes are
    // 61,440 seconds, so 61,440,000 is passed.
    SessionProgram() : GalleryProgram(GalleryStart{.clockMs = galleryClock(2026, 12, 21, (17 * 3600 + 4 * 60) * 1000)})
    {
        kw::core::setPublic("avc_path", Value::character(kw::core::vc_id_path()));
        kw::core::setPublic("vrepcpu", Value::character("ABC"));
        kw::rt::writeWholeFile("data\\QEL\\YYFTPDIR.INI", "ftp.kwanta-hq.example.com\r\n1\r\n");
        kw::rt::writeWholeFile("data\\QEL\\outbox\\ABC6L01.009", "order headers");
        kw::rt::writeWholeFile("data\\QEL\\outbox\\ABC6L01.011", "order lines");
        kw::rt::writeWholeFile("kwdial", "#!/bin/sh\n");
        // The path is taken after the file has been written and goes into the settings file below
        // in full, not as the relative name.
        const std::string terminal = kw::rt::platformFromNative(kw::rt::resolveForCreate("kwdial"));
        // The settings file holds one value a line and is read by position. Nine lines are written
        // and the eighth is blank; leaving the blank out would move the terminal path up to line
        // eight.
        kw::rt::writeTextLines("data\\QEL\\yycomset.ini",
                               {"1-800-555-0100", "*70", "T", "9", "30", "7", "5", "", terminal});
        kw::core::setPublic("call_hq", Value::logical(false));
        kw::core::setPublic("yycfile", Value::character("data\\QEL\\yycomset.ini"));
        // Matches the two outbox files written above. The count is set by hand, so another file
        // there needs a change here and in the argument of the export screen.
        kw::core::setPublic("noobox", Value::numeric(2, 0));
    }
};

// Holds one program at a time. Assigning a new one constructs it before the old one is destroyed,
// so a build should follow the reset of the previous screen.
std::shared_ptr<SessionProgram> sessionProgram;

} // namespace

KW_GALLERY_SCREEN(xxftpxxx)
{
    return GalleryScreen{
        "xxftpxxx",
        [] {
            sessionProgram = std::make_shared<SessionProgram>();
            auto* form = new kw::comm::frm_xxftp(false);
            shownForm(form, {Value::logical(true)});
            struct Step {
                const char* event;
                const char* file;
                const char* status;
                int state;
            };
            // The four steps cover the three states: 1 for done, -1 for failed and 0 for still
            // running. Only a negative state brings a reply text, so just the refused file gets
            // the 550 line.
            for (const Step& s :
                 {Step{"Connecting to host", "", "Connected", 1}, Step{"Sending", "ABC6L01.009", "Sent", 1},
                  Step{"Sending", "ABC6L01.011", "Refused", -1}, Step{"Receiving", "PRICES.DBF", "Receiving", 0}})
                form->LogEvent(form->IdString(), s.event, s.file, s.status, s.state,
                               s.state < 0 ? "550 Permission denied" : "");
            // The size is set before progress is reported, so the pair describes one transfer:
            // 12000 of 48000 is a quarter.
            form->setProperty("nfilesize", 48000.0);
            form->Progress(12000, 4);
            return static_cast<QWidget*>(form);
        },
        {"frm_xxftp", "Grid1", "cmd_Launch", "cmd_Cancel", "cmd_KWHostRootDir", "txt_gcKWHostRootDir", "Text1", "Text2",
         "Text3", "Label1", "Label2", "Label3", "Container1", "oftp", "odzocx", "oduzocx", "ocrypto"},
        {},
        [] { sessionProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxgipxxx)
{
    return GalleryScreen{"xxgipxxx",
                         [] {
                             sessionProgram = std::make_shared<SessionProgram>();
                             return shownForm(new kw::comm::Frm_gipxxx, {Value::logical(false), Value::logical(false)});
                         },
                         {"Frm_gipxxx", "txt_ipaddress", "cmd_oc_ok", "cmd_oc_cancel"},
                         {},
                         [] { sessionProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxexport)
{
    return GalleryScreen{
        "xxexport",
        [] {
            sessionProgram = std::make_shared<SessionProgram>();
            kw::core::xxopen(8);
            kw::rt::WorkArea& cst = kw::rt::workAreas().at(8);
            for (const char* id : {"_ABCAAAAC1", "_ABCAAAAC2"}) {
                cst.appendBlank();
                cst.replace("N_ID", Value::character(id));
                cst.replace("N_NOTSENT", Value::logical(true));
            }
            // Both rows are written out before the form is made, so it opens over finished
            // records.
            cst.flush();
            return shownForm(new kw::comm::Frm_xxexport, {Value::numeric(2, 0)});
        },
        {"xxexport", "lblHeadsUp", "edtHeadsUp", "lblExportData", "cmdCustomers", "cmdOrders", "cmdClose"},
        {},
        [] { sessionProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxcomlcs)
{
    return GalleryScreen{
        "xxcomlcs",
        [] {
            sessionProgram = std::make_shared<SessionProgram>();
            return shownForm(new kw::comm::frm_xxcomlcs, {Value::logical(false)});
        },
        {"frm_xxcomlcs", "txt_csphonenum", "txt_cspcpxfile", "cmd_launch", "cmd_cancel", "cmd_settings"},
        {},
        [] { sessionProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxcomset)
{
    return GalleryScreen{"xxcomset",
                         [] {
                             sessionProgram = std::make_shared<SessionProgram>();
                             // The settings procedure is called by name, so it needs the program
                             // in place, and it runs before the form is constructed. The call
                             // dialog's screen above makes no such call.
                             kw::core::callProcedure("getcommset");
                             auto* form = new kw::comm::frm_xxcomset;
                             return shownForm(form, {});
                         },
                         {"frm_xxcomset", "txt_csphonenum", "txt_cscallwait", "txt_csdialpfix", "txt_cswaitcnct",
                          "txt_csmaxidial", "txt_cscallpaus", "txt_cspcpxfile", "chk_dcw", "cmd_pcpxfile",
                          "cmd_src_save", "cmd_src_refresh", "cmd_src_cancel"},
                         {},
                         [] { sessionProgram.reset(); }};
}

} // namespace kw::test
