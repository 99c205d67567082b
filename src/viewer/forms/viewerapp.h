#pragma once
// The viewer's start-up and shutdown, shared by the preview (`pelmara`) and
// the CD build (`viewer`): the folder's tables, the main window, the splash
// and the dashboard. main() builds one and runs the event loop.

#include "viewer/forms/viewerwindows.h"

#include <memory>

namespace viewer::forms {

class ViewerApp {
public:
    explicit ViewerApp(Build build);
    ~ViewerApp();

    // Opens the tables of `folder` and shows the main window, the splash and
    // the dashboard. A missing or damaged table is said, naming the file, and
    // false returned: the program then ends.
    bool start(const QString &folder, bool withSplash = true);
    // Writes nothing back (the tables are read only), closes every window
    // and table and ends the event loop.
    void shutdown();

    store::Session &session() { return session_; }
    MainWindow *window() const { return window_.get(); }
    Dashboard *dashboard() const { return dashboard_; }

private:
    Build build_;
    store::Session session_;
    std::unique_ptr<MainWindow> window_;
    Dashboard *dashboard_ = nullptr;
    bool down_ = false;
};

// The whole program: the folder it reads, start-up, the event loop.
int runViewer(Build build, int argc, char *argv[]);

} // namespace viewer::forms
