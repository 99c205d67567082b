#pragma once
// The command bar's clone and copy windows: `cloneobject` ("Copy Object"),
// which makes a number of clones of the current object, and `copyobject`
// ("Select appraisal to copy this object to"), which copies it into another
// appraisal of the catalogue.

#include "store/rows.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace objtools::forms {

class CloneObjectWindow : public QDialog {
    Q_OBJECT
public:
    explicit CloneObjectWindow(store::Rows &rows, QWidget *parent = nullptr);

private:
    void copy();

    store::Rows &rows_;
    QLineEdit *count_ = nullptr;
    QPushButton *copy_ = nullptr;
    QPushButton *close_ = nullptr;
};

class CopyObjectWindow : public QDialog {
    Q_OBJECT
public:
    explicit CopyObjectWindow(store::Rows &rows, QWidget *parent = nullptr);

private:
    void proceed();

    store::Rows &rows_;
    QComboBox *appraisals_ = nullptr;
    QPushButton *continue_ = nullptr;
    QPushButton *close_ = nullptr;
};

void cloneobject(store::Rows &rows, QWidget *parent = nullptr);
void copyobject(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
