#pragma once
// `search` ("Search for Objects by word or phrase"): the objects whose texts
// hold a word or phrase, the selected hit's type, description and first
// picture, and the pick handed back in `_sn`.

#include "store/rows.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QStandardItemModel;

namespace platform::dbf {
class Table;
}

namespace objtools::forms {

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit SearchWindow(store::Rows &rows, QWidget *parent = nullptr);
    void search();
    // "Close": `_sn` and the first object current.
    void reject() override;

private:
    void showHit(int row);
    void showResults(bool shown);
    store::Rows &rows_;
    QLineEdit *entry_ = nullptr;
    QWidget *results_ = nullptr;
    QTableView *hits_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QPlainTextEdit *type_ = nullptr;
    QPlainTextEdit *description_ = nullptr;
    QLabel *picture_ = nullptr;
    std::shared_ptr<platform::dbf::Table> found_;
    bool searched_ = false;
};

// Modal; afterwards `_sn` holds the picked object's `serialno`, or 0.
void search(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
