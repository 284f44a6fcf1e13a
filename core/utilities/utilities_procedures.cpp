/*
 * Makes the C++ utility and message functions callable by name from stored code. The lambdas in
 * the two lists take the language's arguments in typed form, call the matching function and wrap
 * the result as a language value where needed. registerCoreRoutines moves both lists into a
 * procedure registry, while ProcedureTable can hold the same lists for a caller without one.
 * DO_FORM also needs a form launcher, which comes from the registry or from the pointer that
 * setUtilityFormRunner stores.
 */
#include "core/utilities/utilities_procedures.h"

#include "core/messages/language.h"
#include "core/messages/menu_names.h"
#include "core/messages/messages.h"
#include "core/utilities/utilities_date.h"
#include "core/utilities/utilities_file.h"
#include "core/utilities/utilities_system.h"
#include "core/utilities/utilities_text.h"
#include "runtime/expr/evaluator.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <cmath>

namespace kw::core {

using namespace kw::rt;

namespace {

// Keeps the launcher as a service of the current runtime. The pointer is borrowed: nothing here
// deletes it, so its owner must keep the launcher alive while DO_FORM can run.
struct UtilityForms {
    rt::FormLauncher* forms = nullptr;
};

// Returns a reference to the pointer itself, so that the setter and the DO_FORM entries share one
// slot. The slot is null until a launcher is set.
rt::FormLauncher*& formRunner() { return rt::Runtime::current().service<UtilityForms>().forms; }

// One routine by its registered name, over its typed adapter.
template <typename F>
NamedProcedure routine(const char* name, F f)
{
    return {name, rt::adapt(std::move(f), name)};
}

// Names from stored code stay below the program folder.
constexpr Containment kStored = Containment::Required;

} // namespace

// Affects the runtime that is current at the time of the call. Passing null makes the DO_FORM from
// utilityProcedures throw "not available" again.
void setUtilityFormRunner(rt::FormLauncher* forms) { formRunner() = forms; }

// Builds a new list on each call, so a caller may move the functions out of it. The routines whose
// C++ function takes a containment argument pass kStored, because their paths come from stored
// code.
std::vector<NamedProcedure> utilityProcedures()
{
    return {
        routine("DATENUM", [](NumberArg n) { return Value::date(datenum(n)); }),
        routine("DATE8OR6", [](NumberArg n) { return Value::date(date8or6(n)); }),
        routine("DATE827", [](DayArg d) { return date827(d); }),
        routine("DATE8C", [](DayArg d) { return date8c(d); }),
        routine("DATE8D", [](TextArg t) { return Value::date(date8d(t)); }),
        routine("DATE8N", [](DayArg d) { return Value::numeric(date8n(d), 0); }),
        routine("DATE10C", [](DayArg d) { return date10c(d); }),
        routine("DATE10D", [](TextArg t) { return Value::date(date10d(t)); }),
        routine("VRS2DATE",
                [](ProcedureCall& c) {
                    // The version is not an argument: it is read from the global variable at each
                    // call. A missing variable is an error, while one that holds something other
                    // than text gives day number 0.
                    const Globals::Cell* v = c.evaluator().globals().find("vrs_number");
                    if (!v)
                        throw RuntimeError(err::VariableNotFound, "Variable 'VRS_NUMBER' is not found");
                    return Value::date(v->value.isCharacter() ? vrs2date(v->value.text()) : 0);
                }),
        routine("XMLDATETIME",
                [](MomentArg when, const Value& format) {
                    // A format that is not a number, or is 0, falls back to format 1.
                    const int f = format.isNumber() && format.number() != 0 ? wholeNumber(format.number()) : 1;
                    return xmldatetime(when, f);
                }),
        routine("WORDTOINT",
                [](TextArg bytes, FlagArg isSigned) { return Value::numeric(wordtoint(bytes, isSigned), 0); }),
        routine("TIM_BIAS", [] { return tim_bias(); }),
        routine("SECTOCHAR", [](NumberArg seconds) { return sectochar(seconds); }),
        routine("WAIT_TIMER", [](MomentArg start, MomentArg end) { return wait_timer(start, end); }),
        routine("STR_STRIP", [](TextArg text, FlagArg upper) { return str_strip(text, upper); }),
        routine("STR_PACK",
                [](TextArg& source, Value& line, WholeArg wanted) {
                    // str_pack shortens source.value through the reference, and the cut line goes
                    // both into the second argument and into the result. With "HELLO WORLD" and 5
                    // wanted, line and result become "HELLO" and source keeps "WORLD".
                    const std::string packed = str_pack(source.value, wanted);
                    line = Value::character(packed);
                    return packed;
                }),
        routine("BOXSTRING", [](TextsArg<20> texts) { return boxstring(texts.values); }),
        routine("BOXHTML", [](TextsArg<10> texts) { return boxhtml(texts.values); }),
        routine("APE", [](OptionalTextArg area, OptionalTextArg phone,
                          OptionalTextArg extension) { return ape(area, phone, extension); }),
        routine("NUMLETS", [](NumberArg n) { return numlets(n); }),
        routine("COMMACHR", [](OptionalTextArg digits) { return commachr(digits); }),
        routine("GETPRECISION", [](const Value& v) { return getprecision(v); }),
        routine("MIN_VAL",
                [](const Value& a, const Value& b) {
                    // Works on the Values themselves, so the answer is one of the two arguments
                    // and not a number rebuilt from a double. On a tie the first one is returned.
                    if (!a.isNumber() || !b.isNumber())
                        throwArgumentMismatch("min_val");
                    return b.number() < a.number() ? b : a;
                }),
        routine("LEGALFILENAME", [](TextArg text) { return legalfilename(text); }),
        routine("UPCA", [](TextArg code) { return upca(code); }),
        routine("READINI",
                [](TextArg section, TextArg entry, TextArg path) { return readini(section, entry, path, kStored); }),
        routine("WRITEINI", [](TextArg section, TextArg entry, OptionalTextArg value,
                               TextArg path) { return writeini(section, entry, value, path, kStored); }),
        routine("MAKEDIR", [](TextArg folder) { makedir(folder, kStored); }),
        routine("DELETEALL", [](TextArg fileName) { deleteall(fileName); }),
        routine("FTOUCH", [](TextArg path, MomentArg when) { ftouch(path, when, kStored); }),
        routine("SYSWIND", [](WholeArg csidl) { return syswind(csidl); }),
        routine("SHELL_EXEC", [](OptionalTextArg file, OptionalTextArg folder,
                                 OptionalTextArg operation) { return shell_exec(file, folder, operation); }),
        routine("RUNNING", [](TextArg title) { return running(title); }),
        routine("RUNNINGA", [](TextArg className) { return runninga(className); }),
        routine("DO_FORM",
                [](const Value& name, ProcedureCall& c) {
                    // The launcher is looked up when the routine runs, so it may be set after the
                    // list was built. Its absence is reported before a name of the wrong type.
                    if (!formRunner())
                        throwNotAvailable("Forms");
                    if (!name.isCharacter())
                        throwArgumentMismatch("do_form");
                    // args() still has the form name as its first item, so the copy starts at the
                    // second: a name and two values pass two values on.
                    std::vector<Value> values(c.args().begin() + 1, c.args().end());
                    return do_form(*formRunner(), name.text(), values);
                }),
        routine("SET_CLASSLIB", [](TextArg libraries) { set_classlib(libraries); }),
        routine("SHOW_GETS", [] { show_gets(); }),
        routine("MAKECURFLD", [](TextArg procedure, TextArg arrayName) { makecurfld(procedure, arrayName); }),
        routine("ALIAS_WAN", [] { return alias_wan(); }),
        routine("BELLRING", [](OptionalWholeArg type) { bellring(type); }),
        routine("DZ_ERROR", [](WholeArg code) { return dz_error(code); }),
        routine("DUZ_ERROR", [](WholeArg code) { return duz_error(code); }),
        routine("OUT_OR_ARC", [] { out_or_arc(); }),
    };
}

std::vector<NamedProcedure> messageProcedures()
{
    return {
        routine("GET_MESSAG",
                [](TextArg key, Value& title, Value& text, Value& boxType, Value& timeout, const Value& count) {
                    // The message is fetched in full before the first output is assigned, so key
                    // and count are read before an assignment could change them. The results go
                    // out through the four reference arguments; the routine itself returns
                    // nothing.
                    const Message m = get_messag(key, count);
                    title = Value::character(m.title);
                    text = Value::character(m.text);
                    boxType = Value::numeric(m.boxType, 0);
                    timeout = Value::numeric(m.timeout);
                }),
        routine("MESSBOX", [](TextArg key, const Value& count) { return messbox(key, count); }),
        routine("WAITWIN",
                [](TextArg key, OptionalTextArg before, OptionalTextArg after) { waitwin(key, before, after); }),
        routine("SETMESS", [](TextArg key, const Value& count, OptionalTextArg before,
                              OptionalTextArg after) { setmess(key, count, before, after); }),
        routine("LANG_INI", [] { lang_ini(); }),
        routine("LANG_PICK", [](FlagArg fromMenu) { lang_pick(fromMenu); }),
        routine("GET_MENU", [](TextArg name, FlagArg generic) { get_menu(name, generic); }),
        routine("GET_REPO", [](TextArg name, FlagArg generic) { get_repo(name, generic); }),
        routine("XMSG_SET", [] { xmsg_set(); }),
    };
}

// Fills the registry from both lists and then registers DO_FORM once more in a form that knows
// this registry.
void registerCoreRoutines(ProcedureRegistry& registry)
{
    for (auto* list : {&utilityProcedures, &messageProcedures})
        for (NamedProcedure& p : list())
            registry.add(p.name, std::move(p.fn));
    ProcedureRegistry* r = &registry;
    // Must come after the loop, which has already added the DO_FORM of utilityProcedures under the
    // same name. The lambda keeps a pointer to the registry, so the registry must stay at its
    // address for as long as the routine can be called.
    registry.addTyped("DO_FORM", [r](const Value& name, ProcedureCall& c) {
        // The registry's own launcher wins; the runtime's shared one is the fallback. Both are
        // read at call time, so either may be set after registration.
        rt::FormLauncher* forms = r->formRunner() ? r->formRunner() : formRunner();
        if (!forms)
            throwNotAvailable("Forms");
        if (!name.isCharacter())
            throwArgumentMismatch("do_form");
        std::vector<Value> values(c.args().begin() + 1, c.args().end());
        return do_form(*forms, name.text(), values);
    });
}

// Copies the functions, so the list may be dropped afterwards. A name that is already present gets
// the new function.
void ProcedureTable::add(const std::vector<NamedProcedure>& procedures)
{
    for (const NamedProcedure& p : procedures)
        fns_[p.name] = p.fn;
}

// The lookup is exact, so the name must already be in upper case, as the keys are. The answer is
// null for an unknown name; otherwise it points into the map and stays valid while the table
// lives, but a later add under that name changes the function behind it.
const ProcedureFn* ProcedureTable::findProcedure(std::string_view upperName) const
{
    const auto it = fns_.find(upperName);
    return it == fns_.end() ? nullptr : &it->second;
}

} // namespace kw::core
