#pragma once
// `simplelist`: a list of the rows of an open table or cursor, with columns,
// icons, tooltips and check boxes, sorting by a column header, and the
// table's record pointer following the selected row. The settings are set
// first, then populatelist() fills the list; refreshlist() fills its rows
// again and keeps the columns, the sorting and the view.

#include "store/session.h"

#include <QWidget>

class QListView;
class QStackedWidget;
class QStandardItem;
class QTreeView;

namespace shell::helpers::forms {

class SimpleListModel;

class SimpleList : public QWidget {
    Q_OBJECT
public:
    explicit SimpleList(store::Session &session, QWidget *parent = nullptr);

    // The settings (see the fill codes below for what each must name).
    QString calias;            // the open table or cursor
    QString cdata;             // "field1,field2,...": the item's text, then its further columns
    QString ccolumnheaders;    // column captions; a missing one is the field's name
    QString ccolumnwidths;     // column widths; empty: the width shared out
    QString ccolumnalignments; // "L", "R" or "C" per column (the first is always "L")
    QString ciconfield;        // the field with a row's icon file
    QString cdefaulticon;      // the icon of rows without one of their own
    bool lshowtooltips = false;
    QString ctooltipfield;
    bool lcheckboxes = false;
    QString ccheckfield;       // a logical field
    bool lupdatecheckbox = false; // a changed check box is written to `ccheckfield`
    bool lsorted = false;      // a header click sorts
    QString csortcolumns;      // per column the column (from 1) whose values it sorts by; 0: itself
    int ninitialsortcolumn = 1;    // from 1
    int ninitialsortdirection = 0; // 0 ascending, 1 descending
    int ndefaultview = 3;      // 0 large icons, 1 small icons, 2 list, 3 details
    bool lreadonly = true;     // item texts cannot be edited in place
    bool lupdate = false;      // an in-place edit is written to the first field of `cdata`
    bool llink = false;        // selecting an item moves the record pointer to its row
    int ndragtext = 0;         // 0/1 the text, n >= 2 the (n-1)th further column, -1 the tooltip, -2 the record number
    bool lerror = false;       // a failed fill raises its message instead of returning its code

    void setDragEnabled(bool on);
    void setFullRowSelect(bool on);
    void setGridLines(bool on);
    void setHideColumnHeaders(bool on);
    void setHotTracking(bool on);

    // Fill codes: 0 filled; 1 `calias` empty or not open; 2 `cdata` empty;
    // 3 a field of `cdata` missing; 4 `ciconfield` missing; 5 the tooltip
    // field missing; 6 the check field missing. A failed fill leaves the
    // list as it was.
    int populatelist();
    int refreshlist();
    void changeview(int view);
    void selectitem(int index, bool visible = true);
    QString gettext(int index) const;
    uint32_t getrecno(int index) const;
    bool getchecked(int index) const;
    void linkcursor();
    void redrawlist() {}

    QString cselectedtext() const;
    int nselectedindex() const;
    uint32_t nselectedrecno() const;
    int ncurrentview() const { return view_; }
    int ncount() const;
    int nlastsortcol() const { return lastSortColumn_; }
    QString cadjustedcolumnwidths() const;

    // The views, for what a test or a caller needs to reach.
    QTreeView *details() const { return details_; }
    QListView *icons() const { return icons_; }
    // What a drag of the item at `index` (from 1) carries.
    QString dragText(int index) const;

signals:
    void clicked();
    void changed();
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int fill(bool full);
    int check(QStringList &fields) const;
    void headerClicked(int column);
    void itemChanged(QStandardItem *item);
    QStandardItem *itemAt(int index) const;

    store::Session &session_;
    SimpleListModel *model_;
    QStackedWidget *stack_;
    QTreeView *details_;
    QListView *icons_;
    QStringList fields_;
    QStringList extraFields_; // tooltip, check and icon fields, read with each row
    std::vector<int> sortMap_;
    int view_ = 3;
    int lastSortColumn_ = 0;
    Qt::SortOrder lastOrder_ = Qt::AscendingOrder;
    bool filling_ = false;
};

} // namespace shell::helpers::forms
