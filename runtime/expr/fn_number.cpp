// Number built-ins. Integer and currency arguments keep their kind where the
// platform keeps it (ABS, INT, ROUND, CEILING, FLOOR, MOD); computed numerics
// carry the decimals the platform shows for them.
#include "runtime/expr/fn_common.h"
#include "runtime/expr/fn_date.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace kw::rt::fn {

namespace {

// RAND's generator; the platform starts every session from the same seed.
std::minstd_rand& generator()
{
    // A local static, so all calls share one sequence, which runs on until rand is given a seed.
    static std::minstd_rand g(100001);
    return g;
}

// Runs the argument through numberArg but returns the Value itself, since callers need its kind
// and decimals and not just the number.
const Value& numberValue(Args a, size_t i, std::string_view function)
{
    (void)numberArg(a, i, function);
    return a[i];
}

// Gives an integer back for an integer argument, as long as the result fits 32 bits; otherwise a
// numeric without decimals. The range test must come before the cast, which is undefined for a
// double outside the range.
Value fromWhole(double whole, const Value& like)
{
    if (like.isInteger() && whole >= std::numeric_limits<int32_t>::min() &&
        whole <= std::numeric_limits<int32_t>::max())
        return Value::integer(static_cast<int32_t>(whole));
    return Value::numeric(whole, 0);
}

// q steps of currency units; beyond the currency range the result falls back
// to a numeric rather than wrapping round.
Value currencySteps(int64_t q, int64_t step)
{
    int64_t units = 0;
    // The product is tested for overflow because rounding away from zero near the edge of the
    // range can pass it.
    if (__builtin_mul_overflow(q, step, &units))
        return Value::numeric(static_cast<double>(q) * static_cast<double>(step) / 10000.0, 4);
    return Value::currency(units);
}

// Whole currency units toward zero, below or above.
Value unitsToward(int64_t units, int64_t step, int direction)
{
    // Integer division cuts toward zero and leaves a remainder with the sign of units, so one
    // correcting step at most is needed. For -2.5, or -25000 units, q is -2 and r is -5000:
    // direction -1 moves q to -3, while 1 and 0 leave it.
    int64_t q = units / step;
    const int64_t r = units % step;
    if (direction > 0 && r > 0)
        ++q;
    if (direction < 0 && r < 0)
        --q;
    return currencySteps(q, step);
}

// Currency arithmetic is exact while both sides fit the currency range.
bool fitsCurrency(const Value& v) { return v.isCurrency() || std::fabs(v.number()) < 9e14; }

// Currency is handled in integer units and never reaches f, so direction and f must describe the
// same rounding: 0 with trunc, 1 with ceil, -1 with floor.
Value wholeOf(Args a, std::string_view function, int direction, double (*f)(double))
{
    const Value& v = numberValue(a, 0, function);
    if (v.isCurrency())
        return unitsToward(v.currencyUnits(), 10000, direction);
    return fromWhole(f(v.number()), v);
}

uint32_t bits(Args a, size_t i, std::string_view function)
{
    const double v = numberArg(a, i, function);
    // Accepts the signed and the unsigned reading of 32 bits, so -1 and 4294967295 give the same
    // pattern. Writing the test as a negation also refuses NaN.
    if (!(v >= -2147483648.0 && v <= 4294967295.0))
        badArgument(function);
    // Goes through a 64-bit integer because casting a negative double straight to an unsigned type
    // is undefined.
    const auto w = static_cast<int64_t>(std::trunc(v));
    return static_cast<uint32_t>(w);
}

// The pattern is read back as signed, so a result with the top bit set is negative: 0x80000000
// gives -2147483648.
Value bitResult(uint32_t r) { return count(static_cast<int32_t>(r)); }

int mathDecimals(const Value& v, const LangSettings& s) { return std::max(s.decimals, shownDecimals(v, s)); }

} // namespace

