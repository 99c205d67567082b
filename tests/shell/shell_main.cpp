// The shell's tests run with a QApplication (forms and the splash need one)
// on the offscreen platform, with the settings and the runtime folder (where
// the single-instance socket lives) in a scratch folder, so no test reads or
// writes the user's own settings or meets a running appraiser.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", (scratch.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", scratch.path().toUtf8()); // made 0700 by QTemporaryDir
    QApplication app(argc, argv);
    app.setOrganizationName("Tavrell Software Inc");
    app.setApplicationName("appraiser");
    app.setApplicationVersion("5.0.0");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
