#include "viewer/forms/viewerapp.h"

#include "common/forms/widgetmessages.h"
#include "common/messages.h"

#include <QApplication>
#include <QDir>

namespace viewer::forms {

ViewerApp::ViewerApp(Build build) : build_(build) {}

ViewerApp::~ViewerApp()
{
    down_ = true;
    delete dashboard_;
    session_.closeAll();
}

bool ViewerApp::start(const QString &folder, bool withSplash)
{
    try {
        openFolder(session_, folder, build_);
    } catch (const FolderError &e) {
        common::stop("Tavrell Appraisal Viewer", QString::fromStdString(e.what()));
        return false;
    }
    window_ = std::make_unique<MainWindow>(build_);
    window_->onClose = [this] { shutdown(); };
    window_->show();
    if (withSplash)
        splash(window_.get());
    dashboard_ = new Dashboard(session_, build_, window_.get());
    dashboard_->onShutdown = [this] { shutdown(); };
    dashboard_->show();
    dashboard_->activateWindow();
    return true;
}

void ViewerApp::shutdown()
{
    if (down_)
        return;
    down_ = true;
    if (window_)
        window_->onClose = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != window_.get())
            w->close();
    if (window_)
        window_->close();
    session_.closeAll();
    QApplication::quit();
}

int runViewer(Build build, int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::forms::WidgetMessages messages;
    common::setMessages(&messages);
    ViewerApp viewer(build);
    if (!viewer.start(folderToRead(build, QApplication::applicationDirPath(), QDir::currentPath())))
        return 1;
    return app.exec();
}

} // namespace viewer::forms
