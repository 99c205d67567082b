#pragma once
// A tab page of the workspace window. The window runs its own steps when a
// tab is selected or left (AppraisalWindow::selectTab says which), then tells the
// page, so a page adds what only it knows: the Objects page saves its object
// when it is left, the report pages end a pending add. Pages of other parts
// of the program register a factory under their page's object name; a page
// nobody registered yet is an empty page of that name.

#include "store/rows.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace workspace::forms {

class AppraisalWindow;

// The control rules the window's routines ask the pages to apply again after
// they changed what those controls show.
enum class Rule {
    Pictures,       // picture boxes, their missing-file notes and the over-size warnings
    Captions,       // the object field captions (`objectrefreshlabels`)
    Values,         // the valuation captions and value boxes (`objectrefreshvalues`, `objectvalueeach`)
    FastEntry,      // the fast entry grid's headers and columns
    Numbering,      // automatic or own number boxes and object lists
    SortKey,        // the sort key box and its caption
    DraftNotice,    // the draft-mode notice of "Create Report"
    ReportFields,   // the descriptive editors and the report-format note
    Comparables,    // the comparables tab caption and buttons
    Categories,     // what follows `use_cat` and `use_sub`: the category lists and summary switches
    ItemWording,    // the captions that follow `p_itm_obj` ("Items" or "Objects")
};

class WorkspacePage : public QWidget {
    Q_OBJECT
public:
    explicit WorkspacePage(QWidget *parent = nullptr) : QWidget(parent) {}
    // After the window's own steps for selecting this page.
    virtual void selected() {}
    // When the page is left: what the page does to end its pending work.
    virtual void left() {}
    virtual void reapply(Rule) {}
    // Where the page stands (its inner tab, its current row), so a
    // workspace opened again over the same appraisal comes back to it; an
    // invalid value when there is nothing to keep.
    virtual QVariant place() const { return {}; }
    virtual void returnTo(const QVariant &) {}
};

using PageFactory = std::function<WorkspacePage *(store::Rows &rows, AppraisalWindow &window)>;
// Registers the page of the tab whose page has this object name.
void registerPage(const QString &objectName, PageFactory factory);
PageFactory pageFactory(const QString &objectName);

} // namespace workspace::forms
