/*
 * Turns a run-time error into one of three results: the failing step runs again, the run goes on,
 * or the error is logged and the run ends by throwing rt::RunEnded. xxerrors asks the edition's
 * hook first, then knownCase, and ends in logAndEnd when neither settles the matter. handleUiError
 * and runHandled bring in errors from event loop actions and from C++ steps. They share one
 * HandlerState, which detects an error inside the handler and makes errors after the decision to
 * end cancel. installErrorHandler comes before all this, as it sets the error command and clears
 * that state.
 */
#include "core/errors/error_handler.h"

#include "core/errors/error_log.h"
#include "core/messages/messages.h"
#include "core/startup/edition_programs.h"
#include "core/startup/loop_state.h"
#include "core/startup/comm_routines.h"
#include "core/startup/services_setup.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "runtime/os/files.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_case.h"

#include <QApplication>

#include <filesystem>

namespace kw::core {

using rt::Value;

namespace {

constexpr int kStopBox = 16;
constexpr int kRetryAnswer = 4;

// The handler's state for the run.
struct HandlerState {
    bool handling = false; // xxerrors is at work
    bool ending = false;   // it decided to end: further errors cancel
    // Stays set after the run has unwound, for runEndedByErrorHandler; installErrorHandler clears
    // it.
    bool endedRun = false;
};

HandlerState& state() { return rt::Runtime::current().service<HandlerState>(); }

// What a known case asks for.
enum class Outcome { Retry, Return, LogAndEnd, LogAndEndQuietly };

// Strips blanks only, not tabs; text made of blanks gives an empty string.
std::string trimmedText(std::string s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Has to run before the edition's hook is asked, so that the globals describe this error and not
// an earlier one.
void setHandlerValues(const rt::ErrorInfo& e)
{
    setPublic("xmessage", Value::character(e.message));
    setPublic("xerror", Value::numeric(e.number, 0));
    setPublic("xprogram", Value::character(e.routine));
    setPublic("xlineno", Value::numeric(e.line, 0));
    setPublic("xselect", Value::numeric(e.workArea, 0));
    setPublic("xlinecode", Value::character(e.source));
}

// The edition's answer. Only once the active vendor is known: a vendor
// code guessed from the folder name would pick the program to run.
int askEdition()
{
    // The area must hold the table under the alias VEN and stand on a row. Otherwise the answer is
    // 0 and the known cases decide.
    const rt::WorkArea* ven = rt::workAreas().find(kVendorArea);
    if (!ven || ven->alias() != "VEN" || ven->eof())
        return 0;
    const std::string v_id = vendorText("v_id");
    if (v_id.empty())
        return 0;
    return askErrorHook(v_id, false);
}

// The folder (with its trailing backslash) and base name of a work area's
// table, from the dictionary.
bool tableOf(int workArea, std::string& folder, std::string& db)
{
    // When the dictionary has no row for the area, both outputs stay as they were and the answer
    // is false.
    DictionaryRow row;
    if (!dictionaryRow(workArea, row))
        return false;
    folder = xxdbpath(row.dl, "");
    db = row.db;
    return true;
}

// Error 114: the index file of the table being opened goes; the open is
// repeated only when there was one to erase (else it would fail the same way).
Outcome eraseStaleIndex(int workArea)
{
    std::string folder, db;
    if (!tableOf(workArea, folder, db))
        return Outcome::LogAndEnd;
    const auto table = rt::resolveExisting(folder + db + ".dbf");
    if (!table)
        return Outcome::LogAndEnd;
    const std::string cdx = rt::structuralIndexPath(*table);
    std::error_code ec;
    // With an error code, remove answers false both when there was no file and when it could not
    // be erased. In either case a repeated open would meet the same index state, so the error is
    // logged.
    if (!std::filesystem::remove(cdx, ec))
        return Outcome::LogAndEnd;
    // The remembered folder listing may still name the erased index, so it is dropped before the
    // open is repeated.
    rt::forgetFolderListing(std::filesystem::path(cdx).parent_path().string());
    return Outcome::Retry;
}

// Errors 1, 15 and 1104 on the working line table: the spare copy in
// recover\ takes its place. The damaged files are kept aside and the
// representative is told that the lines not yet saved are gone.
Outcome restoreWorkingLines()
{
    // The table is closed before its files are moved aside and replaced below.
    rt::workAreas().close(kWorkingLinesArea);
    std::string folder, db;
    if (!tableOf(kWorkingLinesArea, folder, db))
        return Outcome::LogAndEnd;
    const std::string spare = "recover\\" + db;
    if (!rt::fileExists(spare + ".dbf") || !rt::fileExists(spare + ".cdx"))
        return Outcome::LogAndEnd;
    // All current files are moved aside before the first copy, so an old memo file cannot end up
    // beside a spare table that came without one.
    for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
        const std::string current = folder + db + ext;
        if (rt::fileExists(current))
            rt::moveFile(current, folder + db + "_bad" + ext);
    }
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        if (rt::fileExists(spare + ext))
            rt::copyFile(spare + ext, folder + db + ext);
    // A spare copy that cannot be read either would only fail again.
    try {
        // Opened only as a test and closed again at once; the real open is the statement that runs
        // again after Retry.
        rt::TableFile::open(*rt::resolveExisting(folder + db + ".dbf"), rt::OpenMode::Shared, true)->close();
    } catch (const rt::RuntimeError&) {
        return Outcome::LogAndEnd;
    }
    messbox("_KWA0LINES");
    return Outcome::Retry;
}

// Apart from the printer case, each case holds only for a certain routine, work area or both,
// because the same number elsewhere is an unexpected error. A case that does not apply breaks out
// of the switch and ends in LogAndEnd.
Outcome knownCase(const rt::ErrorInfo& e)
{
    const std::string routine = rt::upperAscii(trimmedText(e.routine));
    const bool opening = routine == "XXOPEN";
    switch (e.number) {
    case rt::err::StructuralIndexMissing:
        if (!opening)
            break;
        // gcxselect exists only while this message is shown; it holds the number of the work area
        // whose index is missing.
        setPublic("gcxselect", Value::numeric(e.workArea, 0));
        messbox("_0230IPP6S");
        programRuntime().globals.release("gcxselect");
        // The representative has just seen a message about this, so the error is logged without a
        // second box.
        return Outcome::LogAndEndQuietly;
    case rt::err::IndexMismatch:
        if (opening)
            return eraseStaleIndex(e.workArea);
        break;
    case rt::err::VariableNotFound:
        if (routine == "XXKEYTAG")
            return Outcome::Return;
        break;
    case rt::err::TagNotFound:
        if (routine == "ITEMTMAKEB" && e.workArea == kWorkingLinesArea)
            return Outcome::Return;
        break;
    case rt::err::FileNotFound:
    case rt::err::NotATable:
    case rt::err::ReadError:
        if (opening && e.workArea == kWorkingLinesArea)
            return restoreWorkingLines();
        break;
    case rt::err::PrinterNotReady: messbox("_0230KG8WX"); return Outcome::Return;
    case rt::err::IoFailure:
        if (!opening || e.workArea != kIoRetryArea)
            break;
        // concan carries the answer out of the handler: 1 when the open is run again, 2 when the
        // failed open is passed over.
        if (messbox("_0230KN680") == kRetryAnswer) {
            setPublic("concan", Value::integer(1));
            return Outcome::Retry;
        }
        setPublic("concan", Value::integer(2));
        return Outcome::Return;
    default: break;
    }
    return Outcome::LogAndEnd;
}

// For these numbers logAndEnd calls backup_stp before the run ends. Index errors are not among
// them.
bool isDataError(int number)
{
    return number == rt::err::NotATable || number == rt::err::MemoFileInvalid || number == rt::err::NoTableOpen ||
           number == rt::err::ReadError;
}

std::string whole(int n) { return std::to_string(n); }

// A message without text still gives a closing line, its title.
std::string closingText()
{
    const Message m = get_messag("_0230KVPUL");
    return !m.text.empty() ? m.text : m.title;
}

std::string boxText(const rt::ErrorInfo& e, const std::string& closing)
{
    return whole(e.number) + ":" + trimmedText(e.routine) + ":" + whole(e.line) + ":" + whole(e.workArea) + "\r" +
           trimmedText(e.message) + "\r" + trimmedText(e.source) + "\r\r" + closing;
}

// Without a user interface the text is dropped and the run ends the same way.
void showBox(const std::string& text)
{
    if (rt::hasUi())
        rt::ui().messageBox(text, kStopBox, "Kwanta Program Error");
}

void releaseForms()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<rt::Form*>(w))
            f->Release();
    // The form in go_scr need not be a top-level widget, so the loop above may not have met it.
    if (auto* screen = qobject_cast<rt::Form*>(rt::toQObject(globalValue("go_scr"))))
        screen->Release();
}

