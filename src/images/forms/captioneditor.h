#pragma once
// The caption editors `editcaption1` to `editcaption6`: a modal window over
// the caption of one picture of the current object, closed only by its
// "Save & Close" button (Esc presses it too), which writes what was typed.
// A window closed any other way (by the window manager) writes nothing, so
// the caption stays as it was.

#include "store/rows.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace images::forms {

class CaptionEditor : public QDialog {
    Q_OBJECT
public:
    CaptionEditor(store::Rows &rows, int slot, QWidget *parent = nullptr);

    QPlainTextEdit *box() const { return box_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool write();
    void spell();
    void saveAndClose();

    store::Rows &rows_;
    int slot_;
    QPlainTextEdit *box_ = nullptr;
    QPushButton *spell_ = nullptr;
    QPushButton *save_ = nullptr;
};

// Runs the editor of `slot`; true when the caption was saved.
bool editcaption(store::Rows &rows, int slot, QWidget *parent = nullptr);

} // namespace images::forms
