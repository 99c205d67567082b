#pragma once
// "Fast Data Entry/Edit", the sixth inner tab of the objects page, and the
// fast entry window `frmFastEntryUndocked` its Undock button opens: the same
// grid, each with a command bar of its own. The tab's Add New and Edit keep
// the "Object Information" tab off until its Save; the window's touch
// nothing of the workspace. Each stores the layout when it goes (the tab
// with the workspace), so whichever goes last leaves its layout for both.

#include "workspace/objects/forms/innertab.h"

#include <QPointer>

namespace workspace::objects::forms {

class FastEntryGrid;
class FastEntryWindow;

class FastEntryTab : public InnerTab {
    Q_OBJECT
public:
    explicit FastEntryTab(store::Rows &rows, QWidget *parent = nullptr);
    ~FastEntryTab() override;

    FastEntryGrid *grid() const { return grid_; }
    FastEntryWindow *window() const { return undocked_; }

    void entered() override;
    void refreshed(ObjectsPage::Routines routines) override;
    void reapply(workspace::forms::Rule rule) override;

    // Undock: the fast entry window, brought to the front when it is open.
    void undock();

private:
    FastEntryGrid *grid_ = nullptr;
    QPointer<FastEntryWindow> undocked_;
};

class FastEntryWindow : public QWidget {
    Q_OBJECT
public:
    explicit FastEntryWindow(store::Rows &rows, QWidget *parent = nullptr);
    FastEntryGrid *grid() const { return grid_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FastEntryGrid *grid_ = nullptr;
};

} // namespace workspace::objects::forms
