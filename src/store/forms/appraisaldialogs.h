#pragma once
// The dialogs that open, create and delete an appraisal. Each binds its
// controls to the catalogue class of the same task (store/catalogue.h); the
// control names are the object names tests find them by.

#include "store/catalogue.h"
#include "store/forms/dialogs.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace store::forms {

// A drop-down of catalogue rows in two columns, short name and description,
// 15 rows at a time.
QComboBox *catalogueDropDown(const std::vector<CatalogueRow> &rows, QWidget *parent);

// `frm_open_appraisal`, "Select appraisal to open".
class OpenAppraisalDialog : public CatalogueDialog {
public:
    OpenAppraisalDialog(Session &session, const Places &places, QWidget *parent = nullptr);
    void reject() override; // "Cancel" and the Escape key

private:
    void chooseFromDropDown();
    void open();

    OpenAppraisal logic_;
    QComboBox *cboV1_;
    QListWidget *list1_ = nullptr;
};

// `frmCreateAppraisal`, "Create a new appraisal".
class CreateAppraisalDialog : public CatalogueDialog {
public:
    // `how`: what the new appraisal starts with (an appraisal for a prospect).
    CreateAppraisalDialog(Session &session, const Places &places, QWidget *parent = nullptr, NewAppraisal how = {});
    void reject() override; // "Don't Create Appraisal" and the Escape key

private:
    void nameLeft();
    void create();

    CreateAppraisal logic_;
    NewAppraisal how_;
    QLineEdit *txtDatabase3_;
    QLineEdit *txtDescript4_;
    QPushButton *command1_;
    QPushButton *command2_;
    QListWidget *list1_;
};

// `frmDeleteAppraisal`, "Delete Appraisal".
class DeleteAppraisalDialog : public CatalogueDialog {
public:
    DeleteAppraisalDialog(Session &session, const Places &places, QWidget *parent = nullptr);

private:
    void remove();

    DeleteAppraisal logic_;
    QComboBox *combo1_;
    QPushButton *command1_;
};

} // namespace store::forms
