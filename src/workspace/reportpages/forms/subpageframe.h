#pragma once
// A workspace tab that is a frame of sub-pages ("Cover Docs", "Addendums").
// The frame knows its sub-tabs' captions and order; each sub-page is made by
// the part of the program that owns it, registered under the frame's and the
// sub-page's object names, so a sub-page joins its frame with one call. A
// sub-page nobody registered yet shows on a disabled tab that says so.
//
// The frame passes the window's steps on: selecting the frame selects its
// current sub-page, leaving it leaves that sub-page, and changing sub-tabs
// leaves the one and selects the other.

#include "workspace/frame/forms/workspacepage.h"

#include <QString>

#include <vector>

class QTabWidget;

namespace workspace::reportpages::forms {

struct SubTab {
    const char *page;    // the sub-page's object name
    const char *caption; // its tab's caption
};

// Registers the sub-page `page` of the frame `frame` (both object names).
void registerSubPage(const QString &frame, const QString &page, workspace::forms::PageFactory factory);

class SubPageFrame : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    SubPageFrame(store::Rows &rows, workspace::forms::AppraisalWindow &window, const QString &name,
                 const QString &tabsName, const std::vector<SubTab> &tabs, QWidget *parent = nullptr);

    QTabWidget *pages() const { return pages_; }
    workspace::forms::WorkspacePage *subPage(const QString &name) const;
    // Shows the sub-page of that name; false when it is not there or not built.
    bool showSubPage(const QString &name);

    void selected() override;
    void left() override;
    void reapply(workspace::forms::Rule rule) override;

private:
    void innerChanged(int index);
    workspace::forms::WorkspacePage *current() const;

    QTabWidget *pages_ = nullptr;
    std::vector<workspace::forms::WorkspacePage *> subPages_;
    int current_ = -1;
};

} // namespace workspace::reportpages::forms
