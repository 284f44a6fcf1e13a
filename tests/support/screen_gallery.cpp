/*
 * Holds the shared screen list, built on first call so static registrations can fill it.
 */
#include "support/screen_gallery.h"

namespace kw::test {

std::vector<GalleryScreen>& galleryScreens()
{
    static std::vector<GalleryScreen> screens;
    return screens;
}

} // namespace kw::test
