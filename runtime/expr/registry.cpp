/*
 * Keeps callables in maps under normalized names and finds them again for expressions and for C++
 * callers. Registration sends each callable through one wrapper, so whatever a lookup returns
 * already opens a routine scope and marks errors with the routine. Storing and searching share the
 * same name normalization, which lets differently spelled names meet. Lookups hand out pointers
 * into the maps: they survive other registrations, but not the removal of their own entry.
 */
#include "runtime/expr/registry.h"

#include "runtime/expr/error_model.h"
#include "runtime/expr/evaluator.h"
#include "runtime/expr/fn_convert.h"

#include <algorithm>
#include <cctype>

namespace kw::rt {

std::string adapt_detail::optionalText(const Value& v, const ProcedureCall& call)
{
    if (v.isCharacter())
        return v.text();
    if (v.isNumber())
        return valueText(v, call.evaluator().settings());
    return {};
}

void throwProgramNotFound(std::string_view name)
{
    std::string n(name);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    throw RuntimeError(err::FileNotFound, "File '" + n + ".prg' does not exist.");
}

std::string ProcedureRegistry::key(std::string_view name)
{
    const size_t slash = name.find_last_of("\\/:");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // Upper-casing comes before the extension test, which compares with upper-case endings:
    // "menus\main.prg" becomes "MAIN.PRG", then "MAIN". A name that is only an extension keeps it.
    std::string k = upperName(name);
    for (const char* ext : {".PRG", ".FXP", ".MPR", ".MPX", ".APP"}) {
        const std::string_view e(ext);
        if (k.size() > e.size() && k.compare(k.size() - e.size(), e.size(), e) == 0) {
            k.resize(k.size() - e.size());
            break;
        }
    }
    return k;
}

ProcedureFn ProcedureRegistry::wrap(std::string_view name, ProcedureFn fn) const
{
    // Captures the registry itself, so stack_ is read at each call and may be set after
    // registration; the registry must outlive every copy of the callable.
    return [this, routine = key(name), fn = std::move(fn)](ProcedureCall& call) -> Value {
        Globals& g = call.evaluator().globals();
        RoutineScope scope(stack_, g, routine, call.passed());
        try {
            return fn(call);
        } catch (RuntimeError& e) {
            const DataContext* dc = call.evaluator().data();
            noteErrorPlace(e, routine, 0, dc ? dc->selectedArea() : 0, std::string());
            // Rethrows the same object, caught by reference; other exception types pass without a
            // place noted.
            throw;
        }
    };
}

void ProcedureRegistry::add(std::string_view name, ProcedureFn fn) { common_[key(name)] = wrap(name, std::move(fn)); }

void ProcedureRegistry::addToLibrary(std::string_view library, std::string_view name, ProcedureFn fn)
{
    libraries_[key(library)][key(name)] = wrap(name, std::move(fn));
}

void ProcedureRegistry::addProgram(std::string_view name, ProcedureFn fn)
{
    programs_[key(name)] = wrap(name, std::move(fn));
}

void ProcedureRegistry::remove(std::string_view name) { common_.erase(key(name)); }
// The name stays in the SET PROCEDURE list, so a library registered again under it is found at its
// old position.
void ProcedureRegistry::removeLibrary(std::string_view library) { libraries_.erase(key(library)); }
void ProcedureRegistry::removeProgram(std::string_view name) { programs_.erase(key(name)); }

void ProcedureRegistry::setProcedureLibraries(const std::vector<std::string>& libraries, bool additive)
{
    if (!additive)
        setProcedure_.clear();
    for (const std::string& l : libraries) {
        const std::string k = key(l);
        // A repeated library keeps its first position, and therefore its search rank.
        if (!k.empty() && std::find(setProcedure_.begin(), setProcedure_.end(), k) == setProcedure_.end())
            setProcedure_.push_back(k);
    }
}

void ProcedureRegistry::setHookLibrary(std::string_view library)
{
    hook_ = library.empty() ? std::string() : key(library);
}

const ProcedureFn* ProcedureRegistry::findProcedure(std::string_view upper) const
{
    const std::string k = key(upper);
    if (auto it = common_.find(k); it != common_.end())
        return &it->second;
    // A listed library that is not registered yields nullptr, and the search moves on.
    for (const std::string& lib : setProcedure_)
        if (const ProcedureFn* f = findIn(lib, k))
            return f;
    if (!hook_.empty())
        if (const ProcedureFn* f = findIn(hook_, k))
            return f;
    if (auto it = programs_.find(k); it != programs_.end())
        return &it->second;
    return nullptr;
}

const ProcedureFn* ProcedureRegistry::findIn(std::string_view library, std::string_view name) const
{
    auto lib = libraries_.find(key(library));
    if (lib == libraries_.end())
        return nullptr;
    auto it = lib->second.find(key(name));
    return it == lib->second.end() ? nullptr : &it->second;
}

bool ProcedureRegistry::exists(std::string_view program) const
{
    const std::string k = key(program);
    return programs_.count(k) > 0 || libraries_.count(k) > 0;
}

Value ProcedureRegistry::call(Evaluator& ev, std::string_view name, std::vector<Value>& args) const
{
    const ProcedureFn* fn = findProcedure(key(name));
    if (!fn)
        throwProgramNotFound(key(name));
    ProcedureCall c(ev, args, std::vector<bool>(args.size(), true));
    Value r = (*fn)(c);
    // The call worked on a copy, so an exception leaves the caller's values untouched. Values the
    // callee added are dropped: with two arguments passed and four at return, two are copied back.
    for (size_t i = 0; i < args.size() && i < c.args().size(); ++i)
        args[i] = c.args()[i];
    return r;
}

} // namespace kw::rt
