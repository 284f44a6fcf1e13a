/*
 * Runs a lock attempt at once and, while it fails, repeats it after each short pause until it
 * succeeds or the count or deadline runs out.
 */
#include "runtime/table/lock_retry.h"

#include "runtime/expr/settings.h"

#include <chrono>
#include <thread>

namespace kw::rt {

namespace {
constexpr auto kPause = std::chrono::milliseconds(50);
}

bool retryLock(const std::function<bool()>& attempt)
{
    if (attempt())
        return true;
    const LangSettings& s = settings();
    const int n = s.reprocess;
    if (n == 0)
        return false;
    const bool forever = n == kReprocessForever || n == kReprocessAutomatic;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(s.reprocessSeconds ? n : 0);
    // With a count of 3, tries 0, 1 and 2 each pause and attempt, four attempts in all.
    for (int tries = 0;; ++tries) {
        if (!forever) {
            if (s.reprocessSeconds ? std::chrono::steady_clock::now() >= until : tries >= n)
                return false;
        }
        std::this_thread::sleep_for(kPause);
        if (attempt())
            return true;
    }
}

} // namespace kw::rt
