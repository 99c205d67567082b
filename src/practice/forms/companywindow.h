#pragma once
// `company`, "Veririzev Information": the practice's name and address block
// and the program-wide settings, bound to the one row of `company`; every box
// writes when it is left. Modal, without a close box: "Save & Close" (or
// Escape) leaves it.

#include "practice/company.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace practice::forms {

class CompanyWindow : public QDialog {
    Q_OBJECT
public:
    CompanyWindow(store::Rows &rows, const store::Places &places, QWidget *parent = nullptr);
    void reject() override; // "Save & Close" and Escape

private:
    void chooseFolder();

    store::Rows &rows_;
    store::Places places_;
    PracticeInfo logic_;
    QCheckBox *useLogins_ = nullptr;
};

} // namespace practice::forms
