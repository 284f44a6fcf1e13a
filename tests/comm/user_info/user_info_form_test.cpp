// The user-information form over the demo installation: the one record of
// the user-information table is made, replaced, shown again and left alone.
#include "comm/user_info/frm_xxrepxxx.h"

#include "core/tables/table_open.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_bridge.h"
#include "support/demo_program_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// Each test opens the real form through run() and works its boxes and buttons from a queued step.
// The table is inspected only after the form has closed.
class UserInfoForm : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().forms.setTestHook(&hook);
        // The trailing blank is there to be trimmed: the window title and the stored name are both
        // expected without it.
        kw::core::setPublic("vrepname", Value::character("Demo Representative "));
        kw::core::setPublic("vrepcpu", Value::character("DM1"));
    }
    void TearDown() override
    {
        // Checked here for every test, so a queued step whose form never opened makes the test
        // fail.
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }
    // Finds the edit box by object name, "rin_fax" giving "txt_rin_fax". The result is null when
    // the form has no such box, and the callers use it unchecked.
    static QLineEdit* box(kw::rt::Form& f, const char* field)
    {
        return f.findChild<QLineEdit*>(QStringLiteral("txt_") + QString::fromLatin1(field));
    }
    // The step is queued first because doForm is what brings it into play. It has to end with a
    // button that closes the form, as save and cancel do.
    void run(std::function<void(kw::rt::Form&)> step)
    {
        hook.expect(kw::comm::kUserInfoForm, std::move(step));
        program().forms.doForm(kw::comm::kUserInfoForm);
    }
    // Looks the area up afresh on each call and relies on the form leaving its table open.
    static kw::rt::WorkArea& rin() { return kw::rt::workAreas().at(kw::comm::kUserInfoArea); }
    // Drops the padding of the character field, so an empty field compares equal to "".
    static std::string field(const char* name) { return kw::core::trimmed(rin().value(name).text()); }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(UserInfoForm, TheFirstSaveMakesTheOneRecordWithTheAddressInCapitals)
{
    run([](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "User Information - Demo Representative - DM1");
        // There is no record yet, so the boxes must start out empty.
        for (const char* name : {"rin_phone", "rin_fax", "rin_mobile", "rin_email"})
            EXPECT_TRUE(box(f, name)->text().isEmpty()) << name;
        box(f, "rin_phone")->setText("555-0100");
        box(f, "rin_mobile")->setText("555-0199");
        // Real key events, unlike setText, so the change to capitals during typing is put to the
        // test.
        QTest::keyClicks(box(f, "rin_email"), "rep@example.com");
        EXPECT_EQ(box(f, "rin_email")->text().toStdString(), "REP@EXAMPLE.COM") << "capitals as typed";
        kw::rt::clickButton(&f, "cmd_src_save");
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::comm::kUserInfoArea) << "the table stays open and selected";
    // Fatal, since going to record 1 makes sense only if the save made one.
    ASSERT_EQ(rin().reccount(), 1u);
    rin().go(1);
    EXPECT_EQ(field("rin_cpu"), "DM1");
    EXPECT_EQ(field("rin_name"), "Demo Representative");
    EXPECT_EQ(field("rin_phone"), "555-0100");
    EXPECT_EQ(field("rin_fax"), "");
    EXPECT_EQ(field("rin_email"), "REP@EXAMPLE.COM");
    EXPECT_TRUE(rin().value("export").logical());

    // A second save replaces the record; the computer code in force goes in.
    kw::core::setPublic("vrepcpu", Value::character("DM2"));
    run([](kw::rt::Form& f) {
        // The form opened again starts from the record saved before.
        EXPECT_EQ(box(f, "rin_phone")->text().toStdString(), "555-0100");
        // setText sends no key events, so the capitals found in the table afterwards do not depend
        // on typing.
        box(f, "rin_email")->setText("other@example.com");
        kw::rt::clickButton(&f, "cmd_src_save");
    });
    // Still one record: the second save wrote over the first instead of adding to it.
    ASSERT_EQ(rin().reccount(), 1u);
    rin().go(1);
    EXPECT_EQ(field("rin_cpu"), "DM2");
    EXPECT_EQ(field("rin_email"), "OTHER@EXAMPLE.COM") << "capitals also when not typed";
}

TEST_F(UserInfoForm, RefreshDropsTheEditsAndCancelLeavesTheRecordAlone)
{
    // The first run only provides a saved record, which refresh and cancel can then be measured
    // against.
    run([](kw::rt::Form& f) {
        box(f, "rin_fax")->setText("555-0111");
        kw::rt::clickButton(&f, "cmd_src_save");
    });
    // Starts at 1 so that the 2 left behind by cancel shows as a change.
    kw::core::setPublic("oc", Value::numeric(1, 0));
    run([](kw::rt::Form& f) {
        box(f, "rin_fax")->setText("999");
        kw::rt::clickButton(&f, "cmd_src_refresh");
        // The unsaved 999 gives way to the stored number, and the form stays open for the next
        // step.
        EXPECT_EQ(box(f, "rin_fax")->text().toStdString(), "555-0111");
        EXPECT_FALSE(f.isReleased());
        // A second unsaved edit: cancel closes the form, and the table must still hold 555-0111,
        // not 888.
        box(f, "rin_fax")->setText("888");
        kw::rt::clickButton(&f, "cmd_oc_cancel");
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_EQ(kw::core::globalValue("oc").number(), 2);
    ASSERT_EQ(rin().reccount(), 1u);
    rin().go(1);
    EXPECT_EQ(field("rin_fax"), "555-0111");
}

} // namespace
} // namespace kw::test