// Ends the program: from here every error cancels at once.
[[noreturn]] void endProgram()
{
    HandlerState& st = state();
    // The flags and the cancelling handler are set before anything is torn down. Releasing forms
    // and closing tables can raise errors of their own, and those must cancel instead of starting
    // the handler again.
    st.ending = true;
    st.endedRun = true;
    rt::Interpreter& in = programRuntime().interpreter;
    in.setErrorHandler([](const rt::ErrorInfo&) { return rt::ErrorAnswer::Cancel; });
    try {
        rt::eraseFile("c:\\kwd_stat.ini");
    } catch (const rt::RuntimeError&) {
        // No drive C: for this installation: nothing to erase.
    }
    setShutdownHandler(false);
    setPublic("do_vendor", Value::logical(false));
    releaseForms();
    endEventLoop();
    const std::string v_id = vendorText("v_id");
    // When a program named ddeme plus the vendor code exists, the tables are flushed and closed
    // here and the run ends with Quit; in other cases it ends with Cancel.
    if (!v_id.empty() && hasProgram("ddeme" + v_id)) {
        try {
            for (int area : rt::workAreas().openAreas())
                rt::workAreas().at(area).flush();
            rt::workAreas().closeAll();
        } catch (const rt::RuntimeError&) {
            // The process ends all the same.
        }
        throw rt::RunEnded(rt::RunEnded::Reason::Quit);
    }
    throw rt::RunEnded(rt::RunEnded::Reason::Cancel);
}

