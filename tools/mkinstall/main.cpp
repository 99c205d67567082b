// Lays down the installation folder the program copies its data folder from.
// Run by the build; the one argument is the folder to write.

#include "installation.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tv_mkinstall FOLDER\n");
        return 2;
    }
    try {
        install::writeInstallation(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tv_mkinstall: %s\n", e.what());
        return 1;
    }
    return 0;
}
