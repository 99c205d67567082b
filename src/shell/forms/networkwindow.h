#pragma once
// The window "Setup Location of Appraisals" (`network`, form
// `frmSetNetworkLocation`): where the appraisals of a multi-user office are
// kept. It stores the chosen folder in the network configuration table and
// ends the program: the location takes effect at the next start.

#include "store/places.h"
#include "store/session.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace shell::forms {

class NetworkWindow : public QDialog {
    Q_OBJECT
public:
    // The folder picker: the title and the folder it starts in; empty when cancelled.
    using FolderPicker = std::function<QString(QWidget *parent, const QString &title, const QString &start)>;

    NetworkWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);
    // Tests answer the picker themselves.
    void setFolderPicker(FolderPicker picker) { picker_ = std::move(picker); }

    // "Close" and Escape: the shutdown message; the window closes and
    // network() ends the program.
    void reject() override;
    // "Set Location" stored a folder while the window was open.
    bool locationStored() const { return stored_; }

private:
    void setLocation();
    void refresh();

    store::Session &session_;
    store::Places places_;
    FolderPicker picker_;
    QLineEdit *location_ = nullptr;
    bool stored_ = false;
};

// The tool `network`: the window, run modally; it never returns to its
// caller (common::ShutdownRequested). `whenStored` runs after the window
// closes and before the program ends, only when a location was stored.
void network(store::Session &session, const store::Places &places, const std::function<void()> &whenStored = {});

} // namespace shell::forms
