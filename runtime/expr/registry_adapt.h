#pragma once
// Adapters from typed C++ functions to the registry's calling form. A
// function's parameters are filled from the arguments in order:
//   const Value& / Value   the argument as it is (false when left out)
//   std::string, double, int, bool   converted (a left-out argument, which
//                          arrives as false, gives "", 0 or false; another
//                          kind is a data type mismatch, 9)
//   T& (non-const)         by reference: what the function leaves in it is
//                          written back when the caller passed that argument
//   ProcedureCall&         the call itself (count of passed arguments ...)
// and the strict kinds below, for routines that insist on a kind of value:
//   TextArg, NumberArg, DayArg, MomentArg   a text; a number; a date or
//                          date-time (its day, or its moment in ms) - any
//                          other kind, a left-out argument too, is a data
//                          type mismatch naming the routine
//   WholeArg               a number cut to a whole one (beyond +-2e9: 0)
//   OptionalWholeArg       the same, and 0 for anything but a number
//   FlagArg                true only for a logical true
//   OptionalTextArg        a text; a number as TRANSFORM shows it; "" else
//   TextsArg<N>            this and the later arguments as texts ("" for
//                          other kinds); more than N arguments in all is an
//                          invalid argument (11)
// A function returning nothing answers true.
#include "runtime/expr/procedures.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"
#include "runtime/value/value.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace kw::rt {

struct TextArg {
    std::string value;
    operator const std::string&() const noexcept { return value; }
    operator std::string_view() const noexcept { return value; }
};
struct OptionalTextArg {
    std::string value;
    operator const std::string&() const noexcept { return value; }
    operator std::string_view() const noexcept { return value; }
};
struct NumberArg {
    double value = 0;
    operator double() const noexcept { return value; }
};
struct WholeArg {
    int value = 0;
    operator int() const noexcept { return value; }
};
struct OptionalWholeArg {
    int value = 0;
    operator int() const noexcept { return value; }
};
struct DayArg {
    int32_t value = 0;
    operator int32_t() const noexcept { return value; }
};
struct MomentArg {
    int64_t value = 0;
    operator int64_t() const noexcept { return value; }
};
struct FlagArg {
    bool value = false;
    operator bool() const noexcept { return value; }
};
template <int Most>
struct TextsArg {
    std::vector<std::string> values;
};

// A number cut to a whole one as the strict kinds take it: beyond +-2e9 0.
inline int wholeNumber(double n) noexcept
{
    return std::isfinite(n) && std::fabs(n) < 2e9 ? static_cast<int>(std::trunc(n)) : 0;
}

// The data type mismatch (9) of a routine's argument, naming the routine.
[[noreturn]] inline void throwArgumentMismatch(std::string_view routine)
{
    std::string name(routine);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    throw RuntimeError(err::DataTypeMismatch,
                       name.empty() ? std::string("Data type mismatch.") : "Data type mismatch (" + name + ")");
}

