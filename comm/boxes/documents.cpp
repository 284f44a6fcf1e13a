/*
 * Opens a document through the shell and, when no program is associated with it, lets the user
 * pick one to start it with. openBoxDocument runs the whole dialogue and answers whether the form
 * may close; the other functions supply the failure text, clean the chosen program text and start
 * the process. Names needed by a message are made public just before it and released just after.
 */
#include "comm/boxes/documents.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_file.h"
#include "lists/tagging/current_list.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/store/globals.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <QProcess>
#include <QStringList>

namespace kw::comm {

using rt::Value;

namespace {

constexpr int kExclamation = 48;
constexpr int kNo = 7;

void noProgram() { core::messbox("_02F0RZREK"); }

} // namespace

std::string shellFailureText(int code)
{
    switch (code) {
    case 2: return "Bad Association (e.g., invalid URL)";
    case 31: return "No application association.";
    case 29: return "Failure to load application.";
    case 30: return "Application is busy.";
    default: return {};
    }
}

std::string openWithProgram(const std::string& chosen)
{
    std::string s = chosen;
    // The position found in the upper-case copy is used on the original, so the case change must
    // keep the length. From "C:\Apps\Edit.exe" /n with its quotes, the cut drops the closing quote
    // and the switch, and the next step drops the opening quote.
    const size_t exe = rt::upperAscii(s).find(".EXE");
    if (exe != std::string::npos)
        s = s.substr(0, exe + 4);
    if (!s.empty() && s.front() == '"')
        s.erase(0, 1);
    return s;
}

bool startProgramWithDocument(const std::string& program, const std::string& document)
{
    const auto native = rt::resolveExisting(program);
    if (!native)
        return false;
    // The document goes as one list element, so blanks in its path don't split it into several
    // arguments.
    return QProcess::startDetached(QString::fromStdString(*native), QStringList{QString::fromStdString(document)});
}

bool openBoxDocument(const std::string& folder, const std::string& name)
{
    const std::string path = folder + name;
    int code = 0;
    try {
        code = core::shell_exec(path);
    } catch (const rt::RuntimeError& e) {
        rt::ui().messageBox(e.what(), kExclamation, "DOCBOX");
        return false;
    }
    // Codes of 32 and above mean the shell open succeeded.
    if (code >= 32)
        return true;
    if (const std::string text = shellFailureText(code); !text.empty())
        rt::ui().messageBox(text, kExclamation, "DOCBOX");
    // Codes 29 and 30 have shown their box by now and still answer true, as does a code without a
    // text; 2 and 31 go on to the choice of a program.
    if (code != 2 && code != 31)
        return true;
    core::setPublic("gcDocName", Value::character(name));
    const int answer = core::messbox("_02F0R6ELM");
    lists::listGlobals().release("gcDocName");
    if (answer == kNo) {
        noProgram();
        return false;
    }
    const std::optional<std::string> chosen =
        rt::ui().openFileDialog({"Open With...", "Open", "Programs (*.exe):EXE", {}, {}});
    // Cancelling the dialog ends like answering No: the same message, and the form stays open.
    if (!chosen || chosen->empty()) {
        noProgram();
        return false;
    }
    const std::string program = openWithProgram(*chosen);
    if (!rt::fileExists(program)) {
        core::setPublic("gccAppName", Value::character(program));
        core::messbox("_02F0S2WHH");
        lists::listGlobals().release("gccAppName");
        return false;
    }
    // The program gets the resolved path, not the folder and name joined above; if it can't be
    // resolved, the same message appears as for a failed start.
    const auto document = rt::resolveExisting(path);
    if (!document || !startProgramWithDocument(program, *document)) {
        core::setPublic("gccAppName", Value::character(program));
        core::messbox("_02F0S2WHH");
        lists::listGlobals().release("gccAppName");
        return false;
    }
    return true;
}

} // namespace kw::comm
