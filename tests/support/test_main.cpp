// Test entry: a QApplication on the offscreen platform, then GoogleTest.
// Every test runs on a runtime of its own, made before its fixture and
// dropped after it, so no test sees what another left in the work areas,
// the switches, the menus or the interface services.
#include "runtime/ui/runtime.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class FreshRuntime : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        runtime_ = std::make_unique<kw::rt::Runtime>();
        runtime_->install();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { runtime_.reset(); }

private:
    std::unique_ptr<kw::rt::Runtime> runtime_;
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // The user's settings (window positions) of tests stay in a folder of
    // the run's own, never in the real user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRuntime);
    return RUN_ALL_TESTS();
}
