#pragma once
// `editautotext` ("Edit Auto Text"): every autotext phrase in a grid, its
// text edited in place, a phrase deleted with "Delete Selected", and the
// legend of the field codes. Modeless: the workspace stays usable.

#include "store/rows.h"

#include <QWidget>

class QTableView;

namespace objtools::forms {
class AreaModel;
}

namespace libraries::forms {

class EditAutotextWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditAutotextWindow(store::Rows &rows, QWidget *parent = nullptr);
    void deleteSelected();

private:
    store::Rows &rows_;
    QTableView *grid_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
};

// Opens the window; it deletes itself when closed.
EditAutotextWindow *editautotext(store::Rows &rows, QWidget *parent = nullptr);

} // namespace libraries::forms
