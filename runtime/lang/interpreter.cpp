/*
 * Runs parsed statements and plain command lines, and routes each error they raise through one
 * handler path. Whole programs are compiled, then run by runRoutine, which pushes an Activation,
 * executes the block and copies parameters back to the call; text lines take runLinesHere, which
 * pushes an empty Activation instead. Statements and lines share handleError, whose answer decides
 * between another attempt and going on, while Cancel and failures inside the handler leave as
 * exceptions. The call stack supplies routine names and lines, and activations_ supplies
 * arguments, return values and the programs searched for procedures. The last functions turn
 * values into source literals.
 */
#include "runtime/lang/interpreter.h"

#include "runtime/lang/command_text.h"
#include "runtime/value/error_helpers.h"
#include "runtime/expr/nodes.h"
#include "runtime/lang/program.h"
#include "runtime/os/files.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"

#include <cmath>
#include <cstdio>

namespace kw::rt {

// Keeps activations_ balanced when a body leaves by an exception: the entry pushed here is popped
// on every way out. Guards must nest strictly, because the destructor removes whatever entry is
// last.
class Interpreter::ActivationGuard {
public:
    ActivationGuard(std::vector<Activation>& stack, Activation a) : stack_(stack) { stack_.push_back(std::move(a)); }
    ~ActivationGuard() { stack_.pop_back(); }
    ActivationGuard(const ActivationGuard&) = delete;
    ActivationGuard& operator=(const ActivationGuard&) = delete;

private:
    std::vector<Activation>& stack_;
};

// ev_ receives the address of settings_, so settings_ has to stay declared before ev_ in the
// class. The registry is pointed at this object's call stack, which the destructor undoes.
Interpreter::Interpreter(Globals& globals, ProcedureRegistry& registry, DataContext* data, LangSettings* settings)
    : globals_(globals), registry_(registry), settings_(settings ? *settings : kw::rt::settings()),
      ev_(globals, data, &settings_)
{
    ev_.setProcedures(this);
    registry_.setCallStack(&stack_);

    // The handler's view while the ON ERROR text runs at the failing
    // routine's depth: PROGRAM() and LINENO() name the place of the error.
    auto atError = [this] { return handling_ && errorDepth_ == stack_.depth(); };
    // Without an argument, or with .F., the answer is the current routine, or the failing one
    // while the handler runs at that depth. A routine called by the handler sits deeper and so
    // sees its own name. Level -1 gives the depth as a number, and other levels name the routine
    // at that level.
    own_["PROGRAM"] = [this, atError](ProcedureCall& c) -> Value {
        if (c.passed() == 0 || (c.arg(0).isLogical() && !c.arg(0).logical())) {
            return Value::character(atError() ? lastError_.routine : stack_.current());
        }
        const int level = static_cast<int>(c.arg(0).number());
        if (level == -1)
            return Value::numeric(stack_.depth(), 0);
        return Value::character(stack_.routineAt(level));
    };
    own_["LINENO"] = [this, atError](ProcedureCall&) -> Value {
        return Value::numeric(atError() ? lastError_.line : stack_.currentLine(), 0);
    };
    own_["ERROR"] = [this](ProcedureCall&) -> Value { return Value::numeric(lastError_.number, 0); };
    // MESSAGE(1) gives the source text of the failing statement; other calls give the message.
    // Both read lastError_, which stays set after the handler has finished.
    own_["MESSAGE"] = [this](ProcedureCall& c) -> Value {
        if (c.passed() > 0 && c.arg(0).isNumber() && c.arg(0).number() == 1)
            return Value::character(lastError_.source);
        return Value::character(lastError_.message);
    };
}

Interpreter::~Interpreter()
{
    // Another interpreter on the same registry may have installed its own stack since, so the
    // pointer is cleared only while it still refers to this one.
    if (registry_.callStack() == &stack_)
        registry_.setCallStack(nullptr);
}

void Interpreter::setWorkAreas(WorkAreas* areas)
{
    areas_ = areas;
    if (areas_) {
        // The link goes both ways: the areas get the variables and this interpreter, and the
        // evaluator gets their data context, so expressions read the same tables the data commands
        // move through.
        areas_->setLanguage(&globals_, this);
        ev_.setData(&areas_->data());
    }
}

int Interpreter::selectedArea() const
{
    const DataContext* d = ev_.data();
    return d ? d->selectedArea() : 0;
}

// ---------------------------------------------------------------- names

const ProcedureFn* Interpreter::findProcedure(std::string_view upper) const
{
    // Search order decides what shadows what: the interpreter's own functions first, then the
    // procedures of running programs from the innermost outwards, then the registry. A program's
    // procedure therefore hides a registry routine of the same name.
    const std::string k = ProcedureRegistry::key(upper);
    if (auto it = own_.find(k); it != own_.end())
        return &it->second;
    const Program* seen = nullptr;
    for (auto a = activations_.rbegin(); a != activations_.rend(); ++a) {
        // Line runners push activations without a program, and a recursive program appears several
        // times in a row; neither needs a lookup of its own.
        if (!a->program || a->program == seen)
            continue;
        seen = a->program;
        if (const Procedure* p = a->program->find(k))
            return &p->entry;
    }
    return registry_.findProcedure(k);
}

Value Interpreter::callByName(const std::string& name, const std::string& library, std::vector<Value>& args,
                              const std::vector<std::string>& refNames)
{
    const std::string k = ProcedureRegistry::key(name);
    // With a library named, only that library is searched, and running programs are not consulted.
    const ProcedureFn* fn = library.empty() ? findProcedure(k) : registry_.findIn(library, k);
    if (!fn) {
        // A missing library is reported under its own name, so that the message does not blame the
        // routine.
        if (!library.empty() && !registry_.exists(library))
            throwProgramNotFound(ProcedureRegistry::key(library));
        throwProgramNotFound(k);
    }
    std::vector<bool> byRef(args.size());
    // An empty or absent reference name marks an argument passed by value. For DO p WITH a, 2 the
    // names are "A" and "", so byRef is true, false and only A is assigned after the call.
    for (size_t i = 0; i < args.size(); ++i)
        byRef[i] = i < refNames.size() && !refNames[i].empty();
    ProcedureCall call(ev_, args, byRef);
    Value r = (*fn)(call);
    // Reached only when the routine returns normally; if it throws, the caller's variables are not
    // assigned here.
    for (size_t i = 0; i < refNames.size() && i < call.args().size(); ++i)
        if (!refNames[i].empty())
            globals_.assign(refNames[i], call.args()[i]);
    return r;
}

// ---------------------------------------------------------------- errors

void Interpreter::setErrorHandler(ErrorHandler handler)
{
    // At most one kind of handler is installed: setting a C++ handler clears the ON ERROR text,
    // and setErrorCommand drops the C++ handler. dispatchError relies on this when it tests
    // handler_ alone.
    handler_ = std::move(handler);
    errorCommand_.clear();
}

void Interpreter::setErrorCommand(std::string commandText)
{
    errorCommand_ = trimBlanks(commandText);
    handler_ = nullptr;
}

void Interpreter::retry() noexcept
{
    if (handling_)
        retryRequested_ = true;
}

// Must be called from inside a catch block, because the bare throw passes on the exception being
// handled with its real type. An EscalatedError goes straight through, so each enclosing statement
// lets it pass without offering it to the handler again.
ErrorAnswer Interpreter::handleError(RuntimeError& e, int line, const std::string& source)
{
    if (dynamic_cast<EscalatedError*>(&e))
        throw;
    noteErrorPlace(e, stack_.current(), line, selectedArea(), source);
    if (handling_)
        throw EscalatedError(e); // the handler's own error: never back into it
    if (!hasErrorHandler())
        throw;
    return dispatchError(e);
}

std::optional<ErrorAnswer> Interpreter::offerError(RuntimeError& e)
{
    if (dynamic_cast<EscalatedError*>(&e) || !hasErrorHandler())
        return std::nullopt;
    noteErrorPlace(e, stack_.current(), 0, selectedArea(), std::string());
    if (handling_)
        throw EscalatedError(e);
    return dispatchError(e);
}

// Runs the handler once and turns the outcome into an answer. handling_ is true for exactly that
// time, which is how handleError recognises an error raised by the handler itself. Each exit,
// normal or by exception, must reset handling_, errorDepth_ and retryRequested_, or later errors
// would be taken for the handler's own.
ErrorAnswer Interpreter::dispatchError(RuntimeError& e)
{
    lastError_ = errorInfoOf(e);
    handling_ = true;
    retryRequested_ = false;
    errorDepth_ = stack_.depth();
    ErrorAnswer answer = ErrorAnswer::Continue;
    auto done = [this] {
        handling_ = false;
        errorDepth_ = -1;
    };
    try {
        if (handler_) {
            const ErrorHandler h = handler_; // the handler may replace itself
            answer = h(lastError_);
        } else {
            runLinesHere(errorCommand_, false);
        }
    } catch (RuntimeError& inner) {
        done();
        retryRequested_ = false;
        if (dynamic_cast<EscalatedError*>(&inner))
            throw;
        throw EscalatedError(inner);
    } catch (const RunEnded& ended) {
        done();
        retryRequested_ = false;
        throw RunEnded(ended.reason(), true);
    } catch (...) {
        done();
        retryRequested_ = false;
        throw;
    }
    done();
    // A retry request only upgrades a Continue answer; a handler that answered Cancel still ends
    // the run.
    if (retryRequested_ && answer == ErrorAnswer::Continue)
        answer = ErrorAnswer::Retry;
    retryRequested_ = false;
    if (answer == ErrorAnswer::Cancel)
        throw RunEnded(RunEnded::Reason::Cancel, true);
    return answer;
}

// ---------------------------------------------------------------- statements

Flow Interpreter::execBlock(const Block& block)
{
    // The first flow other than Normal stops the block and is handed up, so that the enclosing
    // loop or routine can act on it.
    for (const Statement& s : block) {
        const Flow f = execStatement(s);
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

Flow Interpreter::execStatement(const Statement& s)
{
    for (;;) {
        // Set again on each attempt, since the statements in a block's body move the current line.
        stack_.setLine(s.line);
        try {
            return execInner(s);
        } catch (RuntimeError& e) {
            // Retry repeats the whole statement: a FOR whose bounds failed evaluates them afresh.
            // Continue counts the statement as done, so an error in a WHILE condition skips the
            // rest of that loop. With a handler installed, errors in body statements are settled
            // by their own execStatement call.
            if (handleError(e, s.line, s.source) == ErrorAnswer::Retry)
                continue;
            return Flow::Normal;
        }
    }
}

Flow Interpreter::execInner(const Statement& s)
{
    switch (s.kind) {
    case Statement::Kind::Simple: return s.command->run(*this);
    case Statement::Kind::If: return execBlock(ev_.condition(s.condition) ? s.body : s.elseBody);
    case Statement::Kind::Case:
        for (const CaseBranch& b : s.cases)
            if (ev_.condition(b.condition))
                return execBlock(b.body);
        return execBlock(s.elseBody);
    case Statement::Kind::While:
        // Exit and Return are the only flows that leave the loop; after any other one the
        // condition is tested again.
        while (ev_.condition(s.condition)) {
            const Flow f = execBlock(s.body);
            if (f == Flow::Exit)
                break;
            if (f == Flow::Return)
                return f;
        }
        return Flow::Normal;
    case Statement::Kind::For: {
        // The end and the step are evaluated once, before the first turn, so changes the body
        // makes to variables in those expressions have no effect on the running loop.
        const Value start = ev_.evaluate(s.from);
        const Value end = ev_.evaluate(s.to);
        const Value step = s.step.valid() ? ev_.evaluate(s.step) : Value::numeric(1, 0);
        const double last = end.number();
        const double by = step.number();
        if (!start.isNumber())
            throwTypeMismatch();
        globals_.assign(s.var, start);
        for (;;) {
            // The counter is read back from the variable each turn, so the body may change it.
            // With FOR i = 1 TO 3 the body sees 1, 2 and 3, and i is left at 4. A negative step
            // turns the test round: from 3 to 1 by -1 it stops at 0.
            const Value now = globals_.get(s.var);
            const double v = now.number();
            if (by >= 0 ? v > last : v < last)
                break;
            const Flow f = execBlock(s.body);
            if (f == Flow::Exit)
                break;
            if (f == Flow::Return)
                return f;
            globals_.assign(s.var, arithmetic(BinOp::Add, globals_.get(s.var), step, settings_));
        }
        return Flow::Normal;
    }
    case Statement::Kind::ForEach: {
        const Value arr = globals_.get(s.scope);
        if (!arr.isArray())
            throwNotAnArray(s.scope);
        // The shared reference keeps the array alive even if the body releases or reassigns its
        // variable. The size is read anew each turn, so elements added or removed meanwhile are
        // taken into account.
        const std::shared_ptr<ArrayValue> a = arr.arrayRef();
        for (int i = 1; i <= a->size(); ++i) {
            globals_.assign(s.var, a->element(i));
            const Flow f = execBlock(s.body);
            if (f == Flow::Exit)
                break;
            if (f == Flow::Return)
                return f;
        }
        return Flow::Normal;
    }
    case Statement::Kind::Scan: {
        if (!areas_)
            throwNotAvailable("SCAN (work areas)");
        WorkArea& area = areas_->current();
        const int number = area.number();
        const ScanScope scope = scanScope(s.scope);
        Flow result = Flow::Normal;
        // The callback answers whether to go on with the next row. EXIT just stops the scan, while
        // a Return is also kept in result, because it has to reach the enclosing routine.
        scanRows(area, scope, [&] {
            const Flow f = execBlock(s.body);
            areas_->select(number); // ENDSCAN comes back to the scanned area
            if (f == Flow::Return)
                result = f;
            return f != Flow::Exit && f != Flow::Return;
        });
        return result;
    }
    case Statement::Kind::With: {
        const Value obj = ev_.evaluate(s.condition);
        if (!obj.isObject() || !obj.objectRef() || !obj.objectRef()->alive())
            throw RuntimeError(err::NotAnObject, "WITH needs an object.");
        globals_.setPrivate(s.var, obj);
        // Releases the holder variable on every way out of the body, including an exception or a
        // RETURN.
        struct Release {
            Globals& g;
            const std::string& name;
            ~Release() { g.release(name); }
        } release{globals_, s.var};
        return execBlock(s.body);
    }
    }
    return Flow::Normal;
}

// The counter only goes up, so nested WITH blocks get different holders: _KWWITH1, then _KWWITH2.
std::string Interpreter::withHolderName() { return "_KWWITH" + std::to_string(++withCounter_); }

// ---------------------------------------------------------------- routines

void Interpreter::setReturnValue(Value v)
{
    // The value goes to the innermost activation. For a RETURN among plain text lines that is the
    // line runner's own entry, so the value is discarded with it.
    if (!activations_.empty())
        activations_.back().result = std::move(v);
}

void Interpreter::bindParameters(const std::vector<std::string>& names, bool local)
{
    ProcedureCall* call = activations_.empty() ? nullptr : activations_.back().call;
    const int passed = call ? call->passed() : 0;
    // Too many arguments fail before any name is declared. Too few are accepted: with names a and
    // b and one argument, b gets a default Value().
    if (passed > static_cast<int>(names.size()))
        throw RuntimeError(err::MissingParameters, "Must specify additional parameters.");
    for (size_t i = 0; i < names.size(); ++i) {
        if (local)
            globals_.declareLocal(names[i]);
        else
            globals_.declarePrivate(names[i]);
        globals_.assign(names[i], static_cast<int>(i) < passed ? call->arg(i) : Value());
    }
    // Remembered so that runRoutine knows which variables to copy back; a later PARAMETERS in the
    // same routine replaces the list.
    if (!activations_.empty())
        activations_.back().params = names;
}

Value Interpreter::runRoutine(const Program& program, const Block& body, const std::string& routine,
                              const std::vector<std::string>& declaredParams, ProcedureCall& call, bool ownScope)
{
    // Declared before the activation guard, so the activation is popped while the routine's scope
    // still exists. ownScope is false when the registry has already made the frame and the
    // call-stack entry; a second one would shift PROGRAM(n).
    std::optional<RoutineScope> scope;
    if (ownScope)
        scope.emplace(&stack_, globals_, routine, call.passed());
    ActivationGuard guard(activations_, Activation{&program, &call, {}, Value::logical(true)});
    if (!declaredParams.empty())
        bindParameters(declaredParams, true);
    execBlock(body);
    // By reference: what the parameters hold now goes back to the caller.
    Activation& a = activations_.back();
    // Positions pair parameters with arguments, and the variables must be read while the scope is
    // still open. A parameter the body has released leaves its argument as it was. The activation
    // is fetched only after the body has run, because nested calls grow the vector and can move
    // its elements.
    for (size_t i = 0; i < a.params.size() && static_cast<int>(i) < call.passed(); ++i)
        if (const Globals::Cell* c = globals_.find(a.params[i]))
            call.arg(i) = c->value;
    return a.result;
}

std::shared_ptr<const Program> Interpreter::compile(std::string_view text, std::string_view name)
{
    std::shared_ptr<Program> p = parseProgram(*this, text, upperName(name));
    const Program* raw = p.get();
    for (auto& [key, proc] : p->procedures) {
        const Procedure* pr = proc.get();
        // The entry holds a raw pointer on purpose: a shared one, stored inside the program it
        // points to, would keep that program alive for ever. An entry is therefore valid only
        // while somebody else owns the program and this interpreter exists.
        proc->entry = [this, raw, pr](ProcedureCall& c) { return runRoutine(*raw, pr->body, pr->name, pr->params, c); };
    }
    return p;
}

ProcedureFn Interpreter::programRoutine(std::shared_ptr<const Program> program)
{
    // The registry's own wrapper gives it its frame and call-stack entry.
    return
        [this, program](ProcedureCall& c) { return runRoutine(*program, program->main, program->name, {}, c, false); };
}

Value Interpreter::runProgram(std::string_view text, std::vector<Value>& args, std::string_view name)
{
    if (args.size() > static_cast<size_t>(kMaxProgramArgs))
        throw RuntimeError(err::TooManyArguments, "Too many arguments.");
    if (trimBlanks(text).empty())
        return Value::logical(true);
    const std::string routine = name.empty() ? uniqueName() : upperName(name);
    std::shared_ptr<const Program> program;
    for (;;) {
        try {
            program = compile(text, routine);
            break;
        } catch (RuntimeError& e) {
            // Syntax errors get the same handler as run-time ones, with the place the parser
            // recorded. Retry compiles the same text again; Continue gives up on the program and
            // answers .T. without running any of it.
            if (handleError(e, e.context().line, e.context().source) == ErrorAnswer::Retry)
                continue;
            return Value::logical(true);
        }
    }
    ProcedureCall call(ev_, args, std::vector<bool>(args.size(), true));
    Value r = runRoutine(*program, program->main, program->name, {}, call);
    for (size_t i = 0; i < args.size() && i < call.args().size(); ++i)
        args[i] = call.args()[i];
    return r;
}

// ---------------------------------------------------------------- lines

Value Interpreter::runLines(std::string_view text, bool valueMode) { return runLinesHere(text, valueMode); }

Value Interpreter::runLinesWith(std::string_view text, const NamedValues& bound, bool valueMode)
{
    // The frame has to be open before the names are bound and stay open until the lines have run,
    // so that the bindings belong to it and not to the caller's frame.
    FrameGuard frame(globals_, stack_.current());
    for (const auto& [name, v] : bound)
        globals_.setPrivate(name, v);
    return runLinesHere(text, valueMode);
}

Value Interpreter::runLinesHere(std::string_view text, bool valueMode)
{
    // A copy of the text, so a line may replace the string it came from, as an ON ERROR command
    // that sets a new ON ERROR does.
    const std::string all = trimBlanks(text);
    if (all.empty())
        return Value::logical(true);
    // The lines' own activation: a RETURN or PARAMETERS among them does not
    // reach the routine that runs them.
    ActivationGuard guard(activations_, Activation{});
    int number = 0;
    size_t i = 0;
    while (i < all.size()) {
        size_t end = all.find("\r\n", i);
        if (end == std::string::npos)
            end = all.size();
        // Counts blank and comment lines too, so the number reported with an error is the line's
        // place in the text.
        ++number;
        // The second trim removes the blanks left in front of a cut comment: "x = 1  && start"
        // becomes "x = 1".
        std::string line = trimBlanks(stripLineComment(trimBlanks(std::string_view(all).substr(i, end - i))));
        i = end + 2;
        if (line.empty() || isCommentLine(line))
            continue;
        if (valueMode) {
            // Value mode ends with this line either way: its value is returned, or .F. when the
            // handler answers Continue.
            for (;;) {
                try {
                    return ev_.evaluate(std::string_view(line));
                } catch (RuntimeError& e) {
                    if (handleError(e, number, line) == ErrorAnswer::Retry)
                        continue;
                    return Value::logical(false);
                }
            }
        }
        Flow f = Flow::Normal;
        for (;;) {
            try {
                // Parsing sits inside the try, so a syntax error also reaches the handler, and a
                // retry parses the line again. After Continue the runner moves to the next line
                // with the flow still Normal.
                f = parseCommand(line)->run(*this);
                break;
            } catch (RuntimeError& e) {
                if (handleError(e, number, line) == ErrorAnswer::Retry)
                    continue;
                break;
            }
        }
        if (f == Flow::Return)
            break;
    }
    return Value::logical(true);
}

bool Interpreter::runShutdownCommand()
{
    if (shutdownCommand_.empty())
        return false;
    const std::string text = shutdownCommand_; // the command may change it
    runLines(text);
    return true;
}

// ---------------------------------------------------------------- literals

std::string quoteText(std::string_view text)
{
    // Takes the first delimiter the text does not contain: it's becomes "it's", and a text with
    // both quotes goes into square brackets unless it holds a closing one.
    for (const char q : {'\'', '"'})
        if (text.find(q) == std::string_view::npos)
            return q + std::string(text) + q;
    if (text.find(']') == std::string_view::npos)
        return "[" + std::string(text) + "]";
    // Holds every delimiter: pieces joined, each quote as CHR().
    std::string out;
    std::string piece;
    // Empty pieces are left out, so no '' is joined in. For a'b"]c the result is
    // 'a'+CHR(39)+'b"]c'.
    auto flush = [&] {
        if (!piece.empty()) {
            if (!out.empty())
                out += "+";
            out += "'" + piece + "'";
            piece.clear();
        }
    };
    for (const char c : text) {
        if (c == '\'') {
            flush();
            if (!out.empty())
                out += "+";
            out += "CHR(39)";
        } else {
            piece += c;
        }
    }
    flush();
    return out;
}

std::string literalOf(const Value& v)
{
    char buf[64];
    switch (v.kind()) {
    case ValueKind::Character: return quoteText(v.text());
    case ValueKind::Logical: return v.logical() ? ".T." : ".F.";
    case ValueKind::Null: return ".NULL.";
    case ValueKind::Integer: return std::to_string(v.integerValue());
    case ValueKind::Currency: std::snprintf(buf, sizeof buf, "$%.4f", v.number()); return buf;
    case ValueKind::Numeric: {
        const double d = v.number();
        // An infinity or NaN would print as a word, which is no numeric literal.
        if (!std::isfinite(d))
            throwInvalidArgument();
        // A known count of decimals is kept, so 2.5 with two decimals gives 2.50; otherwise 17
        // significant digits are written, enough to read the same double back. Negative numbers
        // are put in brackets so that the minus cannot run into an operator before it in the built
        // code.
        if (v.decimals() >= 0)
            std::snprintf(buf, sizeof buf, "%.*f", std::min(v.decimals(), 18), d);
        else
            std::snprintf(buf, sizeof buf, "%.17g", d);
        return d < 0 ? "(" + std::string(buf) + ")" : std::string(buf);
    }
    case ValueKind::Date: {
        // Day 0 stands for the empty date and has no calendar form, so it is written as an empty
        // literal; the date-time case does the same for 0.
        if (v.julianDay() == 0)
            return "{}";
        const Ymd d = ymdFromJulian(v.julianDay());
        std::snprintf(buf, sizeof buf, "{^%04d-%02d-%02d}", d.year, d.month, d.day);
        return buf;
    }
    case ValueKind::DateTime: {
        if (v.dateTimeMs() == 0)
            return "{:}";
        const Ymd d = ymdFromJulian(static_cast<int32_t>(v.dateTimeMs() / kMsPerDay));
        // Seconds since the start of the day, split by division: 45296 gives 12:34:56.
        const int64_t s = (v.dateTimeMs() % kMsPerDay) / 1000;
        std::snprintf(buf, sizeof buf, "{^%04d-%02d-%02d %02d:%02d:%02d}", d.year, d.month, d.day,
                      static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
        return buf;
    }
    case ValueKind::Object:
    case ValueKind::Array: break;
    }
    // Objects and arrays have no literal form and end here.
    throwTypeMismatch();
}

} // namespace kw::rt
