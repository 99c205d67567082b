#pragma once
// `command`, the command window: a box of statements (`Edit1`) run against the
// open tables, with the history kept in the box, the statements' output in a
// window beside it and browse grids opened beside it.

#include "store/command/editing.h"
#include "store/command/interpreter.h"
#include "store/session.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

class QMimeData;

namespace store::forms {

// The box `Edit1`: Enter runs the statement, a dropped file opens its table.
class CommandBox : public QPlainTextEdit {
public:
    explicit CommandBox(QWidget *parent);
    std::function<void()> onEnter;
    std::function<void(const QMimeData &)> onDrop;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

class CommandWindow : public QWidget, public command::Output {
public:
    explicit CommandWindow(Session &session);

    // `clearcommandwindow`.
    void clearcommandwindow();
    // `runcommand`: runs one statement; a failure shows its message in the
    // stop box titled "Error". Returns false when the statement was QUIT.
    bool runcommand(const QString &statement);

    const command::History &history() const { return history_; }
    // The output window; nullptr until something was printed (or after the user closed it).
    QPlainTextEdit *output() const { return output_; }

    void print(const QString &line) override;
    void browse(Session &session, const QString &alias, const QStringList &fields) override;

private:
    void enter();
    void drop(const QMimeData &data);

    Session &session_;
    command::Interpreter interpreter_;
    command::History history_;
    CommandBox *edit1_;
    QPointer<QPlainTextEdit> output_;
};

// Shows the one command window, making it when there is none.
CommandWindow *showCommandWindow(Session &session);

} // namespace store::forms
