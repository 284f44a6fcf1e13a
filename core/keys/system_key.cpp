/*
 * Makes code-list keys from the system clock, using the last value issued, kept as a service of
 * the current runtime, to hold the sequence strictly rising.
 */
#include "core/keys/system_key.h"

#include "runtime/ui/runtime.h"

#include <chrono>

namespace kw::core {

namespace {

struct SystemKeyClock {
    int64_t last = -1;
};

// Nine base-36 digits hold about 1.0E14 milliseconds, over 3000 years from 1970.
constexpr int kDigits = 9;

} // namespace

std::string xxb36sys()
{
    using namespace std::chrono;
    int64_t& last = rt::Runtime::current().service<SystemKeyClock>().last;
    int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // If the last value was 1000 and the clock reads 1000 or 990, this key is made from 1001.
    if (now <= last)
        now = last + 1;
    last = now;
    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string key(kDigits, '0');
    // Filled from the right; places not reached keep their '0', so the length stays nine.
    for (int i = kDigits - 1; i >= 0 && now > 0; --i) {
        key[static_cast<size_t>(i)] = digits[now % 36];
        now /= 36;
    }
    return key;
}

} // namespace kw::core
