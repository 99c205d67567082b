#include "workspace/frame/forms/registration.h"

#include "binding/services.h"
#include "common/forms/childwindows.h"
#include "common/tools.h"
#include "shell/launcher.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/window.h"

#include <QTabWidget>
#include <QWidget>

namespace workspace::forms {

namespace {

const QString kWindow = QStringLiteral("frmAppraisal");

// Brings the open workspace to the front, or opens one over the open appraisal.
void openWorkspace()
{
    if (QWidget *open = common::forms::childWindow(kWindow)) {
        common::forms::bringChildToFront(open);
        return;
    }
    store::Rows &rows = store::rows(store::session());
    auto *window = new AppraisalWindow(rows);
    // Only the top is stored; the window takes the area's width and the
    // height below its top (never less than its controls need), and keeps
    // them while the main window is sized, until the user sizes it.
    common::forms::ChildOptions place;
    place.position = QPoint(0, frame::windowTop(rows.session()));
    place.fillArea = true;
    if (!common::forms::childArea())
        place.size = QSize(1000, 640);
    common::forms::showChildWindow(window, place);
}

// Where the open workspace stands: its tab and what that tab's page keeps.
// The step it gives back goes there again in the workspace opened next,
// when that one is over the same appraisal and has the same tabs.
std::function<void()> keepPlace()
{
    auto *open = qobject_cast<AppraisalWindow *>(common::forms::childWindow(kWindow));
    if (!open)
        return nullptr;
    const QString appraisal = store::session().global;
    const int tab = open->tabs()->currentIndex();
    auto *page = qobject_cast<WorkspacePage *>(open->tabs()->currentWidget());
    const QString pageName = page ? page->objectName() : QString();
    const QVariant pagePlace = page ? page->place() : QVariant();
    return [appraisal, tab, pageName, pagePlace] {
        auto *reopened = qobject_cast<AppraisalWindow *>(common::forms::childWindow(kWindow));
        if (!reopened || store::session().global != appraisal || tab < 0 || tab >= reopened->tabs()->count() ||
            reopened->tabs()->widget(tab)->objectName() != pageName || !reopened->tabs()->isTabEnabled(tab))
            return;
        reopened->tabs()->setCurrentIndex(tab);
        if (auto *page = qobject_cast<WorkspacePage *>(reopened->tabs()->widget(tab)); page && pagePlace.isValid())
            page->returnTo(pagePlace);
    };
}

} // namespace

void registerWorkspace(QWidget *)
{
    shell::setPlaceKeeper(keepPlace);
    common::registerTool(QStringLiteral("appraisal"), [] {
        binding::handled(nullptr, QStringLiteral("appraisal"), [] { openWorkspace(); });
    });
}

} // namespace workspace::forms
