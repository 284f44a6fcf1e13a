// The row picture: which names a double click opens, and that none of them
// leads out of the installation.
#include "classes/base_controls/img_tagger.h"
#include "controls_fixture.h"
#include "runtime/os/paths.h"

#include <filesystem>
#include <fstream>

namespace kw::test {
namespace {

class RowPictures : public ControlsTest {
protected:
    // Writes a small file below the test's home folder, making the folders on the way to it.
    void file(const std::string& relative)
    {
        const std::filesystem::path p = std::filesystem::path(home_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
};

TEST_F(RowPictures, OnlyAnExistingFileBelowTheProgramFolderIsOpened)
{
    file("data/QEL/bitmaps/red.jpg");
    file("outside.txt");
    // This file lies beside the home folder, not in it, so it is removed by hand at the end.
    const std::filesystem::path outside = std::filesystem::path(home_).parent_path() / "kw_outside_picture.jpg";
    std::ofstream(outside) << "x";
    // Despite its name this is a plain folder: it exists inside the installation but is not a
    // file, so it must not open.
    std::filesystem::create_directories(std::filesystem::path(home_) / "data/QEL/bitmaps/link");
    // The path of this link lies inside the installation and only its target is outside, so
    // comparing path texts would not be enough.
    std::filesystem::create_symlink(outside, std::filesystem::path(home_) / "data/QEL/bitmaps/escape.jpg");
    struct Case {
        std::string name;
        bool opened;
    };
    // Names may use backslashes and any letter case. From data/QEL/bitmaps three steps up end in
    // the home folder itself, so outside.txt is allowed; a fourth step leaves it and is refused.
    const Case cases[] = {
        {"data\\QEL\\bitmaps\\red.jpg", true},
        {"DATA\\qel\\Bitmaps\\RED.JPG", true},
        {home_ + "/data/QEL/bitmaps/red.jpg", true},
        {"  ", false},
        {"data\\QEL\\bitmaps\\blue.jpg", false},
        {"data\\QEL\\bitmaps\\..\\..\\..\\outside.txt", true},
        {"data\\QEL\\bitmaps\\..\\..\\..\\..\\kw_outside_picture.jpg", false},
        {outside.string(), false},
        {"data\\QEL\\bitmaps\\escape.jpg", false},
        {"data\\QEL\\bitmaps\\link", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kw::classes::installedFile(c.name).has_value(), c.opened);
    }
    std::filesystem::remove(outside);
}

TEST_F(RowPictures, ADoubleClickWithoutAFileOpensNothing)
{
    kw::classes::img_tagger* picture = nullptr;
    show([&](kw::rt::Form& f) {
        picture = new kw::classes::img_tagger(&f, "img_ShowBMP");
        picture->setGeometry(10, 10, 100, 100);
    });
    picture->setProperty("cfilename", QString("data\\QEL\\bitmaps\\none.jpg"));
    // DblClick answers false both for a missing file and, below, for an absolute path outside the
    // installation.
    EXPECT_FALSE(picture->DblClick());
    picture->setProperty("cfilename", QString("/etc/passwd"));
    EXPECT_FALSE(picture->DblClick());
    QTest::mouseDClick(picture, Qt::LeftButton);
    picture->setPicture("data\\QEL\\bitmaps\\none.jpg");
    EXPECT_TRUE(picture->pixmap().isNull());
}

} // namespace
} // namespace kw::test
