// Writes the object detail section's 44 layouts into the folder given, for
// the build to lay down in the installation's `reports` folder.

#include "reports/detaillayouts.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tv_mklayouts FOLDER\n");
        return 2;
    }
    try {
        reports::writeDetailLayouts(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tv_mklayouts: %s\n", e.what());
        return 1;
    }
    return 0;
}
