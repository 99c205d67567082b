// The whole program's tests run with a QApplication on the offscreen
// platform, the settings and the runtime folder in a scratch folder, so no
// test meets the user's own settings or a running appraiser.

#include "shell/forms/application.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", (scratch.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", scratch.path().toUtf8());
    shell::forms::Application app(argc, argv); // with the program's look
    app.setOrganizationName("Tavrell Software Inc");
    app.setApplicationName("appraiser");
    app.setApplicationVersion("5.0.0");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
