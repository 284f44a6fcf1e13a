// The tagger toolbar lays out only its visible members, keeps OK buttons at
// least 55 pixels wide, enables its members from the counts and the host's
// flags, hands clicks to the host form, and finds its pictures in the
// installation whatever the working folder.
#include "classes/second_base/cnt_sherlock.h"
#include "classes/second_base/container_buttons.h"
#include "classes/second_base/themed_controls.h"
#include "lists/tagger/cnt_toolbar.h"
#include "support/demo_program.h"

#include <QDir>
#include <QWidget>

namespace kw::test {
namespace {

using kw::lists::cnt_toolbar;

class TaggerHost : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    Q_INVOKABLE void okay_(int button) { calls.push_back("okay " + std::to_string(button)); }
    Q_INVOKABLE void cancel_() { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

class TaggerToolbarTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        host_ = std::make_unique<TaggerHost>();
        bar_ = new cnt_toolbar(host_.get());
    }
    void counts(int items, int checked)
    {
        bar_->tally()->setText(QString::number(items));
        bar_->checked()->setText(QString::number(checked));
        bar_->onRefresh();
    }
    std::unique_ptr<TaggerHost> host_;
    cnt_toolbar* bar_ = nullptr;
};

TEST_F(TaggerToolbarTest, ANarrowOkButtonBecomes55WideAndCancelFollowsIt)
{
    bar_->okButton(1)->setText("OK");
    bar_->okButton(1)->setFixedWidth(30);
    bar_->resize_tbr();
    EXPECT_EQ(bar_->okButton(1)->width(), 55);
    EXPECT_EQ(bar_->cancelButton()->x(), bar_->okButton(1)->x() + 55 + 5);
}

TEST_F(TaggerToolbarTest, HiddenMembersTakeNoRoom)
{
    bar_->okButton(3)->setText("Third");
    bar_->okButton(3)->show();
    bar_->resize_tbr();
    const int afterOne = bar_->okButton(1)->x() + bar_->okButton(1)->width() + 5;
    EXPECT_EQ(bar_->okButton(3)->x(), afterOne); // button 2 hidden
    EXPECT_EQ(bar_->cancelButton()->x(), afterOne + bar_->okButton(3)->width() + 5);
    const int tagWidth = bar_->width();
    auto* tally = bar_->tally();
    const int tagged =
        bar_->checkAllButton()->width() + bar_->checked()->width() + bar_->uncheckAllButton()->width() + 15;

    // Pick mode: the three tagging members go and the search box follows the count.
    bar_->checkAllButton()->hide();
    bar_->checked()->hide();
    bar_->uncheckAllButton()->hide();
    bar_->resize_tbr();
    EXPECT_EQ(bar_->sherlock()->x(), tally->x() + tally->width() + 5);
    EXPECT_EQ(bar_->width(), tagWidth - tagged);
}

TEST_F(TaggerToolbarTest, EnablingFollowsTheCountsAndTheHostFlags)
{
    host_->setProperty("disablenoitems_ok1", true);
    host_->setProperty("disablenonechecked_ok2", true);
    bar_->setProperty("enabled_ok2", true);
    bar_->okButton(2)->show();

    counts(0, 0);
    EXPECT_FALSE(bar_->okButton(1)->isEnabled());
    EXPECT_FALSE(bar_->okButton(2)->isEnabled());
    EXPECT_FALSE(bar_->checkAllButton()->isEnabled());
    EXPECT_FALSE(bar_->uncheckAllButton()->isEnabled());
    EXPECT_FALSE(bar_->sherlock()->isEnabled());
    EXPECT_TRUE(bar_->cancelButton()->isEnabled());

    counts(3, 0);
    EXPECT_TRUE(bar_->okButton(1)->isEnabled());
    EXPECT_FALSE(bar_->okButton(2)->isEnabled());
    EXPECT_TRUE(bar_->checkAllButton()->isEnabled());
    EXPECT_TRUE(bar_->sherlock()->isEnabled());

    counts(3, 1); // a check
    EXPECT_TRUE(bar_->okButton(2)->isEnabled());
    EXPECT_TRUE(bar_->uncheckAllButton()->isEnabled());

    // Visible but not enabled by the host: off whatever the counts.
    bar_->setProperty("enabled_ok2", false);
    counts(3, 1);
    EXPECT_FALSE(bar_->okButton(2)->isEnabled());
    EXPECT_FALSE(bar_->okButton(3)->isEnabled());
}

TEST_F(TaggerToolbarTest, ButtonsCallTheHostFormOrSaySoWhenItHasNoOkay)
{
    counts(2, 0);
    bar_->okButton(1)->click();
    bar_->cancelButton()->click();
    EXPECT_EQ(host_->calls, (std::vector<std::string>{"okay 1", "cancel"}));
    EXPECT_EQ(bar_->okButton(1)->text(), "  &OK");

    QWidget bare;
    auto* lone = new cnt_toolbar(&bare);
    ui_->expectBox(1, "Sorry, Cannot Ok this!  Form does NOT have an Okay method!");
    lone->okButton(1)->click();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(TaggerToolbarTest, CheckPicturesComeFromTheInstallationNotTheWorkingFolder)
{
    // The tests run in the build folder, which has no images folder.
    ASSERT_FALSE(QDir(QDir::currentPath()).exists("images/_check.bmp"));
    EXPECT_FALSE(bar_->checkAllButton()->icon().isNull());
    EXPECT_FALSE(bar_->uncheckAllButton()->icon().isNull());

    // A picture missing from the installation leaves the caption alone.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(home_) + "/images/_nocheck.bmp"));
    cnt_toolbar other(host_.get());
    EXPECT_FALSE(other.checkAllButton()->icon().isNull());
    EXPECT_TRUE(other.uncheckAllButton()->icon().isNull());
    EXPECT_FALSE(other.uncheckAllButton()->text().isEmpty());
}

TEST_F(TaggerToolbarTest, CaptionsShowAsTypedExceptTheAccessKeyMark)
{
    struct Case {
        const char* caption;
        const char* shown;
    } cases[] = {{"  \\<OK", "  &OK"}, {"Save & Close", "Save && Close"}, {"Pre\\<view \"A\"", "Pre&view \"A\""}};
    for (const Case& c : cases)
        EXPECT_EQ(cnt_toolbar::buttonText(c.caption), QString::fromLatin1(c.shown)) << c.caption;
}

} // namespace
} // namespace kw::test

#include "cnt_toolbar_test.moc"
