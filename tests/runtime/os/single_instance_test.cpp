#include "runtime/os/single_instance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalSocket>
#include <QThread>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace kw::rt;

namespace {

constexpr const char* kName = "Kwanta Order Writing System";

TEST(SingleInstance, SecondCopyAsksTheFirstToComeForward)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();

    auto first = std::make_unique<SingleInstance>(kName, folder);
    int callbacks = 0;
    first->onActivationRequested = [&] { ++callbacks; };
    QSignalSpy spy(first.get(), &SingleInstance::activationRequested);
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->holdsLock());

    SingleInstance second(kName, folder);
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.holdsLock());
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(callbacks, 1);

    // Another program description is another program.
    SingleInstance other("Kwandor", folder);
    EXPECT_TRUE(other.tryAcquire());

    // Once the first copy is gone the next one starts.
    first.reset();
    SingleInstance third(kName, folder);
    EXPECT_TRUE(third.tryAcquire());
}

TEST(SingleInstance, StrangersOnTheSocketAreIgnored)
{
    QTemporaryDir dir;
    SingleInstance first(kName, dir.path().toStdString());
    ASSERT_TRUE(first.tryAcquire());
    QSignalSpy spy(&first, &SingleInstance::activationRequested);
    QLocalSocket stranger;
    stranger.connectToServer(QString::fromStdString(first.socketPath()));
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write("rm -rf /\n");
    stranger.waitForBytesWritten(1000);
    EXPECT_FALSE(spy.wait(300));
}

// The other side of the cross-process test: runs only when the parent test
// starts this executable with the folder in the environment.
TEST(SingleInstanceChild, HoldTheLock)
{
    const char* folder = std::getenv("KW_SINGLE_INSTANCE_CHILD");
    if (!folder)
        GTEST_SKIP() << "runs as the child of the cross-process test";
    SingleInstance me(kName, folder);
    ASSERT_TRUE(me.tryAcquire());
    bool asked = false;
    QEventLoop loop;
    QObject::connect(&me, &SingleInstance::activationRequested, &loop, [&] {
        asked = true;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    std::printf("KW-CHILD-READY\n");
    std::fflush(stdout);
    loop.exec();
    std::printf(asked ? "KW-CHILD-ASKED\n" : "KW-CHILD-TIMEOUT\n");
    std::fflush(stdout);
    if (std::getenv("KW_SINGLE_INSTANCE_HANG"))
        QThread::sleep(60); // killed by the parent
}

class ChildProcess {
public:
    ChildProcess(const QString& folder, bool hang)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KW_SINGLE_INSTANCE_CHILD", folder);
        if (hang)
            env.insert("KW_SINGLE_INSTANCE_HANG", "1");
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SingleInstanceChild.HoldTheLock"});
    }
    ~ChildProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Reads output until the marker shows up.
    bool waitFor(const QByteArray& marker)
    {
        while (!seen.contains(marker)) {
            if (!process.waitForReadyRead(20000))
                return seen.contains(marker);
            seen += process.readAllStandardOutput();
        }
        return true;
    }
    QProcess process;
    QByteArray seen;
};

TEST(SingleInstance, AnotherProcessHoldsTheLockForItsLife)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        ChildProcess child(dir.path(), false);
        ASSERT_TRUE(child.waitFor("KW-CHILD-READY")) << child.seen.toStdString();
        SingleInstance me(kName, dir.path().toStdString());
        EXPECT_FALSE(me.tryAcquire());
        EXPECT_TRUE(child.waitFor("KW-CHILD-ASKED")) << child.seen.toStdString();
        EXPECT_TRUE(child.process.waitForFinished(10000));
    }
    {
        // A copy that dies without cleaning up leaves no working lock behind.
        ChildProcess child(dir.path(), true);
        ASSERT_TRUE(child.waitFor("KW-CHILD-READY")) << child.seen.toStdString();
        child.process.kill();
        ASSERT_TRUE(child.process.waitForFinished(5000));
    }
    SingleInstance me(kName, dir.path().toStdString());
    EXPECT_TRUE(me.tryAcquire());
}

} // namespace
