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
// A function returning nothing answers true.
#include "runtime/expr/procedures.h"
#include "runtime/value/error.h"
#include "runtime/value/value.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kw::rt {

namespace adapt_detail {

template <typename T>
struct Conv;

template <>
struct Conv<Value> {
    static Value from(const Value& v) { return v; }
    static Value to(const Value& v) { return v; }
};
template <>
struct Conv<std::string> {
    static std::string from(const Value& v)
    {
        if (v.isLogical() && !v.logical())
            return {};
        return v.text();
    }
    static Value to(const std::string& s) { return Value::character(s); }
};
template <>
struct Conv<double> {
    static double from(const Value& v)
    {
        if (v.isLogical() && !v.logical())
            return 0;
        return v.number();
    }
    static Value to(double d) { return Value::numeric(d); }
};
template <>
struct Conv<int> {
    static int from(const Value& v)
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
    static bool from(const Value& v) { return v.logical(); }
    static Value to(bool b) { return Value::logical(b); }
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
Value invoke(F& f, ProcedureCall& call, std::index_sequence<I...>)
{
    [[maybe_unused]] constexpr std::array<size_t, sizeof...(A)> at = argumentIndexes<A...>();
    // Arguments past those passed read as the false of a left-out one.
    std::tuple<Slot<A>...> slots{[&]() -> Slot<A> {
        if constexpr (isCall<A>)
            return &call;
        else
            return Conv<std::remove_cvref_t<A>>::from(std::as_const(call).arg(at[I]));
    }()...};
    auto writeBack = [&] {
        (
            [&] {
                if constexpr (isOut<A>)
                    if (at[I] < static_cast<size_t>(call.passed()))
                        call.arg(at[I]) = Conv<std::remove_cvref_t<A>>::to(std::get<I>(slots));
            }(),
            ...);
    };
    if constexpr (std::is_void_v<R>) {
        f(pass<A>(std::get<I>(slots))...);
        writeBack();
        return Value::logical(true);
    } else {
        R r = f(pass<A>(std::get<I>(slots))...);
        writeBack();
        return Conv<std::remove_cvref_t<R>>::to(r);
    }
}

template <typename R, typename... A, typename F>
ProcedureFn make(F f)
{
    return [f = std::move(f)](ProcedureCall& call) mutable -> Value {
        return invoke<R, A...>(f, call, std::index_sequence_for<A...>{});
    };
}

template <typename T>
struct Traits : Traits<decltype(&T::operator())> {};
template <typename R, typename... A>
struct Traits<R (*)(A...)> {
    template <typename F>
    static ProcedureFn adapt(F f) { return make<R, A...>(std::move(f)); }
};
template <typename C, typename R, typename... A>
struct Traits<R (C::*)(A...) const> {
    template <typename F>
    static ProcedureFn adapt(F f) { return make<R, A...>(std::move(f)); }
};
template <typename C, typename R, typename... A>
struct Traits<R (C::*)(A...)> {
    template <typename F>
    static ProcedureFn adapt(F f) { return make<R, A...>(std::move(f)); }
};

} // namespace adapt_detail

// A ProcedureFn over a typed function, function pointer or lambda.
template <typename F>
ProcedureFn adapt(F f)
{
    if constexpr (std::is_convertible_v<F, ProcedureFn> && std::is_invocable_r_v<Value, F, ProcedureCall&>)
        return ProcedureFn(std::move(f));
    else
        return adapt_detail::Traits<std::decay_t<F>>::adapt(std::move(f));
}

} // namespace kw::rt
