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

struct UtilityForms {
    rt::FormLauncher* forms = nullptr;
};

rt::FormLauncher*& formRunner() { return rt::Runtime::current().service<UtilityForms>().forms; }

[[noreturn]] void mismatch(std::string_view routine)
{
    throw RuntimeError(err::DataTypeMismatch, "Data type mismatch (" + std::string(routine) + ")");
}

std::string text(ProcedureCall& c, size_t i, std::string_view routine)
{
    const Value& v = c.arg(i);
    if (!v.isCharacter())
        mismatch(routine);
    return v.text();
}

// A text that may be left out (false) or given as a number.
std::string optionalText(ProcedureCall& c, size_t i)
{
    if (static_cast<int>(i) >= c.passed())
        return {};
    const Value& v = c.arg(i);
    if (v.isCharacter())
        return v.text();
    if (v.isNumber())
        return valueText(v, c.evaluator().settings());
    return {};
}

double number(ProcedureCall& c, size_t i, std::string_view routine)
{
    const Value& v = c.arg(i);
    if (!v.isNumber())
        mismatch(routine);
    return v.number();
}

int whole(ProcedureCall& c, size_t i, std::string_view routine)
{
    const double n = number(c, i, routine);
    return std::isfinite(n) && std::fabs(n) < 2e9 ? static_cast<int>(std::trunc(n)) : 0;
}

int32_t day(ProcedureCall& c, size_t i, std::string_view routine)
{
    const Value& v = c.arg(i);
    if (!v.isDate() && !v.isDateTime())
        mismatch(routine);
    return v.julianDay();
}

int64_t dateTime(ProcedureCall& c, size_t i, std::string_view routine)
{
    const Value& v = c.arg(i);
    if (v.isDateTime())
        return v.dateTimeMs();
    if (v.isDate())
        return int64_t{v.julianDay()} * kMsPerDay;
    mismatch(routine);
}

bool flag(ProcedureCall& c, size_t i) { return c.arg(i).isLogical() && c.arg(i).logical(); }

Value chars(std::string s) { return Value::character(std::move(s)); }
Value whole(double n) { return Value::numeric(n, 0); }
Value done() { return Value::logical(true); }

std::vector<std::string> texts(ProcedureCall& c, int most, std::string_view routine)
{
    if (c.passed() > most)
        throw RuntimeError(err::InvalidArgument, "Too many arguments (" + std::string(routine) + ")");
    std::vector<std::string> r;
    for (int i = 0; i < c.passed(); ++i) {
        const Value& v = c.arg(static_cast<size_t>(i));
        r.push_back(v.isCharacter() ? v.text() : std::string{});
    }
    return r;
}

// Names from stored code stay below the program folder.
constexpr Containment kStored = Containment::Required;

} // namespace

void setUtilityFormRunner(rt::FormLauncher* forms) { formRunner() = forms; }

