// The practice tests build windows, so they need a QApplication; they run on
// the offscreen platform, with the program's settings in a scratch folder and
// passwords hashed at the hash library's lowest cost.

#include "shell/users/passwords.h"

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
    QApplication app(argc, argv);
    shell::users::setHashCost(shell::users::lowestHashCost());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
