#pragma once
// How long a lock that another program holds is tried again, as SET
// REPROCESS says: n more attempts a short pause apart, or attempts for n
// seconds, or for as long as it takes (-1, AUTOMATIC). At 0, the default,
// a lock is tried once: the platform does so whenever an error handler is in
// effect, and the program always has one (the interpreter's, or the
// caller's C++ code).
#include <functional>

namespace kw::rt {

// True as soon as an attempt succeeds; false when the attempts ran out.
bool retryLock(const std::function<bool()>& attempt);

} // namespace kw::rt
