#pragma once
// Two windows over the research table that no menu or button opens; the
// command window opens them by name, opening the research database for them
// when it is not open: the word search `searcharchive` ("Search for Objects
// by word or phrase") and the browse list `gridform1a`.

#include "store/places.h"
#include "store/rows.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QTableView;
class QWidget;

namespace images::forms {
class PictureBox;
}
namespace objtools::forms {
class AreaModel;
}

namespace research::forms {

class SearchArchiveWindow : public QDialog {
public:
    SearchArchiveWindow(store::Rows &rows, QWidget *parent = nullptr);
    // "Close" and Escape: `_sn` := the chosen match's `cappserial` (empty
    // without a search), the research table on its first row.
    void reject() override;

private:
    void search();
    void showChosen();

    store::Rows &rows_;
    QLineEdit *text_ = nullptr;
    QWidget *results_ = nullptr;
    QTableView *list_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    QLineEdit *type_ = nullptr;
    QLineEdit *description_ = nullptr;
    images::forms::PictureBox *picture_ = nullptr;
    std::vector<uint32_t> found_;
    bool searched_ = false;
};

class GridForm1a : public QDialog {
public:
    GridForm1a(store::Rows &rows, QWidget *parent = nullptr);
};

// Registers both windows for the command window (`DO searcharchive`,
// `DO FORM searcharchive`, and the same for `gridform1a`).
void registerArchiveWindows(store::Rows &rows, const store::Places &places, QWidget *parent);

} // namespace research::forms
