#include "platform/spell/forms/spelldialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace platform::spell::forms {

namespace {

QPushButton *answerButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

SpellDialog::SpellDialog(const Question &question, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSpell"));
    setWindowTitle(QStringLiteral("Spell Check"));
    setModal(true);
    reply_.action = Reply::Action::Cancel;

    auto *layout = new QVBoxLayout(this);
    auto *sentenceLabel = new QLabel(QStringLiteral("Not in the dictionary:"), this);
    auto *sentence = new QTextEdit(this);
    sentence->setObjectName(QStringLiteral("edtSentence"));
    sentence->setReadOnly(true);
    sentence->setFixedHeight(sentence->fontMetrics().lineSpacing() * 4 + 12);
    sentenceLabel->setBuddy(sentence);
    const Context context = contextOf(question.text, question.word);
    sentence->setPlainText(context.sentence);
    QTextCursor mark(sentence->document());
    mark.setPosition(context.start);
    mark.setPosition(context.start + question.word.length, QTextCursor::KeepAnchor);
    QTextCharFormat questioned;
    questioned.setForeground(QColor(192, 0, 0));
    questioned.setFontWeight(QFont::Bold);
    mark.mergeCharFormat(questioned);
    layout->addWidget(sentenceLabel);
    layout->addWidget(sentence);

    auto *body = new QHBoxLayout;
    auto *left = new QGridLayout;
    auto *changeLabel = new QLabel(QStringLiteral("Change to:"), this);
    changeTo_ = new QLineEdit(question.suggestions.value(0, question.questioned), this);
    changeTo_->setObjectName(QStringLiteral("txtChangeTo"));
    changeLabel->setBuddy(changeTo_);
    auto *suggestionsLabel = new QLabel(QStringLiteral("Suggestions:"), this);
    suggestions_ = new QListWidget(this);
    suggestions_->setObjectName(QStringLiteral("lstSuggestions"));
    suggestions_->addItems(question.suggestions);
    if (!question.suggestions.isEmpty())
        suggestions_->setCurrentRow(0);
    suggestionsLabel->setBuddy(suggestions_);
    left->addWidget(changeLabel, 0, 0);
    left->addWidget(changeTo_, 0, 1);
    left->addWidget(suggestionsLabel, 1, 0, Qt::AlignTop);
    left->addWidget(suggestions_, 1, 1);
    body->addLayout(left, 1);
    connect(suggestions_, &QListWidget::currentTextChanged, changeTo_, &QLineEdit::setText);
    connect(suggestions_, &QListWidget::itemDoubleClicked, this, [this] { answer(Reply::Action::Change); });

    auto *buttons = new QVBoxLayout;
    QPushButton *change = answerButton("cmdChange", QStringLiteral("&Change"), this);
    change->setDefault(true);
    const std::pair<QPushButton *, Reply::Action> answers[] = {
        {change, Reply::Action::Change},
        {answerButton("cmdChangeAll", QStringLiteral("Change &All"), this), Reply::Action::ChangeAll},
        {answerButton("cmdIgnore", QStringLiteral("&Ignore"), this), Reply::Action::Ignore},
        {answerButton("cmdIgnoreAll", QStringLiteral("I&gnore All"), this), Reply::Action::IgnoreAll},
        {answerButton("cmdAdd", QStringLiteral("A&dd"), this), Reply::Action::Add},
        {answerButton("cmdSkip", QStringLiteral("&Skip"), this), Reply::Action::Skip},
        {answerButton("cmdCancel", QStringLiteral("Cancel"), this), Reply::Action::Cancel},
    };
    for (const auto &[button, action] : answers) {
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, a = action] { answer(a); });
        if (action == Reply::Action::Skip) {
            button->setVisible(question.loopForm);
            button->setToolTip(QStringLiteral("Leave this text as it was and go on with the next"));
        }
    }
    buttons->addStretch();
    body->addLayout(buttons);
    layout->addLayout(body);
    changeTo_->setFocus();
    changeTo_->selectAll();
}

void SpellDialog::answer(Reply::Action action)
{
    reply_.action = action;
    reply_.replacement = changeTo_->text();
    accept();
}

void SpellDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The question comes up while the user types in another window; a window
    // manager that keeps the focus there would leave Escape and the answer
    // keys with a window the dialog blocks, so only a click could answer.
    raise();
    activateWindow();
}

void SpellDialog::reject()
{
    reply_.action = Reply::Action::Cancel;
    QDialog::reject();
}

Reply DialogQuestioner::ask(const Question &question)
{
    QWidget *over = QApplication::activeModalWidget();
    SpellDialog dialog(question, over ? over : QApplication::activeWindow());
    dialog.exec();
    return dialog.reply();
}

} // namespace platform::spell::forms