Value abs(const LangSettings&, Args a)
{
    const Value& v = numberValue(a, 0, "ABS");
    if (v.isCurrency()) {
        const int64_t u = v.currencyUnits();
        // The lowest 64-bit value has no positive counterpart, and negating it would overflow, so
        // it leaves as a numeric.
        if (u == std::numeric_limits<int64_t>::min())
            return Value::numeric(-static_cast<double>(u) / 10000.0, 4); // beyond the currency range
        return Value::currency(u < 0 ? -u : u);
    }
    // The same edge for integers: the absolute value of -2147483648 does not fit, and fromWhole
    // then returns a numeric.
    if (v.isInteger())
        return fromWhole(std::fabs(v.number()), v);
    return Value::numeric(std::fabs(v.number()), v.decimals());
}

// The underscore is there because int is a C++ keyword. The lambda turns the overloaded std::trunc
// into the plain function pointer that wholeOf takes.
Value int_(const LangSettings&, Args a)
{
    return wholeOf(a, "INT", 0, [](double v) { return std::trunc(v); });
}

Value ceiling(const LangSettings&, Args a)
{
    return wholeOf(a, "CEILING", 1, [](double v) { return std::ceil(v); });
}

Value floor(const LangSettings&, Args a)
{
    return wholeOf(a, "FLOOR", -1, [](double v) { return std::floor(v); });
}

Value round(const LangSettings&, Args a)
{
    const Value& v = numberValue(a, 0, "ROUND");
    const int64_t d = wholeArg(a, 1, "ROUND");
    if (d < -18 || d > 18)
        badArgument("ROUND");
    const int places = static_cast<int>(d);
    if (v.isCurrency()) {
        if (places >= 4)
            return v;
        if (places < -14)
            return Value::currency(0); // beyond the largest currency value
        // The step is 10 to the power 4 - places, in units of a ten-thousandth. With places no
        // lower than -14 it reaches 10^18 at most, which still fits 64 bits.
        int64_t step = 1;
        for (int i = places; i < 4; ++i)
            step *= 10;
        const int64_t u = v.currencyUnits();
        int64_t q = u / step;
        const int64_t r = u % step;
        // Asks whether twice the remainder reaches the step, written so that nothing is doubled
        // and can overflow. Rounding 1.2350 to 2 places has step 100, q 123 and r 50; 50 >= 50
        // lifts q to 124, giving 1.24. The second test mirrors this for negative amounts.
        if (r >= step - r)
            ++q;
        else if (-r >= step + r)
            --q;
        return currencySteps(q, step);
    }
    const double r = roundHalfAway(v.number(), places);
    if (v.isInteger())
        return fromWhole(r, v);
    return Value::numeric(r, std::max(places, 0));
}

Value mod(const LangSettings& s, Args a)
{
    const Value& x = numberValue(a, 0, "MOD");
    const Value& y = numberValue(a, 1, "MOD");
    if (y.number() == 0.0)
        throw RuntimeError(err::DivisionByZero, "Division by zero (MOD)");
    if ((x.isCurrency() || y.isCurrency()) && fitsCurrency(x) && fitsCurrency(y)) {
        const int64_t u = x.currencyUnits(), w = y.currencyUnits();
        // Tested again because a divisor that is not zero as a number can still come to zero
        // currency units.
        if (w == 0)
            throw RuntimeError(err::DivisionByZero, "Division by zero (MOD)");
        // A divisor of -1 always leaves 0, and the lowest 64-bit value % -1 would overflow.
        int64_t r = w == -1 ? 0 : u % w;
        if (r != 0 && ((r < 0) != (w < 0)))
            r += w;
        return Value::currency(r);
    }
    // The result takes the sign of the divisor.
    const double dx = x.number(), dy = y.number();
    double r = std::fmod(dx, dy);
    // fmod gives the sign of the dividend, so a remainder of the other sign is moved by one
    // divisor: -7 and 3 give -1 + 3 = 2, while 7 and -3 give 1 - 3 = -2.
    if (r != 0.0 && ((r < 0) != (dy < 0)))
        r += dy;
    if (x.isInteger() && y.isInteger())
        return fromWhole(r, x);
    return Value::numeric(r, std::max(shownDecimals(x, s), shownDecimals(y, s)));
}

Value sqrt(const LangSettings& s, Args a)
{
    const Value& v = numberValue(a, 0, "SQRT");
    if (v.number() < 0)
        badArgument("SQRT");
    return Value::numeric(std::sqrt(v.number()), mathDecimals(v, s));
}

