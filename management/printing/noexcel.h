#pragma once
// noexcel: the error handler a caller installs around starting the
// spreadsheet application; tells the representative and sets the caller's
// llcontinue false, so the caller stops.
namespace kw::management {

void noexcel();

} // namespace kw::management
