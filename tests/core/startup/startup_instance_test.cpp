// A second copy brings the first forward and quits; the splash fades in;
// the globals and the two-digit-year window of every pass.
#include "core/startup/declar.h"
#include "core/messages/messages.h"
#include "core/startup/splash.h"
#include "core/startup/startup_tables.h"
#include "startup_fixture.h"

#include <QDate>
#include <QLabel>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// Covers the pieces of start-up that can be checked without reaching the main screen: the
// single-instance lock, the splash, the year window and the globals set by xxdeclar. The instance
// tests play both copies in one process, with a SingleInstance of the same name and lock folder
// standing for the other copy. The tests of xxdeclar first leave values or a file as an earlier
// pass or the vendor would, then call it and read the globals and settings.
TEST_F(StartupTest, SecondCopyBringsTheFirstForwardAndQuits)
{
    frame_->show();
    ASSERT_TRUE(kw::core::xxmultkw(kw::core::startupTiming().lockFolder));
    EXPECT_EQ(frame_->property(kw::core::kFileDescription).toInt(), 1);
    frame_->showMinimized();
    // The window state changes through events, so the wait lets them run; without it the later
    // check could pass on a frame that was never minimized.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame_->isMinimized(); }, 2000));

    // The second copy: start-up quits before any table is opened.
    kw::rt::SingleInstance second(kw::core::kFileDescription, kw::core::startupTiming().lockFolder);
    // Nothing else is asked of the first copy: the refused attempt is enough to bring it forward,
    // and the wait below delivers the request.
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame_->isMinimized(); }, 5000));
}

TEST_F(StartupTest, SecondCopyOfTheWholeProgramOpensNoTable)
{
    ASSERT_TRUE(kw::core::xxmultkw(kw::core::startupTiming().lockFolder));
    // The lock is given up so that the other object can take it, which makes the program started
    // below the second copy.
    kw::core::releaseSingleInstance();
    kw::rt::SingleInstance first(kw::core::kFileDescription, kw::core::startupTiming().lockFolder);
    ASSERT_TRUE(first.tryAcquire());
    kw::core::callProcedure("xxkwanta");
    EXPECT_TRUE(kw::rt::workAreas().openAreas().empty());
    EXPECT_EQ(kw::core::splashForm(), nullptr);
    EXPECT_TRUE(ui_->shown().empty());
}

TEST_F(StartupTest, SplashFadesInOverOneSecond)
{
    kw::core::Splashform splash("Quality Embroidered Linens", "Z1CR", "images\\kwlsplash.bmp",
                                "data\\QEL\\bitmaps\\QEL.jpg", 2026);
    EXPECT_EQ(splash.size(), QSize(550, 316));
    EXPECT_EQ(splash.findChild<QLabel*>("labelmsg")->size(), QSize(255, 18));
    EXPECT_EQ(splash.findChild<QLabel*>("lblVersion")->text(), "Version Z1CR");
    EXPECT_EQ(splash.findChild<QLabel*>("lblProduct")->text(),
              QString::fromUtf8("Kwanta\u00ae for Quality Embroidered Linens"));
    EXPECT_TRUE(splash.findChild<QLabel*>("lblNotice1")->text().contains("1994-2026"));
    kw::core::OpacityTimer* t = splash.opacityTimer();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->interval(), 25);
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->alpha(), 0);
    // Stopped so that only the ticks made by hand are counted.
    t->stop();
    std::vector<int> alphas;
    // The first tick shows alpha 0 and each later one adds 0.025 of 255, cut to a whole number:
    // tick 40 gives 255 x 0.975 = 248.6, so 248. Forty steps of 25 ms make the one second.
    for (int i = 0; i < 41; ++i) {
        t->tick();
        alphas.push_back(t->alpha());
    }
    EXPECT_EQ(alphas[0], 0);
    EXPECT_EQ(alphas[1], 6);    // 255 x 0.025
    EXPECT_EQ(alphas[20], 127); // 255 x 0.5
    EXPECT_EQ(alphas[39], 248);
    EXPECT_EQ(alphas[40], 255);
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(t->ticks(), 41);
    splash.setStatus("Loading Main Screen...");
    EXPECT_EQ(splash.status(), "Loading Main Screen...");
    if (const char* keep = std::getenv("KW_SCREENSHOT_DIR"))
        splash.grab().save(QString(keep) + "/splash.png");
}

