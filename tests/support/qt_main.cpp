// Tests that start other programs (QProcess) or arm timers need a
// QCoreApplication in the process; gtest's own main does not make one.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