// An error while the handler worked: written where a plain file can take
// it, shown with what is known, and the end.
[[noreturn]] void endAfterHandlerFault(const rt::ErrorInfo& e, const std::string& fault)
{
    // Each step below has its own try, so that a failure in one still lets the next run. Without a
    // clock the stamp stays empty, and without the message text the box closes with "Kwanta".
    std::string stamp;
    try {
        stamp = std::to_string(todayJulian()) + " " + timeNowText();
    } catch (...) {
    }
    try {
        rt::appendToFile(kErrorFallbackLog, stamp + " " + boxText(e, "") + " | while handling: " + fault + "\r\n");
    } catch (const rt::RuntimeError&) {
        // Nowhere to write: the box is all that is left.
    }
    std::string closing = "Kwanta";
    try {
        closing = closingText();
    } catch (const rt::RuntimeError&) {
    }
    try {
        showBox(boxText(e, "The error could not be logged: " + fault + "\r\r" + closing));
    } catch (const rt::RuntimeError&) {
    }
    endProgram();
}

[[noreturn]] void logAndEnd(const rt::ErrorInfo& e, bool withBox)
{
    ErrorLogRow row;
    row.message = e.message;
    row.number = e.number;
    row.routine = e.routine;
    row.line = e.line;
    row.workArea = e.workArea;
    row.source = e.source;
    row.callStack = callStackText(programRuntime().interpreter.callStack().depth());
    // The row is written before the box appears, so it does not depend on the box being answered.
    // A run-time error from this call is caught in xxerrors, which goes on to
    // endAfterHandlerFault.
    appendErrorLog(row);
    const int32_t today = todayJulian();
    setPublic("xdate", Value::date(today));
    setPublic("xjulian", Value::character(std::to_string(today)));
    setPublic("xtime", Value::character(timeNowText()));
    if (isDataError(e.number))
        backup_stp();
    if (withBox)
        showBox(boxText(e, closingText()));
    endProgram();
}

// Does nothing when the interpreter is not handling an error, as after a direct call of xxerrors:
// there is no failed statement to run again.
void retry()
{
    rt::Interpreter& in = programRuntime().interpreter;
    if (in.handlingError())
        in.requestRetry();
}

