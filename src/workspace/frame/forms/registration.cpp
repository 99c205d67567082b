#include "workspace/frame/forms/registration.h"

#include "common/forms/childwindows.h"
#include "common/tools.h"
#include "workspace/binding/services.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/window.h"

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

} // namespace

void registerWorkspace(QWidget *)
{
    common::registerTool(QStringLiteral("appraisal"), [] {
        binding::handled(nullptr, QStringLiteral("appraisal"), [] { openWorkspace(); });
    });
}

} // namespace workspace::forms
