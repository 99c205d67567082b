#include "shell/forms/errorform.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace shell::forms {

namespace {

QLineEdit *readOnlyBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setCursorPosition(0);
    return box;
}

// Selects the note's contents whenever it is entered.
class NoteBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

} // namespace

ErrorForm::ErrorForm(ErrorReport &report, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      report_(report)
{
    setObjectName("frmErrorOccurred");
    setWindowTitle("Oops, an error has occurred");
    setModal(true);

    const Failure &f = report.failure();
    auto *fields = new QFormLayout;
    fields->addRow("Error Number", readOnlyBox(this, "txtErrorNumber", QString::number(f.number)));
    auto *message = new QPlainTextEdit(f.message, this);
    message->setObjectName("txtErrorMessage");
    message->setReadOnly(true);
    message->setMaximumHeight(80);
    fields->addRow("Error Message", message);
    fields->addRow("Code Line", readOnlyBox(this, "txtCodeLine", f.codeLine));
    fields->addRow("Line Number", readOnlyBox(this, "txtLineNumber", lineText(f)));
    fields->addRow("Program Name", readOnlyBox(this, "txtProgramName", f.program));

    auto *hint = new QLabel("You can email this error message to Tavrell by clicking the email button below.  Click "
                            "Close and Continue to continue and ignore the error",
                            this);
    hint->setObjectName("lblEmailHint");
    hint->setWordWrap(true);
    auto *noteHint = new QLabel(
        "You can enter a brief description of what you were doing when the error occurred below (optional).", this);
    noteHint->setObjectName("lblNoteHint");
    noteHint->setWordWrap(true);
    note_ = new NoteBox(this);
    note_->setObjectName("txtNote");
    noteHint->setBuddy(note_);
    note_->setMaxLength(ErrorReport::kNoteLength);
    connect(note_, &QLineEdit::textChanged, this, [this](const QString &text) { report_.setNote(text); });

    auto *cont = new QPushButton("Close and continue what I was doing", this);
    cont->setObjectName("cmdContinue");
    auto *email = new QPushButton("Email this to Tavrell", this);
    email->setObjectName("cmdEmail");
    auto *close = new QPushButton("Close Tavrell Completely", this);
    close->setObjectName("cmdClose");
    for (QPushButton *b : {cont, email, close})
        b->setAutoDefault(false);

    // A note that cannot be written is said, and the button still does its part.
    connect(cont, &QPushButton::clicked, this, [this] {
        guarded("errorform", "cmdContinue.Click", [this] { report_.keepNote(); });
        choice_ = ErrorChoice::Continue;
        accept();
    });
    connect(email, &QPushButton::clicked, this,
            [this] { guarded("errorform", "cmdEmail.Click", [this] { report_.email(); }); });
    connect(close, &QPushButton::clicked, this, [this] {
        guarded("errorform", "cmdClose.Click", [this] { report_.keepNote(); });
        choice_ = ErrorChoice::CloseProgram;
        accept();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cont);
    buttons->addWidget(email);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(hint);
    layout->addWidget(noteHint);
    layout->addWidget(note_);
    layout->addLayout(buttons);
    resize(560, sizeHint().height());
    note_->setFocus();
}

ErrorChoice FormErrorPresenter::present(ErrorReport &report)
{
    ErrorForm form(report, QApplication::activeWindow());
    form.exec();
    return form.choice();
}

} // namespace shell::forms
