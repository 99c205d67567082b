#include "workspace/frame/forms/registration.h"

#include "common/tools.h"
#include "workspace/binding/services.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/window.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace workspace::forms {

namespace {

QMdiArea *mdiOf(QWidget *host)
{
    if (auto *area = qobject_cast<QMdiArea *>(host))
        return area;
    if (auto *main = qobject_cast<QMainWindow *>(host))
        return qobject_cast<QMdiArea *>(main->centralWidget());
    return nullptr;
}

// Brings the open workspace to the front, or opens one over the open appraisal.
void openWorkspace(QWidget *host)
{
    if (host)
        if (auto *open = host->findChild<AppraisalWindow *>(QStringLiteral("frmAppraisal"))) {
            QWidget *frame = qobject_cast<QMdiSubWindow *>(open->parentWidget()) ? open->parentWidget() : open;
            frame->showNormal();
            frame->raise();
            frame->activateWindow();
            return;
        }
    store::Rows &rows = store::rows(store::session());
    auto *window = new AppraisalWindow(rows);
    window->setAttribute(Qt::WA_DeleteOnClose);
    const int top = frame::windowTop(rows.session());
    if (QMdiArea *area = mdiOf(host)) {
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->move(sub->x(), top);
        sub->showNormal();
        return;
    }
    // A window of its own, owned by the main window and kept over it.
    window->setParent(host, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    const QPoint origin = host ? host->geometry().topLeft() : QPoint();
    window->move(origin.x() + 8, origin.y() + top);
    window->resize(1000, 640);
    window->showNormal();
}

} // namespace

void registerWorkspace(QWidget *host)
{
    QPointer<QWidget> where(host);
    common::registerTool(QStringLiteral("appraisal"), [where] {
        binding::handled(nullptr, QStringLiteral("appraisal"), [where] { openWorkspace(where); });
    });
}

} // namespace workspace::forms