// Ends the run after CANCEL or QUIT reached the event loop.
void endRunFromUi()
{
    // After endProgram the shutdown handler is already off and the forms are released, so only the
    // event loop is left to end.
    if (!state().ending) {
        setShutdownHandler(false);
        setPublic("do_vendor", Value::logical(false));
        if (auto* screen = qobject_cast<rt::Form*>(rt::toQObject(globalValue("go_scr"))))
            screen->Release();
    }
    endEventLoop();
}

void handleUiError(std::exception_ptr error)
{
    // The outer try catches what the handler itself throws. A RunEnded then ends the event loop in
    // order instead of passing through it, and a run-time error that cannot be handled is
    // reported.
    try {
        try {
            std::rethrow_exception(error);
        } catch (rt::RuntimeError& e) {
            if (!hasProgramRuntime())
                throw;
            rt::Interpreter& in = programRuntime().interpreter;
            // Errors from forms that are going away while the program ends are dropped.
            if (state().ending)
                return;
            // An EscalatedError is not offered to the handler again; like an error without an
            // installed handler, it goes to reportError.
            if (!dynamic_cast<rt::EscalatedError*>(&e) && in.hasErrorHandler()) {
                // An action of the event loop has no statement to run again.
                in.offerError(e);
                return;
            }
            reportError(e);
        }
    } catch (const rt::RunEnded&) {
        endRunFromUi();
    } catch (const rt::RuntimeError& e) {
        reportError(e);
    }
}

} // namespace

void xxerrors(const rt::ErrorInfo& error)
{
    HandlerState& st = state();
    if (st.ending)
        throw rt::RunEnded(rt::RunEnded::Reason::Cancel);
    // This must be tested before the flag is set below, since a set flag means that the error
    // arose inside the handler.
    if (st.handling)
        endAfterHandlerFault(error, "a second error while the first was handled");
    st.handling = true;
    // Clears the flag on every way out, exceptions included. Were it left set, the next ordinary
    // error would count as one inside the handler and end the program.
    struct Done {
        HandlerState& st;
        ~Done() { st.handling = false; }
    } done{st};

    Outcome outcome = Outcome::LogAndEnd;
    try {
        setHandlerValues(error);
        const int answer = askEdition();
        // Only 1 and 2 settle the error; with another answer the known cases are tried.
        if (answer == 1) {
            retry();
            return;
        }
        if (answer == 2)
            return;
        outcome = knownCase(error);
        switch (outcome) {
        case Outcome::Retry: retry(); return;
        case Outcome::Return: return;
        case Outcome::LogAndEnd:
        // logAndEnd does not return, so nothing has to follow it in the switch.
        case Outcome::LogAndEndQuietly: logAndEnd(error, outcome == Outcome::LogAndEnd);
        }
    } catch (const rt::RuntimeError& inner) {
        // Errors from the hook, a repair, a message or the log write arrive here. Both the first
        // error and the text of the inner one are passed on.
        endAfterHandlerFault(error, inner.what());
    }
}

int askEditionAbout(const rt::ErrorInfo& error)
{
    setHandlerValues(error);
    const int answer = askEdition();
    // Other values from the hook become 0, so callers meet only 0, 1 and 2.
    return answer == 1 || answer == 2 ? answer : 0;
}

void installErrorHandler()
{
    programRuntime().interpreter.setErrorCommand(
        "DO xxerrors WITH MESSAGE(), ERROR(), PROGRAM(), LINENO(), SELECT(), MESSAGE(1)");
    // Flags left from an earlier run would make each new error cancel at once.
    state() = HandlerState{};
    rt::setUiErrorHandler(handleUiError);
}

// A retry runs the whole step from its start, so the step must bear being repeated. With an answer
// other than retry this returns normally, and the caller cannot tell a passed-over step from a
// finished one.
void runHandled(const std::function<void()>& step)
{
    for (;;) {
        try {
            step();
            return;
        } catch (rt::RuntimeError& e) {
            if (!hasProgramRuntime())
                throw;
            const auto answer = programRuntime().interpreter.offerError(e);
            if (!answer)
                throw;
            if (*answer != rt::ErrorAnswer::Retry)
                return;
        }
    }
}

bool runEndedByErrorHandler() { return state().endedRun; }

} // namespace kw::core
