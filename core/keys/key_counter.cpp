#include "core/keys/key_counter.h"

#include "core/keys/base36_digits.h"
#include "core/keys/key_recovery.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "runtime/os/paths.h"
#include "runtime/store/memory_file.h"
#include "runtime/value/error.h"

#include <optional>

namespace kw::core {

using rt::Value;

namespace {

std::string trimmedText(const Value& v)
{
    if (!v.isCharacter())
        return {};
    const std::string& s = v.text();
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The counter in the memory file; "" when the file is missing, damaged or
// holds no counter (a damaged copy counts as lost, the other copy or the
// recovery scan stands in for it).
std::string counterFromFile()
{
    if (!rt::resolveExisting(rt::memoryFilePath(kKeyCounterFile)))
        return {};
    try {
        for (const auto& [name, v] : rt::loadMemoryFile(kKeyCounterFile))
            if (rt::upperName(name) == "XXB36") {
                const std::string s = trimmedText(v);
                return isKeyCounter(s) ? s : std::string{};
            }
    } catch (const rt::RuntimeError&) {
    }
    return {};
}

// Puts the caller's global xxb36 back as it was (or drops it when there
// was none), however the scope is left.
class CounterKept {
public:
    CounterKept() : g_(programRuntime().globals)
    {
        if (const rt::Globals::Cell* c = g_.find(kKeyCounterName))
            before_ = c->value;
    }
    ~CounterKept()
    {
        if (before_)
            setGlobal(kKeyCounterName, *before_);
        else
            g_.release(kKeyCounterName);
    }
    CounterKept(const CounterKept&) = delete;
    CounterKept& operator=(const CounterKept&) = delete;

private:
    rt::Globals& g_;
    std::optional<Value> before_;
};

// The counter in the stored preference, read through the settings store.
std::string counterFromPreference()
{
    CounterKept kept;
    setGlobal(kKeyCounterName, Value::character(""));
    callProcedure("makememvar", {Value::logical(false), Value::character(kKeyCounterName), Value::logical(true)});
    const std::string stored = trimmedText(globalValue(kKeyCounterName));
    return isKeyCounter(stored) ? stored : std::string{};
}

} // namespace

bool isKeyCounter(std::string_view text) noexcept
{
    return text.size() == 6 && text[0] == '_' && isBase36Text(text.substr(1));
}

std::string computerCode() { return trimmedText(globalValue("vrepcpu")); }

std::string xxb36lst()
{
    const std::string file = counterFromFile();
    const std::string preference = counterFromPreference();
    // A restored or older copy must never take the counter back.
    std::string last = file > preference ? file : preference;
    if (last.empty())
        last = xxb36fnd("XXB36LST");
    return last;
}

std::string xxb36inc(bool withComputerCode)
{
    const Value current = globalValue(kKeyCounterName);
    const std::string counter = trimmedText(current);
    if (!isKeyCounter(counter))
        throw rt::RuntimeError(rt::err::DataTypeMismatch,
                               "The record key counter xxb36 holds \"" + counter + "\", not a base-36 counter.");
    std::string digits = counter.substr(1);
    if (!advanceBase36(digits))
        throw rt::RuntimeError(rt::err::NumericOverflow,
                               "The record key counter has reached _ZZZZZ: no more record keys can be issued on "
                               "this installation. Please contact Kwanta Corporation.");
    setGlobal(kKeyCounterName, Value::character("_" + digits));
    return "_" + (withComputerCode ? computerCode() : std::string{}) + digits;
}

void xxb36sav()
{
    std::string counter = trimmedText(globalValue(kKeyCounterName));
    if (counter.empty()) {
        counter = xxb36fnd("XXB36SAV");
        setGlobal(kKeyCounterName, Value::character(counter));
        setPublic("gcxxb36", Value::character(counter));
        messbox("_0230IF0LJ");
        programRuntime().globals.release("gcxxb36");
    }
    rt::saveMemoryFile(kKeyCounterFile, {{kKeyCounterName, Value::character(counter)}});
    callProcedure("makememvar", {Value::logical(false), Value::character(kKeyCounterName), Value::logical(false)});
}

std::string xxbase36(bool withComputerCode)
{
    // A caller's run of keys keeps the advanced counter; otherwise the
    // counter is a global value only while this key is made.
    const bool held = programRuntime().globals.find(kKeyCounterName) != nullptr;
    struct Drop {
        bool held;
        ~Drop()
        {
            if (!held)
                programRuntime().globals.release(kKeyCounterName);
        }
    } drop{held};
    setGlobal(kKeyCounterName, Value::character(xxb36lst()));
    const std::string key = xxb36inc(withComputerCode);
    xxb36sav();
    return key;
}

} // namespace kw::core
