#pragma once
// "Find object by ID" (`find1`): the object whose key in the list's order
// equals the typed text becomes current and the dialog closes; a text that
// finds nothing is said so, and the dialog stays open on the first object.

#include "store/rows.h"

#include <QDialog>

class QLineEdit;

namespace objtools::forms {

class FindByIdDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindByIdDialog(store::Rows &rows, QWidget *parent = nullptr);

private:
    void find();
    store::Rows &rows_;
    QLineEdit *text_ = nullptr;
};

void find1(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
