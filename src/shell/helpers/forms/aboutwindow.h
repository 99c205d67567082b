#pragma once
// The about window `about` (form `frmAbout`) and the diagnostics window
// `diags` (form `frmDiags`): read-only boxes over AboutInfo and Diagnostics.

#include "shell/helpers/about.h"

#include <QDialog>

#include <memory>

namespace shell::helpers::forms {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow(store::Session &session, QWidget *parent = nullptr);
    ~AboutWindow() override;

private:
    std::unique_ptr<AboutInfo> info_;
};

class DiagsWindow : public QDialog {
    Q_OBJECT
public:
    DiagsWindow(store::Session &session, QWidget *parent = nullptr);
    ~DiagsWindow() override;

private:
    std::unique_ptr<Diagnostics> diags_;
};

// The screen's logical pixels per inch (`dpi`).
int screenDpi();

} // namespace shell::helpers::forms