std::vector<NamedProcedure> utilityProcedures()
{
    return {
        {"DATENUM", [](ProcedureCall& c) { return Value::date(datenum(number(c, 0, "datenum"))); }},
        {"DATE8OR6", [](ProcedureCall& c) { return Value::date(date8or6(number(c, 0, "date8or6"))); }},
        {"DATE827", [](ProcedureCall& c) { return chars(date827(day(c, 0, "date827"))); }},
        {"DATE8C", [](ProcedureCall& c) { return chars(date8c(day(c, 0, "date8c"))); }},
        {"DATE8D", [](ProcedureCall& c) { return Value::date(date8d(text(c, 0, "date8d"))); }},
        {"DATE8N", [](ProcedureCall& c) { return whole(date8n(day(c, 0, "date8n"))); }},
        {"DATE10C", [](ProcedureCall& c) { return chars(date10c(day(c, 0, "date10c"))); }},
        {"DATE10D", [](ProcedureCall& c) { return Value::date(date10d(text(c, 0, "date10d"))); }},
        {"VRS2DATE",
         [](ProcedureCall& c) {
             const Globals::Cell* v = c.evaluator().globals().find("vrs_number");
             if (!v)
                 throw RuntimeError(err::VariableNotFound, "Variable 'VRS_NUMBER' is not found");
             return Value::date(v->value.isCharacter() ? vrs2date(v->value.text()) : 0);
         }},
        {"XMLDATETIME",
         [](ProcedureCall& c) {
             int format = 1;
             if (c.passed() > 1 && c.arg(1).isNumber() && c.arg(1).number() != 0)
                 format = whole(c, 1, "xmldatetime");
             return chars(xmldatetime(dateTime(c, 0, "xmldatetime"), format));
         }},
        {"WORDTOINT", [](ProcedureCall& c) { return whole(wordtoint(text(c, 0, "wordtoint"), flag(c, 1))); }},
        {"TIM_BIAS", [](ProcedureCall&) { return whole(tim_bias()); }},
        {"SECTOCHAR", [](ProcedureCall& c) { return chars(sectochar(number(c, 0, "sectochar"))); }},
        {"WAIT_TIMER",
         [](ProcedureCall& c) {
             return chars(wait_timer(dateTime(c, 0, "wait_timer"), dateTime(c, 1, "wait_timer")));
         }},
        {"STR_STRIP", [](ProcedureCall& c) { return chars(str_strip(text(c, 0, "str_strip"), flag(c, 1))); }},
        {"STR_PACK",
         [](ProcedureCall& c) {
             std::string source = text(c, 0, "str_pack");
             const std::string line = str_pack(source, whole(c, 2, "str_pack"));
             c.arg(0) = Value::character(source);
             c.arg(1) = Value::character(line);
             return Value::character(line);
         }},
        {"BOXSTRING", [](ProcedureCall& c) { return chars(boxstring(texts(c, 20, "boxstring"))); }},
        {"BOXHTML", [](ProcedureCall& c) { return chars(boxhtml(texts(c, 10, "boxhtml"))); }},
        {"APE",
         [](ProcedureCall& c) { return chars(ape(optionalText(c, 0), optionalText(c, 1), optionalText(c, 2))); }},
        {"NUMLETS", [](ProcedureCall& c) { return chars(numlets(number(c, 0, "numlets"))); }},
        {"COMMACHR", [](ProcedureCall& c) { return chars(commachr(optionalText(c, 0))); }},
        {"GETPRECISION", [](ProcedureCall& c) { return whole(getprecision(c.arg(0))); }},
        {"MIN_VAL",
         [](ProcedureCall& c) {
             const Value& a = c.arg(0);
             const Value& b = c.arg(1);
             if (!a.isNumber() || !b.isNumber())
                 mismatch("min_val");
             return b.number() < a.number() ? b : a;
         }},
        {"LEGALFILENAME", [](ProcedureCall& c) { return chars(legalfilename(text(c, 0, "legalfilename"))); }},
        {"UPCA", [](ProcedureCall& c) { return chars(upca(text(c, 0, "upca"))); }},
        {"READINI",
         [](ProcedureCall& c) {
             return chars(readini(text(c, 0, "readini"), text(c, 1, "readini"), text(c, 2, "readini"), kStored));
         }},
        {"WRITEINI",
         [](ProcedureCall& c) {
             return chars(writeini(text(c, 0, "writeini"), text(c, 1, "writeini"), optionalText(c, 2),
                                   text(c, 3, "writeini"), kStored));
         }},
        {"MAKEDIR",
         [](ProcedureCall& c) {
             makedir(text(c, 0, "makedir"), kStored);
             return done();
         }},
        {"DELETEALL",
         [](ProcedureCall& c) {
             deleteall(text(c, 0, "deleteall"));
             return done();
         }},
        {"FTOUCH",
         [](ProcedureCall& c) {
             ftouch(text(c, 0, "ftouch"), dateTime(c, 1, "ftouch"), kStored);
             return done();
         }},
        {"SYSWIND", [](ProcedureCall& c) { return chars(syswind(whole(c, 0, "syswind"))); }},
        {"SHELL_EXEC",
         [](ProcedureCall& c) {
             return whole(shell_exec(optionalText(c, 0), optionalText(c, 1), optionalText(c, 2)));
         }},
        {"RUNNING", [](ProcedureCall& c) { return Value::logical(running(text(c, 0, "running"))); }},
        {"RUNNINGA", [](ProcedureCall& c) { return Value::logical(runninga(text(c, 0, "runninga"))); }},
        {"DO_FORM",
         [](ProcedureCall& c) {
             if (!formRunner())
                 throwNotAvailable("Forms");
             const std::string name = text(c, 0, "do_form");
             std::vector<Value> values(c.args().begin() + 1, c.args().end());
             return do_form(*formRunner(), name, values);
         }},
        {"SET_CLASSLIB",
         [](ProcedureCall& c) {
             set_classlib(text(c, 0, "set_classlib"));
             return done();
         }},
        {"SHOW_GETS",
         [](ProcedureCall&) {
             show_gets();
             return done();
         }},
        {"MAKECURFLD",
         [](ProcedureCall& c) {
             makecurfld(text(c, 0, "makecurfld"), text(c, 1, "makecurfld"));
             return done();
         }},
        {"ALIAS_WAN", [](ProcedureCall&) { return chars(alias_wan()); }},
        {"BELLRING",
         [](ProcedureCall& c) {
             bellring(c.arg(0).isNumber() ? whole(c, 0, "bellring") : 0);
             return done();
         }},
        {"DZ_ERROR", [](ProcedureCall& c) { return chars(dz_error(whole(c, 0, "dz_error"))); }},
        {"DUZ_ERROR", [](ProcedureCall& c) { return chars(duz_error(whole(c, 0, "duz_error"))); }},
        {"OUT_OR_ARC",
         [](ProcedureCall&) {
             out_or_arc();
             return done();
         }},
    };
}

