// The real program started twice: the second launch stands down at once and
// leaves the data alone. Each program gets a scratch home; both share one
// runtime folder, as two launches by the same user would.

#include "helpers.h"

#include "platform/os/singleinstance.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment environmentFor(const QString &home, const QString &runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

TEST(SecondLaunch, StandsDownWithoutTouchingTheData)
{
    QTemporaryDir runtime, firstHome, secondHome;
    QProcess first;
    first.setProcessEnvironment(environmentFor(firstHome.path(), runtime.path()));
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.setStandardOutputFile(QProcess::nullDevice());
    first.start(QStringLiteral(APPRAISER_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString socket = runtime.path() + "/" + platform::os::SingleInstance::markerOf("Tavrell Ostrand Edition")
                           + ".instance";
    ASSERT_TRUE(shelltest::waitUntil([&] { return QFileInfo::exists(socket); }, 20000))
        << "the first instance listens before it does anything else";

    QProcess second;
    second.setProcessEnvironment(environmentFor(secondHome.path(), runtime.path()));
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.setStandardOutputFile(QProcess::nullDevice());
    second.start(QStringLiteral(APPRAISER_PROGRAM), {});
    ASSERT_TRUE(second.waitForFinished(15000)) << "the second launch quits by itself";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(filesUnder(secondHome.path()), QStringList{}) << "it made no data folder, no settings, nothing";
    EXPECT_EQ(first.state(), QProcess::Running) << "the first instance goes on";

    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

} // namespace
