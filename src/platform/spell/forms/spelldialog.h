#pragma once
// The spell-check dialog "Spell Check": the questioned word in its
// sentence, the dictionary's suggestions and the word to put in its place,
// and the answers Change, Change All, Ignore, Ignore All, Add, Cancel and,
// when the caller checks one text after another, Skip (leave this text).

#include "platform/spell/checker.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace platform::spell::forms {

class SpellDialog : public QDialog {
    Q_OBJECT
public:
    SpellDialog(const Question &question, QWidget *parent = nullptr);
    Reply reply() const { return reply_; }

    void reject() override; // Escape and the close box: Cancel

protected:
    void showEvent(QShowEvent *event) override;

private:
    void answer(Reply::Action action);

    Reply reply_;
    QLineEdit *changeTo_ = nullptr;
    QListWidget *suggestions_ = nullptr;
};

// Asks with the dialog, over the window that is active.
class DialogQuestioner : public Questioner {
public:
    Reply ask(const Question &question) override;
};

} // namespace platform::spell::forms
