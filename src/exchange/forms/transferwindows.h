#pragma once
// The windows of the transfer sets: making one of the open appraisal and
// taking one in. The folder and file dialogs go through the pickers of the
// backup windows, which a test answers.

#include "exchange/transfercreate.h"
#include "exchange/transferretrieve.h"
#include "exchange/forms/controls.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace exchange::forms {

// "Create Appraisal Transfer Set" (`createtransferset`).
class CreateTransferSetWindow : public WorkWindow {
public:
    CreateTransferSetWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void selectLocation();

    store::Session &session_;
    CreateTransferSet logic_;
    QLineEdit *location_ = nullptr;
    QPushButton *create_ = nullptr;
};

// "Retreive Appraisal Transfer Set" (`retrievetransferset`).
class RetrieveTransferSetWindow : public WorkWindow {
public:
    RetrieveTransferSetWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void locate();

    store::Session &session_;
    RetrieveTransferSet logic_;
    QLineEdit *path_ = nullptr;
    QPushButton *retrieve_ = nullptr;
};

// Registers `createtransferset` and `retrievetransferset`, each run by its launcher.
void registerTransferTools(store::Session &session, const store::Places &places);

} // namespace exchange::forms
