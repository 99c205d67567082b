#pragma once
// An inner tab of the objects page that takes part in the page's life: it
// hears when it is entered and left, when the page ran its refresh
// routines, when the working state changed which inputs take typing, and
// when the window re-applies a control rule. The page tells every tab of
// this kind; a plain widget registered as a tab simply hears nothing.

#include "store/rows.h"
#include "workspace/frame/forms/workspacepage.h"
#include "workspace/objects/forms/objectspage.h"

#include <QWidget>

namespace workspace::objects::forms {

class InnerTab : public QWidget {
    Q_OBJECT
public:
    explicit InnerTab(store::Rows &rows, QWidget *parent = nullptr) : QWidget(parent), rows_(rows) {}

    // The page the tab is on; set once, before any of the calls below.
    void attach(ObjectsPage *page) { page_ = page; }
    ObjectsPage *page() const { return page_; }
    store::Rows &rows() const { return rows_; }

    virtual void entered() {}
    // Leaving ends what the tab has pending (its Save).
    virtual void left() {}
    virtual void refreshed(ObjectsPage::Routines) {}
    virtual void inputsChanged() {}
    virtual void reapply(workspace::forms::Rule) {}

protected:
    // The page's inputs take typing (single-user mode, or adding or editing).
    bool inputsOn() const { return !page_ || page_->inputsOn(); }
    bool multi() const { return rows_.session().multi; }

private:
    store::Rows &rows_;
    ObjectsPage *page_ = nullptr;
};

} // namespace workspace::objects::forms
