#include "tools/run/run_stored_code.h"

#include "core/startup/startup.h"
#include "core/startup/startup_runtime.h"
#include "editions/program_register.h"
#include "runtime/os/paths.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "tools/run/console_ui.h"
#include "tools/run/run_options.h"
#include "tools/run/run_vendor.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace kw::tools {

namespace {

constexpr int kRanToItsEnd = 0;
constexpr int kErrorReachedTheTop = 1;
constexpr int kBadCommandLine = 2;

void say(const std::string& utf8) { std::fprintf(stderr, "kwanta-data run: %s\n", utf8.c_str()); }

// `?` starts a new line, `??` goes on in it: a line is ended only when the
// next one begins, or at the end of the run.
class ConsoleOutput {
public:
    void write(bool newLine, const std::string& text)
    {
        if (newLine && open_)
            std::fputc('\n', stdout);
        const std::string utf8 = rt::cp1252ToUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        std::fflush(stdout);
        open_ = true;
    }
    void finish()
    {
        if (open_)
            std::fputc('\n', stdout);
        open_ = false;
        std::fflush(stdout);
    }
    // Before a line of standard error: when both streams go to one place
    // (a terminal, one log file) the open line ends, so the two never share
    // a line; apart, the output stays exactly what the text printed.
    void beforeOtherLine()
    {
        if (open_ && sharedWithErrors_)
            finish();
    }

private:
    static bool sameDestination()
    {
        struct stat out {
        }, err{};
        return ::fstat(STDOUT_FILENO, &out) == 0 && ::fstat(STDERR_FILENO, &err) == 0 && out.st_dev == err.st_dev &&
               out.st_ino == err.st_ino;
    }

