/*
 * Gives the calendar and contact tests a running program with a fixed clock and a way to work its
 * modal forms. A test fills the tables, queues a step in the hook and then opens a form; the step
 * runs while the form is open and has to close it. Afterwards the test reads rows and globals back
 * as trimmed text, which makes dates, numbers and texts comparable with plain strings. When the
 * test ends, steps that were not used and errors caught from the event loop make it fail.
 */
#pragma once
// The demo installation with the whole program registered, the contact
// tables opened as at a vendor set-up, today pinned to Monday 21 December
// 2026, modal forms driven through the form runner's test hook and errors of
// the event loop collected.
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "management/management_register.h"
#include "runtime/expr/fn_date.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/date.h"
#include "support/demo_program.h"

#include <QListWidget>

#include <string>
#include <vector>

namespace kw::test {

// Base of the calendar and contact test classes. The form hook and the error list are members, so
// whatever the program holds of them must be released before the object goes.
class CalendarTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        // The clock takes milliseconds: the day number times the length of a day, plus ten hours,
        // which makes it 10:00 in the morning of the pinned day.
        kw::rt::setClockForTests(static_cast<int64_t>(today()) * kw::rt::kMsPerDay + 10 * 3600 * 1000);
        kw::core::ProgramRuntime& program = kw::core::programRuntime();
        kw::management::registerManagement(program.registry, program.forms);
        kw::core::callProcedure("kwlopendbf");
        program.forms.setTestHook(&hook);
        // An exception from an event handler would not reach the test body, so its text is kept
        // here and compared with an empty list in TearDown.
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        EXPECT_EQ(uiErrors, std::vector<std::string>{});
        // The hook is a member and the error handler captures this, so both are detached before
        // the base class shuts the program down.
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::rt::setUiErrorHandler({});
        kw::rt::setClockForTests(0);
        DemoProgramTest::TearDown();
    }

    // Days are handled as Julian day numbers, which is also how stored() and global() report
    // dates.
    static int32_t day(int y, int m, int d) { return kw::rt::julianFromYmd(y, m, d); }
    static int32_t today() { return day(2026, 12, 21); }
    static kw::rt::Value date(int32_t jd) { return kw::rt::Value::date(jd); }
    static kw::rt::Value num(double n) { return kw::rt::Value::numeric(n, 0); }
    double valueOf(const char* name) { return globals().get(name).number(); }

    // A contact item; a true `deleted` marks its row deleted.
    static uint32_t addItem(const std::string& cm_id, const std::string& u_id, int type, int32_t date,
                            const std::string& time, const std::string& regard, const std::string& name,
                            const std::string& vendor = "QEL", const std::string& memo = "", bool deleted = false)
    {
        // Contact items live in work area 64. The date function is qualified because the parameter
        // of the same name hides it.
        return appendRow(64,
                         {{"CM_ID", text(cm_id)},
                          {"U_ID", text(u_id)},
                          {"CMTYPE", num(type)},
                          {"CMDATE", CalendarTest::date(date)},
                          {"CMTIME", text(time)},
                          {"CMREGARD", text(regard)},
                          {"CMNNAME", text(name)},
                          {"CMV_ID", text(vendor)},
                          {"CMMEMO", text(memo)}},
                         deleted);
    }
    static std::string stored(int wa, uint32_t recno, const char* name)
    {
        // Looks at another record and then returns to the one the program was on. A position past
        // the last record is not restored, since there is no such record to go to.
        kw::rt::WorkArea& w = area(wa);
        const uint32_t saved = w.recno();
        w.go(recno);
        const kw::rt::Value v = w.value(name);
        if (saved <= w.reccount())
            w.go(saved);
        if (v.isDate())
            return std::to_string(v.julianDay());
        // Numbers are cut to whole ones, so a kind of 4 reads as "4".
        if (v.isNumber())
            return std::to_string(static_cast<long long>(v.number()));
        std::string s = v.isCharacter() ? v.text() : std::string{};
        // Fields are padded with blanks. For a text of blanks alone the search gives npos, and
        // npos + 1 is 0, so the whole text is erased.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    // The current customer: its cross-vendor id and names.
    void makeCurrent(const std::string& u_id, const std::string& soldTo, const std::string& shipTo)
    {
        // Both ids are set, so that the customer is the current one under either name.
        kw::core::setGlobal("nu_id", text(u_id));
        kw::core::setGlobal("u_id", text(u_id));
        kw::core::setGlobal("nxname", text(soldTo));
        kw::core::setGlobal("nsname", text(shipTo));
    }
    std::string global(const char* name)
    {
        const kw::rt::Value v = globals().get(name);
        if (v.isDate())
            return std::to_string(v.julianDay());
        if (v.isNumber())
            return std::to_string(static_cast<long long>(v.number()));
        if (v.isLogical())
            return v.logical() ? ".T." : ".F.";
        std::string s = v.isCharacter() ? v.text() : std::string{};
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    // Finds a control by object name. A missing one is recorded as a failure and null is returned,
    // because EXPECT does not stop the test.
    template <typename T = QWidget>
    static T* control(QWidget& form, const char* name)
    {
        T* w = form.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static std::vector<std::string> rows(QWidget& form, const char* list)
    {
        std::vector<std::string> out;
        auto* l = control<QListWidget>(form, list);
        // The test of l ends the loop at once for a missing list, which then gives no rows.
        for (int i = 0; l && i < l->count(); ++i)
            out.push_back(l->item(i)->text().toStdString());
        return out;
    }

    // Turns a complaint of the hook into a failure of the running test.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<std::string> uiErrors;
};

} // namespace kw::test
