#pragma once
// The object browse dialogs: "Browse Objects" (`gridform1`), every object of
// the list read-only in 25 columns, and "Browse Objects by Category"
// (`gridform3`), the objects of one category chosen from a list, whose
// plain fields can be typed into. The row current in the grid is the
// current object; closing leaves it so for the objects page.

#include "objtools/forms/areamodel.h"

#include <QDialog>

class QListWidget;
class QTableView;

namespace objtools::forms {

class BrowseObjectsDialog : public QDialog {
    Q_OBJECT
public:
    BrowseObjectsDialog(store::Rows &rows, bool byCategory, QWidget *parent = nullptr);
    AreaModel *model() const { return model_; }

protected:
    void done(int result) override;

private:
    void orderBy(int column);
    void categoryChosen(int row);
    std::vector<uint32_t> listed();

    store::Rows &rows_;
    bool byCategory_;
    AreaModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    QListWidget *categories_ = nullptr;
    std::vector<uint32_t> categoryRows_;
    // The tag a header click ordered the grid by; empty: the list's order.
    std::string order_;
};

// `gridform1`. The header "Id" orders the grid by number (own number with
// own numbering) and makes its first row current; the category header
// orders it by category. The list's own order is left as it was.
void gridform1(store::Rows &rows, QWidget *parent = nullptr);

// `gridform3`. On closing `_catrecno` is made anew: the `id` of the object
// current in the grid, 0 when the chosen category holds none.
void gridform3(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