Value exp(const LangSettings& s, Args a)
{
    const Value& v = numberValue(a, 0, "EXP");
    return Value::numeric(std::exp(v.number()), mathDecimals(v, s));
}

Value log(const LangSettings& s, Args a)
{
    const Value& v = numberValue(a, 0, "LOG");
    if (v.number() <= 0)
        badArgument("LOG");
    return Value::numeric(std::log(v.number()), mathDecimals(v, s));
}

Value log10(const LangSettings& s, Args a)
{
    const Value& v = numberValue(a, 0, "LOG10");
    if (v.number() <= 0)
        badArgument("LOG10");
    return Value::numeric(std::log10(v.number()), mathDecimals(v, s));
}

Value sign(const LangSettings&, Args a)
{
    const double v = numberArg(a, 0, "SIGN");
    return count(v > 0 ? 1 : (v < 0 ? -1 : 0));
}

Value pi(const LangSettings& s, Args) { return Value::numeric(std::numbers::pi, s.decimals); }

// The plain name bitand is an alternative C++ spelling of &, hence the underscore. Further
// arguments are folded in one by one; a single one returns its own bits.
Value bitand_(const LangSettings&, Args a)
{
    uint32_t r = bits(a, 0, "BITAND");
    for (size_t i = 1; i < a.size(); ++i)
        r &= bits(a, i, "BITAND");
    return bitResult(r);
}

Value bitor_(const LangSettings&, Args a)
{
    uint32_t r = bits(a, 0, "BITOR");
    for (size_t i = 1; i < a.size(); ++i)
        r |= bits(a, i, "BITOR");
    return bitResult(r);
}

Value bitxor_(const LangSettings&, Args a)
{
    uint32_t r = bits(a, 0, "BITXOR");
    for (size_t i = 1; i < a.size(); ++i)
        r ^= bits(a, i, "BITXOR");
    return bitResult(r);
}

Value bitlshift(const LangSettings&, Args a)
{
    const uint32_t v = bits(a, 0, "BITLSHIFT");
    const int64_t n = wholeArg(a, 1, "BITLSHIFT");
    // Shifting a 32-bit value by 32 or more is undefined in C++, so 31 is the limit.
    if (n < 0 || n > 31)
        badArgument("BITLSHIFT");
    return bitResult(v << n);
}

Value bitrshift(const LangSettings&, Args a)
{
    const uint32_t v = bits(a, 0, "BITRSHIFT");
    const int64_t n = wholeArg(a, 1, "BITRSHIFT");
    if (n < 0 || n > 31)
        badArgument("BITRSHIFT");
    return bitResult(v >> n); // zeros come in from the left
}

Value rgb(const LangSettings&, Args a)
{
    int64_t c[3];
    for (size_t i = 0; i < 3; ++i) {
        c[i] = wholeArg(a, i, "RGB");
        if (c[i] < 0 || c[i] > 255)
            badArgument("RGB");
    }
    // The first component fills the lowest byte: 1, 2, 3 give 1 + 512 + 196608 = 197121.
    return count(c[0] + c[1] * 256 + c[2] * 65536);
}

} // namespace kw::rt::fn

namespace kw::rt::fn {

Value rand(const LangSettings& s, Args a)
{
    if (has(a, 0)) {
        const int64_t seed = wholeArg(a, 0, "RAND");
        // A negative seed takes the clock, so a pinned clock makes this repeatable too. Both
        // branches map into 1 to 2147483646, the generator's valid states; seed 0 therefore
        // becomes 1.
        if (seed < 0)
            generator().seed(static_cast<std::minstd_rand::result_type>(localNowMs() % 2147483646 + 1));
        else
            generator().seed(static_cast<std::minstd_rand::result_type>(seed % 2147483646 + 1));
    }
    // The generator gives 1 .. 2^31 - 2: shifted and scaled into [0, 1).
    const double x = static_cast<double>(generator()() - 1) / static_cast<double>(std::minstd_rand::max());
    return Value::numeric(x, s.decimals);
}

} // namespace kw::rt::fn
