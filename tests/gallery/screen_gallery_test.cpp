// Builds every registered screen, checks its named controls and size, and
// writes its picture into the folder KW_SCREENSHOTS names.
#include "support/screen_gallery.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace kw::test {
namespace {

// Runs through the registered screens one at a time: build, show, check controls and size, save a
// picture, destroy, clean up. Pictures are written just when KW_SCREENSHOTS names a folder; unset
// and empty count the same.
QString screenshotFolder()
{
    const char* dir = std::getenv("KW_SCREENSHOTS");
    return dir && *dir ? QString::fromLocal8Bit(dir) : QString();
}

TEST(ScreenGallery, EveryScreenBuildsWithItsControls)
{
    const QString folder = screenshotFolder();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    for (const GalleryScreen& screen : galleryScreens()) {
        SCOPED_TRACE(screen.name.toStdString());
        std::unique_ptr<QWidget> widget(screen.build());
        ASSERT_NE(widget, nullptr);
        if (!widget->isVisible())
            widget->show();
        QApplication::processEvents();
        for (const QString& control : screen.controls) {
            // The name may belong to the form itself, which findChild() does not cover, as it
            // searches descendants.
            const bool found = widget->objectName() == control
                || widget->findChild<QObject*>(control) != nullptr;
            EXPECT_TRUE(found) << "control " << control.toStdString() << " missing";
        }
        if (screen.size.isValid()) {
            EXPECT_EQ(widget->size(), screen.size);
        }
        if (!folder.isEmpty()) {
            EXPECT_TRUE(widget->grab().save(folder + "/" + screen.name + ".png"));
        }
        // The widget goes before clean-up, because clean-up removes the runtime and tables the
        // form was built on.
        widget.reset();
        if (screen.cleanUp)
            screen.cleanUp();
    }
}

} // namespace
} // namespace kw::test
