#pragma once
// The program's runtime with a screen to put controls on: a modeless form,
// shown and active, so that the focus moves between its controls as a
// user's keys move it; dates by year, month and day; small cursors.
#include "runtime/expr/fn_date.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/form.h"
#include "runtime/value/date.h"
#include "support/program_test.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace kw::test {

class ControlsTest : public ProgramTest {
protected:
    void TearDown() override
    {
        screen.reset();
        kw::rt::setClockForTests(0);
        ProgramTest::TearDown();
    }

    // The screen, built by `place` and shown.
    kw::rt::Form& show(const std::function<void(kw::rt::Form&)>& place, QSize size = {400, 300})
    {
        screen = std::make_unique<kw::rt::Form>();
        screen->setObjectName("frm_test");
        screen->setModal(false);
        screen->resize(size);
        place(*screen);
        std::vector<kw::rt::Value> none;
        EXPECT_TRUE(screen->create(none));
        screen->Show();
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
        return *screen;
    }

    static kw::rt::Value date(int y, int m, int d) { return kw::rt::Value::date(kw::rt::julianFromYmd(y, m, d)); }
    static std::string ymd(const kw::rt::Value& v)
    {
        if (!v.isDate())
            return "not a date";
        if (v.julianDay() == 0)
            return "empty";
        const kw::rt::Ymd d = kw::rt::ymdFromJulian(v.julianDay());
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
        return buf;
    }
    // Pins today (and the clock's time of day, in seconds).
    static void today(int y, int m, int d, double seconds = 12 * 3600)
    {
        kw::rt::setClockForTests(static_cast<int64_t>(kw::rt::julianFromYmd(y, m, d)) * kw::rt::kMsPerDay +
                                 static_cast<int64_t>(seconds * 1000));
    }

    static kw::rt::Value chars(const std::string& s) { return kw::rt::Value::character(s); }
    static kw::rt::Value num(double d, int decimals = 0) { return kw::rt::Value::numeric(d, decimals); }

    std::unique_ptr<kw::rt::Form> screen;
};

} // namespace kw::test
