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

private:
    void setLocation();
    void refresh();

    store::Session &session_;
    store::Places places_;
    FolderPicker picker_;
    QLineEdit *location_ = nullptr;
};

// The tool `network`: the window, run modally; it never returns to its
// caller (common::ShutdownRequested).
void network(store::Session &session, const store::Places &places);

} // namespace shell::forms