namespace adapt_detail {

// A text as it stands, a number as TRANSFORM shows it under the caller's
// switches, "" for other kinds.
std::string optionalText(const Value& v, const ProcedureCall& call);

// Where an argument comes from: the call, its place, the routine's name.
struct ArgPlace {
    const ProcedureCall& call;
    size_t index;
    std::string_view routine;
};

[[noreturn]] inline void mismatch(std::string_view routine) { throwArgumentMismatch(routine); }

template <typename T>
struct Conv;

template <>
struct Conv<Value> {
    static Value from(const Value& v, const ArgPlace&) { return v; }
    static Value to(const Value& v) { return v; }
};
template <>
struct Conv<std::string> {
    static std::string from(const Value& v, const ArgPlace&)
    {
        if (v.isLogical() && !v.logical())
            return {};
        return v.text();
    }
    static Value to(const std::string& s) { return Value::character(s); }
};
template <>
struct Conv<double> {
    static double from(const Value& v, const ArgPlace&)
    {
        if (v.isLogical() && !v.logical())
            return 0;
        return v.number();
    }
    static Value to(double d) { return Value::numeric(d); }
};
template <>
struct Conv<int> {
    static int from(const Value& v, const ArgPlace&)
    {
        if (v.isLogical() && !v.logical())
            return 0;
        const double d = std::trunc(v.number());
        if (!(d >= -2147483648.0 && d <= 2147483647.0))
            throw RuntimeError(err::InvalidArgument, "Function argument value, type, or count is invalid.");
        return static_cast<int>(d);
    }
    static Value to(int n) { return Value::numeric(n, 0); }
};
template <>
struct Conv<bool> {
    static bool from(const Value& v, const ArgPlace&) { return v.logical(); }
    static Value to(bool b) { return Value::logical(b); }
};
template <>
struct Conv<TextArg> {
    static TextArg from(const Value& v, const ArgPlace& p)
    {
        if (!v.isCharacter())
            mismatch(p.routine);
        return {v.text()};
    }
    static Value to(const TextArg& t) { return Value::character(t.value); }
};
template <>
struct Conv<OptionalTextArg> {
    static OptionalTextArg from(const Value& v, const ArgPlace& p)
    {
        if (static_cast<int>(p.index) >= p.call.passed())
            return {};
        return {optionalText(v, p.call)};
    }
};
template <>
struct Conv<NumberArg> {
    static NumberArg from(const Value& v, const ArgPlace& p)
    {
        if (!v.isNumber())
            mismatch(p.routine);
        return {v.number()};
    }
};
template <>
struct Conv<WholeArg> {
    static WholeArg from(const Value& v, const ArgPlace& p)
    {
        if (!v.isNumber())
            mismatch(p.routine);
        return {wholeNumber(v.number())};
    }
};
template <>
struct Conv<OptionalWholeArg> {
    static OptionalWholeArg from(const Value& v, const ArgPlace&)
    {
        return {v.isNumber() ? wholeNumber(v.number()) : 0};
    }
};
template <>
struct Conv<DayArg> {
    static DayArg from(const Value& v, const ArgPlace& p)
    {
        if (!v.isDate() && !v.isDateTime())
            mismatch(p.routine);
        return {v.julianDay()};
    }
};
template <>
struct Conv<MomentArg> {
    static MomentArg from(const Value& v, const ArgPlace& p)
    {
        if (v.isDateTime())
            return {v.dateTimeMs()};
        if (v.isDate())
            return {int64_t{v.julianDay()} * kMsPerDay};
        mismatch(p.routine);
    }
};
template <>
struct Conv<FlagArg> {
    static FlagArg from(const Value& v, const ArgPlace&) { return {v.isLogical() && v.logical()}; }
};
template <int Most>
struct Conv<TextsArg<Most>> {
    static TextsArg<Most> from(const Value&, const ArgPlace& p)
    {
        if (p.call.passed() > Most) {
            std::string name(p.routine);
            for (char& c : name)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            throw RuntimeError(err::InvalidArgument, "Too many arguments (" + name + ")");
        }
        TextsArg<Most> out;
        for (int i = static_cast<int>(p.index); i < p.call.passed(); ++i) {
            const Value& v = p.call.arg(static_cast<size_t>(i));
            out.values.push_back(v.isCharacter() ? v.text() : std::string{});
        }
        return out;
    }
};

template <typename A>
constexpr bool isCall = std::is_same_v<std::remove_cvref_t<A>, ProcedureCall>;
template <typename A>
constexpr bool isOut = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> && !isCall<A>;

// Storage for one parameter: the converted argument, or a pointer to the call.
template <typename A>
using Slot = std::conditional_t<isCall<A>, ProcedureCall*, std::remove_cvref_t<A>>;

template <typename A>
decltype(auto) pass(Slot<A>& s)
{
    if constexpr (isCall<A>)
        return static_cast<ProcedureCall&>(*s);
    else
        return static_cast<Slot<A>&>(s);
}

// The argument each parameter takes: a ProcedureCall& parameter takes none.
template <typename... A>
constexpr std::array<size_t, sizeof...(A)> argumentIndexes()
{
    std::array<size_t, sizeof...(A)> out{};
    size_t next = 0, i = 0;
    ((out[i++] = isCall<A> ? 0 : next++), ...);
    return out;
}

template <typename R, typename... A, typename F, size_t... I>
Value invoke(F& f, ProcedureCall& call, [[maybe_unused]] std::string_view routine, std::index_sequence<I...>)
{
    [[maybe_unused]] constexpr std::array<size_t, sizeof...(A)> at = argumentIndexes<A...>();
    // Arguments past those passed read as the false of a left-out one.
    std::tuple<Slot<A>...> held{[&]() -> Slot<A> {
        if constexpr (isCall<A>)
            return &call;
        else
            return Conv<std::remove_cvref_t<A>>::from(std::as_const(call).arg(at[I]),
                                                      ArgPlace{std::as_const(call), at[I], routine});
    }()...};
    auto writeBack = [&] {
        (
            [&] {
                if constexpr (isOut<A>)
                    if (at[I] < static_cast<size_t>(call.passed()))
                        call.arg(at[I]) = Conv<std::remove_cvref_t<A>>::to(std::get<I>(held));
            }(),
            ...);
    };
    if constexpr (std::is_void_v<R>) {
        f(pass<A>(std::get<I>(held))...);
        writeBack();
        return Value::logical(true);
    } else {
        R r = f(pass<A>(std::get<I>(held))...);
        writeBack();
        return Conv<std::remove_cvref_t<R>>::to(r);
    }
}

template <typename R, typename... A, typename F>
ProcedureFn make(F f, std::string routine)
{
    return [f = std::move(f), routine = std::move(routine)](ProcedureCall& call) mutable -> Value {
        return invoke<R, A...>(f, call, routine, std::index_sequence_for<A...>{});
    };
}

template <typename T>
struct Traits : Traits<decltype(&T::operator())> {
};
template <typename R, typename... A>
struct Traits<R (*)(A...)> {
    template <typename F>
    static ProcedureFn adapt(F f, std::string routine)
    {
        return make<R, A...>(std::move(f), std::move(routine));
    }
};
template <typename C, typename R, typename... A>
struct Traits<R (C::*)(A...) const> {
    template <typename F>
    static ProcedureFn adapt(F f, std::string routine)
    {
        return make<R, A...>(std::move(f), std::move(routine));
    }
};
template <typename C, typename R, typename... A>
struct Traits<R (C::*)(A...)> {
    template <typename F>
    static ProcedureFn adapt(F f, std::string routine)
    {
        return make<R, A...>(std::move(f), std::move(routine));
    }
};

} // namespace adapt_detail

// A ProcedureFn over a typed function, function pointer or lambda; the
// routine's name is what a data type mismatch of a strict kind names.
template <typename F>
ProcedureFn adapt(F f, std::string_view routine = {})
{
    if constexpr (std::is_convertible_v<F, ProcedureFn> && std::is_invocable_r_v<Value, F, ProcedureCall&>)
        return ProcedureFn(std::move(f));
    else
        return adapt_detail::Traits<std::decay_t<F>>::adapt(std::move(f), std::string(routine));
}

} // namespace kw::rt
