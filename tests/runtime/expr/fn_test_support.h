/*
 * Turns tables of built-in calls into checks. One-letter helpers build the argument and result
 * values, runCases sends each row through call and compares the outcome with same, and runErrors
 * compares the error number that errorOf catches. A failing row is reported and the rows after it
 * still run. The functions are inline because several test sources include this header.
 */
#pragma once
// Calls built-ins the way the evaluator does: by name through the table,
// with the table's argument counts enforced.
#include "runtime/expr/builtins.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kw::rt::test {

inline Value call(std::string_view name, std::vector<Value> args, const LangSettings& s = LangSettings{})
{
    const BuiltinInfo* b = findBuiltin(name);
    // An unknown name is a mistake in the test table, not a run-time error of the language. The
    // handlers here catch RuntimeError alone, so this exception ends the test and is not counted
    // as an expected error.
    if (!b)
        throw std::logic_error("no built-in " + std::string(name));
    if (static_cast<int>(args.size()) < b->minArgs || static_cast<int>(args.size()) > b->maxArgs)
        throw RuntimeError(err::InvalidArgument, "argument count");
    return b->fn(s, args);
}

// The error number a call raises, 0 when it raises none.
inline int errorOf(std::string_view name, std::vector<Value> args, const LangSettings& s = LangSettings{})
{
    try {
        (void)call(name, std::move(args), s);
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

inline Value C(const char* t) { return Value::character(t); }
inline Value C(std::string t) { return Value::character(std::move(t)); }
inline Value N(double v, int decimals = 0) { return Value::numeric(v, decimals); }
inline Value I(int32_t v) { return Value::integer(v); }
// Units are ten-thousandths: Y(15000) is 1.50.
inline Value Y(int64_t units) { return Value::currency(units); }
inline Value L(bool b) { return Value::logical(b); }
inline Value D(int y, int m, int d) { return Value::date(julianFromYmd(y, m, d)); }
inline Value T(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    // Milliseconds, counted from the same day numbers as D: 22:30:15 adds 81,015,000 to the day's
    // start.
    return Value::dateTime(int64_t{julianFromYmd(y, m, d)} * kMsPerDay + (h * 3600 + mi * 60 + s) * 1000);
}
inline Value Null() { return Value::null(); }
// Day number 0 stands for no date, as 0 does for a datetime.
inline Value EmptyDate() { return Value::date(0); }

// Same kind and content; numbers to 1e-9 and, when fixed, the same decimals.
inline ::testing::AssertionResult same(const Value& got, const Value& want)
{
    // Kinds must match before content is read, so an integer 5 never passes for a numeric 5.
    if (got.kind() != want.kind())
        return ::testing::AssertionFailure() << "kind " << int(got.kind()) << ", wanted " << int(want.kind());
    // The lengths in the message reveal differences in trailing blanks.
    if (got.isCharacter() && got.text() != want.text())
        return ::testing::AssertionFailure() << "\"" << got.text() << "\" (" << got.text().size() << "), wanted \""
                                             << want.text() << "\" (" << want.text().size() << ")";
    if (got.isNumeric()) {
        if (std::fabs(got.number() - want.number()) > 1e-9)
            return ::testing::AssertionFailure() << got.number() << ", wanted " << want.number();
        // Negative decimals in the expected value mean they are not fixed, so they are not
        // compared.
        if (want.decimals() >= 0 && got.decimals() != want.decimals())
            return ::testing::AssertionFailure() << "decimals " << got.decimals() << ", wanted " << want.decimals();
        return ::testing::AssertionSuccess();
    }
    if (!got.isCharacter() && !got.sameAs(want))
        return ::testing::AssertionFailure() << "different value";
    return ::testing::AssertionSuccess();
}

struct Case {
    const char* fn;
    std::vector<Value> args;
    Value want;
};

struct ErrorCase {
    const char* fn;
    std::vector<Value> args;
    int error;
};

inline void runCases(const std::vector<Case>& cases, const LangSettings& s = LangSettings{})
{
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.fn) + " case " + std::to_string(i));
        // The handler sits inside the loop: a row that raises becomes one failure and the next row
        // still runs.
        try {
            EXPECT_TRUE(same(call(c.fn, c.args, s), c.want)) << c.fn;
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << c.fn << " raised " << e.number() << ": " << e.what();
        }
    }
}

// A call that raises nothing yields 0, so a missing error shows up as a mismatch with the expected
// number.
inline void runErrors(const std::vector<ErrorCase>& cases, const LangSettings& s = LangSettings{})
{
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(errorOf(cases[i].fn, cases[i].args, s), cases[i].error) << cases[i].fn << " case " << i;
}

} // namespace kw::rt::test
