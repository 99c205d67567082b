#pragma once
// The window that writes the client viewer folder (`createviewer`): it
// writes the folder, copies it to the folder the user burns discs from, and
// offers the preview and the file manager on that folder.

#include "exchange/forms/controls.h"
#include "store/places.h"
#include "store/session.h"

class QProgressBar;

namespace exchange::forms {

class CreateViewerWindow : public store::forms::CatalogueDialog {
public:
    CreateViewerWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void write();
    // Copies the folder where the user burns discs (asked once a run), then
    // offers to open it; false when no folder was chosen.
    void offerDisc();

    store::Session &session_;
    store::Places places_;
    QPushButton *continue_ = nullptr;
    QPushButton *preview_ = nullptr;
    QPushButton *openDisc_ = nullptr;
    QPushButton *close_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QString viewer_;
    QString copiedTo_;
};

// `createviewercd`, run from the Utilities menu.
void createviewercd(store::Session &session, const store::Places &places);

} // namespace exchange::forms
