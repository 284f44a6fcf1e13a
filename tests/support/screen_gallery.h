#pragma once
// The screen gallery: every screen class registers a factory that builds it
// over a small fixture. One test (tests/gallery) builds each, checks the
// controls it names are present and, when KW_SCREENSHOTS names a folder,
// writes a PNG of it there.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kw::test {

struct GalleryScreen {
    QString name;                       // file name of the PNG, and the test's label
    std::function<QWidget*()> build;    // builds the screen, shown or not; the gallery owns it
    QStringList controls;               // object names that must be found below the screen
    QSize size;                         // expected size of the screen, or empty for any
    std::function<void()> cleanUp = {}; // releases what the fixture made, after the shot
};

std::vector<GalleryScreen>& galleryScreens();

struct GalleryEntry {
    explicit GalleryEntry(GalleryScreen screen) { galleryScreens().push_back(std::move(screen)); }
};

} // namespace kw::test

// Registers one screen: KW_GALLERY_SCREEN(listview_demo) { return GalleryScreen{...}; }
#define KW_GALLERY_SCREEN(id)                                                                                          \
    static kw::test::GalleryScreen kwGalleryMake_##id();                                                               \
    static const kw::test::GalleryEntry kwGalleryEntry_##id{kwGalleryMake_##id()};                                     \
    static kw::test::GalleryScreen kwGalleryMake_##id()
