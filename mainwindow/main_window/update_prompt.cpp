/*
 * Offers the install of received updates when a marker file is present, and remembers accepted
 * markers in a set held by the current Runtime.
 */
#include "mainwindow/main_window/update_prompt.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"

#include <set>

namespace kw::mainwindow {

namespace {

constexpr int kYesNoQuestion = 36;

struct AcceptedUpdates {
    std::set<std::string> markers; // path and time of each marker accepted
};

AcceptedUpdates& accepted() { return rt::Runtime::current().service<AcceptedUpdates>(); }

// A marker is the same one while its path and time stay.
std::string markerIdentity(const std::string& path)
{
    // A marker written again at the same path gets a new time and so counts as new; an unreadable
    // time becomes "?".
    const auto native = rt::resolveExisting(path);
    const auto time = rt::fileTimeUtcMs(path);
    return (native ? *native : path) + "|" + (time ? std::to_string(*time) : std::string("?"));
}

} // namespace

std::string updateMarkerPath()
{
    // The folder in avc_path goes first; when it is blank, the vendor folder is used.
    std::string folder = core::trimmed(core::globalText("avc_path"));
    if (folder.empty())
        folder = core::vc_id_path();
    return folder + "\\inbox\\~success.dat";
}

bool askToInstallUpdates()
{
    const std::string path = updateMarkerPath();
    if (!rt::fileExists(path))
        return false;
    const std::string identity = markerIdentity(path);
    if (accepted().markers.count(identity))
        return false;
    const int answer = rt::ui().messageBox("Kwanta has received important updates. Install these updates now?",
                                           kYesNoQuestion, "Updates Available");
    // Any answer but Yes is not recorded, so the next call asks again.
    if (answer != rt::answer::Yes)
        return false;
    // Recorded before returning, so the same marker is not offered again after the restart.
    accepted().markers.insert(identity);
    return true;
}

void forgetAcceptedUpdates() { accepted().markers.clear(); }

} // namespace kw::mainwindow