std::vector<NamedProcedure> messageProcedures()
{
    return {
        {"GET_MESSAG",
         [](ProcedureCall& c) {
             const Message m = get_messag(text(c, 0, "get_messag"), c.arg(5));
             const Value out[] = {Value::character(m.title), Value::character(m.text),
                                  Value::numeric(m.boxType, 0), Value::numeric(m.timeout)};
             for (size_t i = 0; i < 4; ++i)
                 if (static_cast<int>(i) + 1 < c.passed())
                     c.arg(i + 1) = out[i];
             return done();
         }},
        {"MESSBOX", [](ProcedureCall& c) { return whole(messbox(text(c, 0, "messbox"), c.arg(1))); }},
        {"WAITWIN",
         [](ProcedureCall& c) {
             waitwin(text(c, 0, "waitwin"), optionalText(c, 1), optionalText(c, 2));
             return done();
         }},
        {"SETMESS",
         [](ProcedureCall& c) {
             setmess(text(c, 0, "setmess"), c.arg(1), optionalText(c, 2), optionalText(c, 3));
             return done();
         }},
        {"LANG_INI",
         [](ProcedureCall&) {
             lang_ini();
             return done();
         }},
        {"LANG_PICK",
         [](ProcedureCall& c) {
             lang_pick(flag(c, 0));
             return done();
         }},
        {"GET_MENU",
         [](ProcedureCall& c) {
             get_menu(text(c, 0, "get_menu"), flag(c, 1));
             return done();
         }},
        {"GET_REPO",
         [](ProcedureCall& c) {
             get_repo(text(c, 0, "get_repo"), flag(c, 1));
             return done();
         }},
        {"XMSG_SET",
         [](ProcedureCall&) {
             xmsg_set();
             return done();
         }},
    };
}

void registerCoreRoutines(ProcedureRegistry& registry)
{
    for (auto* list : {&utilityProcedures, &messageProcedures})
        for (NamedProcedure& p : list())
            registry.add(p.name, std::move(p.fn));
    ProcedureRegistry* r = &registry;
    registry.add("DO_FORM", [r](ProcedureCall& c) {
        rt::FormLauncher* forms = r->formRunner() ? r->formRunner() : formRunner();
        if (!forms)
            throwNotAvailable("Forms");
        const std::string name = text(c, 0, "do_form");
        std::vector<Value> values(c.args().begin() + 1, c.args().end());
        return do_form(*forms, name, values);
    });
}

void ProcedureTable::add(const std::vector<NamedProcedure>& procedures)
{
    for (const NamedProcedure& p : procedures)
        fns_[p.name] = p.fn;
}

const ProcedureFn* ProcedureTable::findProcedure(std::string_view upperName) const
{
    const auto it = fns_.find(upperName);
    return it == fns_.end() ? nullptr : &it->second;
}

} // namespace kw::core
