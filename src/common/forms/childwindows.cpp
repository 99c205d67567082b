#include "common/forms/childwindows.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProxyStyle>

namespace common::forms {

namespace {

QPointer<QMdiArea> &area()
{
    static QPointer<QMdiArea> a;
    return a;
}

// A maximised child window keeps its own title bar, with its caption and its
// restore and close buttons, instead of handing them to the main window's
// menu bar: the main window's caption stays the one the program gives it
// (the open appraisal), never "... - [workspace caption]".
class KeepTitleBarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *answer) const override
    {
        if (hint == SH_Workspace_FillSpaceOnMaximize)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// A window that closes itself (its own "Close" button) takes its frame with
// it; the area would otherwise keep an empty frame. The check waits until the
// close is over, so a window that refuses to close keeps its frame.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QMdiSubWindow *frame, QWidget *window) : QObject(frame), frame_(frame), window_(window)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Close)
            QMetaObject::invokeMethod(this, [this] { afterClose(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void afterClose()
    {
        if (!frame_ || (window_ && !window_->isHidden()))
            return;
        // The window has had its close already: the frame goes without
        // sending it a second one.
        frame_->hide();
        frame_->deleteLater();
    }
    QPointer<QMdiSubWindow> frame_;
    QPointer<QWidget> window_;
};

// Keeps a frame filling the area below its top while the area changes size,
// until the user moves or sizes the frame.
class AreaFiller : public QObject {
public:
    AreaFiller(QMdiSubWindow *frame, QMdiArea *area)
        : QObject(frame), frameObject_(frame), areaObject_(area), frame_(frame), area_(area)
    {
        area->viewport()->installEventFilter(this);
        frame->installEventFilter(this);
        fill();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        frame_ = qobject_cast<QMdiSubWindow *>(frameObject_.data());
        area_ = qobject_cast<QMdiArea *>(areaObject_.data());
        if (!frame_ || !area_)
            return false;
        if (watched == area_->viewport() && event->type() == QEvent::Resize)
            fill();
        else if (watched == frame_ && !filling_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                 !frame_->isMaximized() && !frame_->isMinimized() && frame_->isVisible())
            stop(); // the user's own place and size from now on
        return false;
    }

private:
    void fill()
    {
        if (frame_->isMaximized() || frame_->isMinimized())
            return;
        const QSize room = area_->viewport()->size();
        const int top = frame_->y();
        const QSize size = QSize(room.width() - frame_->x(), room.height() - top).expandedTo(frame_->minimumSizeHint());
        filling_ = true;
        frame_->resize(size);
        filling_ = false;
    }
    void stop()
    {
        area_->viewport()->removeEventFilter(this);
        frame_->removeEventFilter(this);
        deleteLater();
    }
    // Held as objects: the frame and the area send events while they are
    // destroyed, when they are no longer a frame and an area; qobject_cast
    // then finds nothing, where a typed pointer would be cast wrongly.
    QPointer<QObject> frameObject_;
    QPointer<QObject> areaObject_;
    QMdiSubWindow *frame_ = nullptr;
    QMdiArea *area_ = nullptr;
    bool filling_ = false;
};

bool open(const QMdiSubWindow *frame)
{
    return frame && frame->widget() && !frame->widget()->isHidden() && !frame->isHidden();
}

QMdiSubWindow *frameOf(QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

} // namespace

void setChildArea(QMdiArea *a)
{
    area() = a;
}

QMdiArea *childArea()
{
    return area();
}

QWidget *showChildWindow(QWidget *window, const ChildOptions &options)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!options.activate)
        window->setAttribute(Qt::WA_ShowWithoutActivating);
    QMdiArea *host = area();
    if (!host) {
        window->setWindowFlag(Qt::Window, true);
        if (options.position)
            window->move(*options.position);
        if (options.size.isValid())
            window->resize(options.size);
        if (options.maximised)
            window->showMaximized();
        else
            window->show();
        if (options.activate) {
            window->raise();
            window->activateWindow();
        }
        return window;
    }

    // What the user types in stays where it is when the window must not take the focus.
    QPointer<QMdiSubWindow> wasActive = host->activeSubWindow();
    QPointer<QWidget> hadFocus = QApplication::focusWidget();
    QMdiSubWindow *frame = host->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (!options.activate)
        frame->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *style = new KeepTitleBarStyle;
    style->setParent(frame);
    frame->setStyle(style);
    new CloseWatcher(frame, window);

    const QSize room = host->viewport()->size();
    QSize size = options.size.isValid() ? options.size : frame->sizeHint();
    if (!options.size.isValid())
        size = size.boundedTo(room).expandedTo(frame->minimumSizeHint().boundedTo(room));
    frame->resize(size);
    if (options.position)
        frame->move(*options.position);
    if (options.maximised)
        frame->showMaximized();
    else
        frame->show();
    if (options.fillArea)
        new AreaFiller(frame, host);
    if (options.activate) {
        frame->raise();
        host->setActiveSubWindow(frame);
        window->setFocus();
        return frame;
    }
    if (wasActive && wasActive != frame)
        host->setActiveSubWindow(wasActive);
    frame->raise();
    if (hadFocus) {
        if (!hadFocus->isActiveWindow())
            hadFocus->activateWindow();
        hadFocus->setFocus();
    }
    return frame;
}

QList<QWidget *> childWindows()
{
    QList<QWidget *> out;
    if (QMdiArea *host = area()) {
        for (QMdiSubWindow *frame : host->subWindowList(QMdiArea::CreationOrder))
            if (open(frame))
                out << frame->widget();
        return out;
    }
    return out;
}

QWidget *childWindow(const QString &objectName)
{
    for (QWidget *w : childWindows())
        if (w->objectName() == objectName)
            return w;
    if (!area())
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && !w->isHidden())
                return w;
    return nullptr;
}

QWidget *activeChildWindow()
{
    if (QMdiArea *host = area()) {
        QMdiSubWindow *frame = host->activeSubWindow();
        return open(frame) ? frame->widget() : nullptr;
    }
    return nullptr;
}

QWidget *childFrame(QWidget *window)
{
    if (QMdiSubWindow *frame = frameOf(window))
        return frame;
    return window;
}

void bringChildToFront(QWidget *window)
{
    if (!window)
        return;
    QWidget *frame = childFrame(window);
    if (frame->isMinimized())
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    frame->show();
    frame->raise();
    if (QMdiSubWindow *sub = frameOf(window)) {
        if (QMdiArea *host = sub->mdiArea())
            host->setActiveSubWindow(sub);
    } else {
        frame->activateWindow();
    }
}

void closeChildWindows(bool onlyActive)
{
    QMdiArea *host = area();
    if (!host)
        return;
    if (onlyActive) {
        if (QMdiSubWindow *frame = host->activeSubWindow())
            frame->close();
        return;
    }
    host->closeAllSubWindows();
}

} // namespace common::forms
