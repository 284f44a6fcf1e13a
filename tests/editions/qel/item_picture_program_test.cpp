// The item picture of the size-run grid: the toolbar made once and docked
// in the desktop frame, the current working line's own picture or nojpg.jpg
// (never a file a style code names outside the bitmaps folder), and the
// double click opening the shown picture.
#include "classes/app_toolbars/tbr_itt_jpg.h"
#include "core/startup/title.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/programs/item_picture_program.h"
#include "runtime/os/desktop.h"
#include "runtime/ui/object_ref.h"
#include "support/demo_program.h"

#include <QDesktopServices>
#include <QImage>
#include <QMainWindow>
#include <QUrl>

#include <filesystem>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

namespace qel = kw::editions::qel;
using kw::rt::Value;

// Stands in for the desktop's programs: records what would have been opened.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    QStringList files;
public slots:
    void open(const QUrl& url) { files.append(url.fileName()); }
};

class ItemPictureTest : public DemoProgramTest {
protected:
    std::vector<std::string> ownTables() const override { return {"data/QEL/xxitemt.dbf"}; }
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::core::setDesktopFrame(&frame);
        QDesktopServices::setUrlHandler("file", &opened, "open");
        picture("data/QEL/bitmaps/PLO100.jpg", Qt::red);
        picture("data/QEL/bitmaps/nojpg.jpg", Qt::gray);
        // A picture outside the bitmaps folder a style code could point at.
        picture("data/QEL/SECRET.jpg", Qt::blue);
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("file");
        kw::core::setDesktopFrame(nullptr);
        DemoProgramTest::TearDown();
    }
    void picture(const std::string& rel, Qt::GlobalColor colour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(native(rel)), "JPG"));
    }
    static void onLine(const std::string& style)
    {
        appendRow(kw::core::kWorkingLinesArea, {{"ZORD", text("2")}, {"SCODE", text(style)}});
    }
    kw::classes::tbr_itt_jpg* toolbar()
    {
        return qobject_cast<kw::classes::tbr_itt_jpg*>(kw::rt::toQObject(globals().get("tbrjpg")));
    }
    std::string shown() { return toolbar()->image()->property("cfilename").toString().toStdString(); }

    QMainWindow frame;
    OpenedFiles opened;
};

TEST_F(ItemPictureTest, TheLineToolbarHookMakesOneDockedToolbar)
{
    frame.show();
    qel::callHook("LTB_JPEG");
    kw::classes::tbr_itt_jpg* bar = toolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), &frame);
    EXPECT_EQ(frame.toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->amdocked);
    // The floating size is kept for when it is undocked.
    EXPECT_EQ(bar->beforedockheight, 120);
    EXPECT_EQ(bar->beforedockwidth, 160);
    qel::callHook("LTB_JPEG");
    EXPECT_EQ(toolbar(), bar);
    EXPECT_EQ(frame.findChildren<kw::classes::tbr_itt_jpg*>().size(), 1);
}

TEST_F(ItemPictureTest, RowEntryShowsTheLinesOwnPicture)
{
    const struct {
        const char* style;
        const char* file;
    } cases[] = {
        {"PLO100", "data\\QEL\\bitmaps\\PLO100.jpg"},
        {"PLO999", "data\\QEL\\bitmaps\\nojpg.jpg"},
        // Style codes that would lead out of the bitmaps folder.
        {"..\\SECRET", "data\\QEL\\bitmaps\\nojpg.jpg"},
        {"../SECRET", "data\\QEL\\bitmaps\\nojpg.jpg"},
        {"C:SECRET", "data\\QEL\\bitmaps\\nojpg.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        onLine(c.style);
        std::vector<Value> fromAvailability{Value::logical(false)};
        qel::callHook("ITT_JPEG", fromAvailability);
        EXPECT_EQ(shown(), c.file);
        EXPECT_FALSE(toolbar()->image()->pixmap().isNull());
    }
}

TEST_F(ItemPictureTest, NoLineOrNoPictureAtAll)
{
    qel::callHook("LTB_JPEG");
    EXPECT_EQ(shown(), "data\\QEL\\bitmaps\\nojpg.jpg");
    std::filesystem::remove(native("data/QEL/bitmaps/nojpg.jpg"));
    onLine("PLO999");
    std::vector<Value> fromAvailability{Value::logical(false)};
    qel::callHook("ITT_JPEG", fromAvailability);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(toolbar()->image()->pixmap().isNull());
    // Nothing shown: the double click opens nothing.
    EXPECT_EQ(qel::callHook("ITT_JPGC").number(), kw::rt::shellcode::FileNotFound);
    EXPECT_TRUE(opened.files.isEmpty());
}

TEST_F(ItemPictureTest, DoubleClickOpensTheShownPicture)
{
    onLine("PLO100");
    qel::callHook("LTB_JPEG");
    // The vendor's hook list: the picture's double click is in force.
    globals().dimension(kw::core::kHookListName, 1, 0, kw::rt::VarScope::Public);
    globals().setElement(kw::core::kHookListName, 1, 0, text("ITT_JPGC"));
    emit toolbar()->image()->doubleClicked();
    EXPECT_EQ(opened.files, QStringList{"PLO100.jpg"});
    EXPECT_EQ(qel::callHook("ITT_JPGC").number(), kw::rt::shellcode::Success);
}

} // namespace
} // namespace kw::test

#include "item_picture_program_test.moc"
