// Nothing the representative typed is lost when the program is killed right
// after the save. The order is written in a child process (this test
// program, on the folder the parent made) through the real screens by key;
// it says when the size run has saved and waits on the main screen, the
// parent kills it with SIGKILL, reads the stored tables back and starts the
// program again on the same folder.
#include "core/startup/startup_runtime.h"
#include "runtime/os/paths.h"
#include "runtime/ui/form.h"
#include "runtime/value/text_trim.h"
#include "support/qel_order_steps.h"
#include "support/qel_road_fixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kw::test {
namespace {

using kw::rt::Value;

constexpr const char* kFolderVariable = "KW_KILLED_ORDER_FOLDER";
constexpr const char* kLockVariable = "KW_KILLED_ORDER_LOCK";
constexpr const char* kSavedMark = "KW-ORDER-SAVED ";

// The child's side: the parent's program folder and lock folder.
class QelOrderKilledChild : public QelRoadTest {
protected:
    void prepareFolder() override
    {
        const QByteArray folder = qgetenv(kFolderVariable);
        if (folder.isEmpty())
            GTEST_SKIP() << "runs as the child of the killed-program test";
        home_ = folder.toStdString();
        kw::rt::setProgramFolder(home_);
        lockFolder_ = qgetenv(kLockVariable).toStdString();
    }
};

TEST_F(QelOrderKilledChild, WritesAnOrderAndWaitsToBeKilled)
{
    runProgram([&](kw::rt::Form& main) {
        qel_order::pickCustomer(hook, 2, 2, "HARBOR INN");
        const std::string type = qel_order::newOrder(hook, *ui_, 1);
        const std::string order = kw::rt::trimmed(kw::core::globalText("o_id"));
        qel_order::lineItems(hook, {"_X0001", "_X0003"}, 4);
        qel_order::sizeRun(main, {{"_X0001", {2, 4, 4, 2, 0}}, {"_X0003", {6, 6}}});
        if (HasFailure())
            return;
        std::printf("\n%s%s|%s\n", kSavedMark, order.c_str(), type.c_str());
        std::fflush(stdout);
        // On the main screen, as a representative leaves it; the parent
        // kills the program here. An orphaned child gives up after a while.
        QEventLoop wait;
        QTimer::singleShot(300000, &wait, &QEventLoop::quit);
        wait.exec();
        ADD_FAILURE() << "the parent never killed the program";
    });
}

class QelOrderKilled : public QelRoadTest {};

TEST_F(QelOrderKilled, NothingTypedIsLostWhenTheProgramIsKilledAfterTheSave)
{
    // The child's own temporary folders stay below this test's.
    const std::string tmp = outside("tmp");
    std::filesystem::create_directories(tmp);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFolderVariable, QString::fromStdString(home_));
    env.insert(kLockVariable, QString::fromStdString(lockFolder_));
    env.insert("TMPDIR", QString::fromStdString(tmp));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("KW_SCREENSHOTS");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=QelOrderKilledChild.WritesAnOrderAndWaitsToBeKilled"});
    ASSERT_TRUE(child.waitForStarted(60000));

    // Generous waits: the child runs the whole program start and the road.
    QByteArray seen;
    std::string saved;
    while (saved.empty()) {
        const qsizetype at = seen.indexOf(kSavedMark);
        const qsizetype end = at < 0 ? -1 : seen.indexOf('\n', at);
        if (end >= 0) {
            const qsizetype from = at + static_cast<qsizetype>(std::string(kSavedMark).size());
            saved = seen.mid(from, end - from).toStdString();
            break;
        }
        if (child.state() == QProcess::NotRunning || !child.waitForReadyRead(240000))
            break;
        seen += child.readAll();
    }
    ASSERT_FALSE(saved.empty()) << "the child never saved:\n" << seen.toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the program was killed, not ended";

    const std::string order = saved.substr(0, saved.find('|'));
    const std::string type = saved.substr(saved.find('|') + 1);
    ASSERT_FALSE(order.empty());
    ASSERT_FALSE(type.empty()) << "an order type was picked";

    // What the killed program left: the header with the picked type, its
    // number, and totals equal to the sum of the two typed lines.
    const std::vector<std::map<std::string, Value>> header = onDisk("XXHEADER", order);
    const std::vector<std::map<std::string, Value>> detail = onDisk("XXDETAIL", order);
    ASSERT_EQ(detail.size(), 2u);
    std::map<std::string, std::string> lines;
    double sum = 0, units = 0;
    for (const auto& l : detail) {
        std::string& row = lines[kw::rt::trimmed(l.at("X_ID").text())];
        for (const char* z : {"NZ1", "NZ2", "NZ3", "NZ4", "NZ5"})
            row += kw::rt::trimmed(l.at(z).text()) + "/";
        row += " " + std::to_string(static_cast<int>(l.at("NZTU").number()));
        sum += l.at("NZTP").number();
        units += l.at("NZTU").number();
        EXPECT_GT(l.at("UPRICE").number(), 0) << "the line is priced";
    }
    EXPECT_EQ(lines, (std::map<std::string, std::string>{{"_X0001", "2/4/4/2// 12"}, {"_X0003", "6/6//// 12"}}));
    ASSERT_EQ(header.size(), 1u);
    const std::string code = kw::rt::trimmed(header[0].at("OXNUMBER").text());
    EXPECT_EQ(code.substr(code.size() < 6 ? 0 : code.size() - 6), "-10001") << code;
    EXPECT_EQ(kw::rt::trimmed(header[0].at("OXOTPCODE").text()), type);
    EXPECT_NEAR(header[0].at("O_PRICE").number(), sum, 0.005);
    EXPECT_EQ(header[0].at("O_NOLINES").number(), 2);
    EXPECT_EQ(header[0].at("O_NOUNITS").number(), units);

    // The next start over the killed program's folder and lock comes up
    // without a box and numbers the next order after the stored one.
    std::string next;
    runProgram([&](kw::rt::Form&) {
        qel_order::pickCustomer(hook, 1, 2, "HARBOR INN");
        qel_order::newOrder(hook, *ui_, 1);
        next = kw::rt::trimmed(kw::core::globalText("oxnumber"));
    });
    EXPECT_EQ(next, code.substr(0, code.size() - 6) + "-10002");
}

} // namespace
} // namespace kw::test
