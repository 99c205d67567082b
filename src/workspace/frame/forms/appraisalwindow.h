#pragma once
// The workspace window `frmAppraisal`: one window over the open appraisal
// with its twelve tabs. It opens no tables: it works on the session's work
// areas through the current-row service. Creating it makes its variables and
// runs the tab setup routines before any control exists; closing it releases
// them and stores its top in `company`.

#include "binding/forms/pictureshost.h"
#include "store/rows.h"
#include "workspace/frame/forms/workspacepage.h"
#include "workspace/frame/window.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QPushButton;
class QTabWidget;

namespace workspace::forms {

class AppraisalWindow : public QWidget, public PicturesHost {
    Q_OBJECT
public:
    explicit AppraisalWindow(store::Rows &rows, const frame::CreationOptions &options = {},
                             QWidget *parent = nullptr);
    ~AppraisalWindow() override;

    store::Rows &rows() const { return rows_; }
    QTabWidget *tabs() const { return tabs_; }
    WorkspacePage *page(const QString &objectName) const;

    // The window's routines that re-apply control rules on the pages.
    void reapply(Rule rule);
    void reapplyPictures() override { reapply(Rule::Pictures); }
    void reapplyObjectPictures() override
    {
        if (WorkspacePage *objects = page(QStringLiteral("Object")))
            objects->reapply(Rule::Pictures);
    }
    // `reportfieldssetup` on the Objects tab's editors and note.
    void reportFieldsSetup();
    // `objectcompcount` and the comparables tab caption.
    void objectCompCount();

    // The top the window stands at inside the main window.
    int topPosition() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tabChanged(int index);
    void selectTab(int index);
    void leaveTab(int index);

    store::Rows &rows_;
    QTabWidget *tabs_ = nullptr;
    std::vector<WorkspacePage *> pages_;
    int current_ = -1;
    bool closed_ = false;
    QPointer<QWidget> watchedFrame_;
    int normalTop_ = 0;
};

} // namespace workspace::forms