    bool open_ = false;
    bool sharedWithErrors_ = sameDestination();
};

// Forms need the screen, which a run does not have.
class RefusedForms final : public rt::FormLauncher {
public:
    rt::Value doForm(const std::string& name, rt::DoFormOptions) override
    {
        rt::throwNotAvailable("The form " + name + " (a run of kwanta-data shows no screens)");
    }
};

// Where an error stood when no handler of the program took it: the routines
// that were running, innermost first.
struct ErrorPlace {
    std::vector<rt::CallStack::Entry> callers;
};

void reportError(const rt::ErrorInfo& e, const ErrorPlace& place)
{
    say("error " + std::to_string(e.number) + ": " + rt::cp1252ToUtf8(e.message));
    if (!e.routine.empty()) {
        std::string where = "  in " + e.routine;
        if (e.line > 0)
            where += " line " + std::to_string(e.line);
        if (!e.source.empty())
            where += ": " + rt::cp1252ToUtf8(e.source);
        std::fprintf(stderr, "%s\n", where.c_str());
    }
    for (const rt::CallStack::Entry& c : place.callers) {
        if (c.routine == e.routine && c.line == e.line)
            continue;
        std::fprintf(stderr, "  called from %s line %d\n", c.routine.c_str(), c.line);
    }
}

bool readProgram(const std::string& file, std::string& text)
{
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    if (!QFileInfo(QString::fromStdString(file)).isFile())
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The text as the language keeps it (Windows-1252): UTF-8, as texts are
// written today, is converted; anything else is taken as it is, as a text
// copied out of a table already is Windows-1252.
std::string programText(std::string bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? bytes : rt::fromQString(text);
}

std::string programName(const std::string& file)
{
    if (file == "-")
        return "STDIN";
    const std::string base = QFileInfo(QString::fromStdString(file)).completeBaseName().toStdString();
    return base.empty() ? std::string("STDIN") : base;
}

// The installation: a folder that holds the vendor table.
std::string installationFolder(const RunOptions& o)
{
    const QString folder = QString::fromStdString(o.home);
    if (!QFileInfo(folder).isDir())
        throw rt::RuntimeError(rt::err::FileNotFound, "The installation folder " + o.home + " does not exist.");
    return QFileInfo(folder).absoluteFilePath().toStdString();
}

// The run itself, once the command line is good and the runtime is made.
int runInstalled(const RunOptions& o, const std::string& text, ConsoleUi& console, RefusedForms& noForms)
{
    core::ProgramRuntime& program = core::installProgramRuntime();
    editions::registerProgram(program.registry, program.forms);
    program.registry.setFormRunner(&noForms);
    core::setUtilityFormRunner(&noForms);
    ConsoleOutput output;
    program.interpreter.setOutput([&output](bool newLine, const std::string& t) { output.write(newLine, t); });
    console.setBeforeLine([&output] { output.beforeOtherLine(); });
    struct Unhook {
        ConsoleUi& console;
        ~Unhook() { console.setBeforeLine({}); }
    } unhook{console};

    ErrorPlace place;
    try {
        if (!rt::resolveExisting("CONTROL\\xxvendor.dbf"))
            throw rt::RuntimeError(rt::err::FileNotFound,
                                   "The folder " + rt::programFolder() +
                                       " holds no installation (CONTROL\\xxvendor.dbf is missing).");
        if (!o.vendor.empty())
            nameRunVendor(o.vendor);
        if (!core::setUpWithoutDesktop(o.vendor.empty()))
            return kErrorReachedTheTop;
        // Where an error stood is kept for the report; then the program's
        // handler has it. Without one (developer mode) the error ends the
        // run.
        rt::Interpreter& in = program.interpreter;
        const std::string programHandler = in.errorCommand();
        in.setErrorHandler([&in, &place, programHandler](const rt::ErrorInfo&) -> rt::ErrorAnswer {
            place.callers.clear();
            for (int level = in.callStack().depth(); level >= 1; --level)
                place.callers.push_back({in.callStack().routineAt(level), in.callStack().lineAt(level)});
            if (!programHandler.empty()) {
                in.runLines(programHandler);
                return rt::ErrorAnswer::Continue;
            }
            throw rt::RuntimeError(in.lastError().number, in.lastError().message,
                                   rt::ErrorContext{in.lastError().routine, in.lastError().line,
                                                    in.lastError().workArea, in.lastError().source});
        });
        console.setAnswers({o.answers.begin(), o.answers.end()});
        std::vector<rt::Value> none;
        in.runProgram(programText(text), none, programName(o.file));
        output.finish();
    } catch (const rt::RunEnded& ended) {
        output.finish();
        if (ended.byErrorHandler()) {
            reportError(program.interpreter.lastError(), place);
            return kErrorReachedTheTop;
        }
    } catch (const rt::RuntimeError& e) {
        output.finish();
        reportError(rt::errorInfoOf(e), place);
        return kErrorReachedTheTop;
    } catch (const AnswerMismatch&) {
        output.finish();
        throw;
    }
    if (console.answersLeft() > 0)
        say(std::to_string(console.answersLeft()) + " of the answers were not used: fewer boxes were shown.");
    return kRanToItsEnd;
}

} // namespace

int runStoredCode(int& argc, char** argv, const std::vector<std::string>& args)
{
    RunOptions o;
    std::string text;
    try {
        o = parseRunOptions(args);
        if (o.home.empty())
            o.home = qEnvironmentVariable("KWANTA_HOME").toStdString();
        if (o.home.empty())
            throw UsageError("name the installation with --home FOLDER or the environment value KWANTA_HOME");
        if (!readProgram(o.file, text))
            throw UsageError("cannot read the program text " + o.file);
    } catch (const UsageError& e) {
        say(e.what());
        std::fprintf(stderr, "usage: %s\n", kRunUsage);
        return kBadCommandLine;
    }

    // Screens are never shown; the platform is there for whatever builds widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rt::Runtime runtime;
    runtime.install();
    auto ui = std::make_unique<ConsoleUi>(stderr);
    ConsoleUi& console = *ui;
    rt::setUi(std::move(ui));

    int code = kErrorReachedTheTop;
    RefusedForms noForms;
    try {
        rt::setProgramFolder(installationFolder(o));
        code = runInstalled(o, text, console, noForms);
    } catch (const rt::RuntimeError& e) {
        reportError(rt::errorInfoOf(e), {});
    } catch (const AnswerMismatch& e) {
        say(e.what());
        code = kBadCommandLine;
    }
    core::removeProgramRuntime();
    rt::setUi(nullptr);
    return code;
}

} // namespace kw::tools
