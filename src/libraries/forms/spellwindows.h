#pragma once
// The spell check's windows and the tools the program reaches them by: the
// one-field routines (`spelltype` ...), the whole-object check `spellmaster`
// (the objects page's spell button), `spelltemplate`, and "Spell Check All
// Objects" (`spellmasterall` over the workspace in multi-user mode, the
// launcher `closespellmasterall` in single-user mode); and "Edit AutoText".

#include "store/rows.h"

#include <QDialog>

class QPushButton;

namespace libraries::forms {

// `spellmasterall` ("Spell Check All Objects"): Continue runs the objects
// and then the set details; the window cannot be closed while it runs.
class SpellMasterAllWindow : public QDialog {
    Q_OBJECT
public:
    explicit SpellMasterAllWindow(store::Rows &rows, QWidget *parent = nullptr);
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void proceed();

    store::Rows &rows_;
    QPushButton *continue_ = nullptr;
    QPushButton *close_ = nullptr;
    bool running_ = false;
    bool escaped_ = false;
};

// Installs the spell-check package (Hunspell with the installed American
// English dictionary, the dialog, and the user's words in
// `sharedfiles/words1.dbf`) and registers the spell and autotext tools. The
// spell tools are left unregistered, so their buttons stay disabled, when no
// dictionary is installed.
void registerLibraryTools(store::Rows &rows, QWidget *parent = nullptr);

} // namespace libraries::forms
