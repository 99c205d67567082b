#include "viewer/forms/viewerapp.h"

int main(int argc, char *argv[])
{
    return viewer::forms::runViewer(viewer::Build::Preview, argc, argv);
}
