#pragma once
// The Check Appraisal Data window `upgrade`: the repair an appraiser runs
// when the program cannot open its data. It is reached only by starting the
// program with --check-data; both of its buttons end the program.

#include "store/forms/dialogs.h"
#include "store/places.h"
#include "store/session.h"

namespace upgrades::forms {

class UpgradeWindow : public store::forms::CatalogueDialog {
public:
    UpgradeWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void checkData();
    void closeProgram();

    store::Session &session_;
    const store::Places &places_;
};

// Shows the window modally; returns only by common::ShutdownRequested.
[[noreturn]] void runCheckAppraisalData(store::Session &session, const store::Places &places);

} // namespace upgrades::forms
