#pragma once
// The fast data entry grid with its command bar `cmdGroupFastEntry` and its
// number boxes, as the objects page's sixth tab and the fast entry window
// both show it. The grid reads its cells from the object table as they are
// drawn (it lists row numbers, never copies of rows), its current row is
// the object table's current row, and every cell writes its field as it is
// left.

#include "store/rows.h"
#include "workspace/objects/fastentry.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace workspace::objects::forms {

class FastEntryModel;

class FastEntryGrid : public QWidget {
    Q_OBJECT
public:
    FastEntryGrid(store::Rows &rows, FastEntry::Kind kind, QWidget *parent = nullptr);

    FastEntry &entry() { return entry_; }
    QTableView *grid() const { return grid_; }
    QPushButton *button(const char *name) const;
    FastEntryModel *model() const { return model_; }

    // The captions and the columns shown (`objectrefreshfastentry`).
    void applyHeaders();
    // The own-numbering switch swapped the number boxes.
    void applyNumbering();
    // Lists the objects again (another order, filter, or rows added or deleted elsewhere).
    void reload();
    void setLayout(const GridLayout &layout);
    GridLayout layout() const { return layout_; }
    // Stores the layout in `c_props` (single-user mode).
    void storeLayout();

    // A button of the tab's or the window's own, beside the command bar.
    void addToBar(QWidget *control);

    // The tab and the window add what they do around a command.
    std::function<void(bool changing)> changed;

    void first();
    void last();
    void next();
    void previous();
    void addNew();
    void save();
    void edit();
    void remove();
    void restoreDefaults();

private:
    void applyBar();
    void focusCategory();
    void run(const char *control, const std::function<void()> &handler);
    void zoom(const QModelIndex &cell);

    store::Rows &rows_;
    FastEntry::Kind kind_;
    FastEntry entry_;
    GridLayout layout_;
    QHBoxLayout *top_ = nullptr;
    QLabel *idCaption_ = nullptr;
    QLineEdit *id_ = nullptr;
    QLineEdit *ownId_ = nullptr;
    QTableView *grid_ = nullptr;
    QTableView *frozen_ = nullptr;
    FastEntryModel *model_ = nullptr;
    bool applyingLayout_ = false;
};

} // namespace workspace::objects::forms