TEST_F(StartupTest, TwoDigitYearWindow)
{
    const struct {
        int year, century, rollover;
    } cases[] = {{2026, 20, 6}, {2020, 20, 0}, {2119, 20, 99}, {2120, 21, 0}, {1999, 19, 79}};
    // The window starts twenty years before the given year: 2026 gives 2006, so century 20 and
    // rollover 6. Two-digit years from 06 up fall in the 2000s, lower ones in the 2100s. 2119 and
    // 2120 lie on either side of a change of century, 2099 and 2100.
    for (const auto& c : cases) {
        const kw::core::YearWindow w = kw::core::yearWindow(c.year);
        EXPECT_EQ(w.century, c.century) << c.year;
        EXPECT_EQ(w.rollover, c.rollover) << c.year;
    }
}

TEST_F(StartupTest, GlobalDefaultsOfEveryPass)
{
    kw::core::openArea(1);
    // Three leftovers with three fates: oc is set back to 1, o_id is blanked to ten spaces and
    // an_id keeps its value.
    kw::core::setPublic("oc", Value::integer(3));
    kw::core::setPublic("o_id", Value::character("_ABC12345"));
    kw::core::setPublic("an_id", Value::character("_KEPT"));
    // Set to the opposite of what is expected, so that the check below proves xxdeclar turned it
    // on.
    kw::rt::settings().exact = false;
    kw::core::xxdeclar();

    const kw::core::YearWindow w = kw::core::yearWindow(QDate::currentDate().year());
    EXPECT_EQ(kw::rt::settings().centuryBase, w.century);
    EXPECT_EQ(kw::rt::settings().rollover, w.rollover);
    EXPECT_FALSE(kw::rt::settings().century);
    EXPECT_TRUE(kw::rt::settings().exact);
    EXPECT_FALSE(kw::rt::settings().safety);
    EXPECT_TRUE(kw::rt::settings().udfParmsByReference);

    EXPECT_EQ(globals().get("oc").number(), 1);
    EXPECT_EQ(globals().get("src").number(), 0);
    EXPECT_EQ(globals().get("marker").text(), "->");
    // The length of the marker "->"; the two values have to change together.
    EXPECT_EQ(globals().get("marklen").number(), 2);
    EXPECT_EQ(globals().get("ord_delim").number(), 1);
    EXPECT_EQ(globals().get("dospr").text(), "  ");
    EXPECT_EQ(globals().get("prfsab_e09").number(), 4);
    EXPECT_TRUE(globals().get("prfosr_das").logical());
    EXPECT_EQ(globals().get("z_id").text(), std::string(10, ' '));
    EXPECT_EQ(globals().get("vrepcpu").text(), "");
    // Declared only: false, or the value an earlier pass left.
    EXPECT_FALSE(globals().get("emchange").logical());
    EXPECT_EQ(globals().get("an_id").text(), "_KEPT");
    // Fields of the dictionary, blank at their width.
    EXPECT_EQ(globals().get("al").text(), std::string(10, ' '));
    EXPECT_EQ(globals().get("wa").number(), 0);
    // Keys of an earlier pass blanked, others not declared.
    EXPECT_EQ(globals().get("o_id").text(), std::string(10, ' '));
    // Unlike o_id, this key was not set before the call, so there was nothing to blank.
    EXPECT_FALSE(globals().exists("nc_id"));
    const std::string dd = globals().get("defaultdd").text();
    // The closing backslash lets a file name be appended directly.
    EXPECT_EQ(dd.back(), '\\');
    EXPECT_EQ(ui_->status(), kw::core::get_messag("_0230IK6RV").text);
}

TEST_F(StartupTest, OrderDelimiterFromTheVendorsMemoryFile)
{
    kw::core::openArea(1);
    // Written before the call, in the vendor's own folder; its 3 takes the place of the default 1
    // seen in the test above.
    kw::rt::saveMemoryFile("data\\QEL\\yyodelim", {{"ord_delim", Value::integer(3)}});
    kw::core::xxdeclar();
    EXPECT_EQ(globals().get("ord_delim").number(), 3);
}

} // namespace
} // namespace kw::test
