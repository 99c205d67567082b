#include "objtools/forms/dialogparts.h"

#include "common/forms/figurebox.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "shell/helpers/forms/helptopic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace objtools::forms {

SelectingLineEdit::SelectingLineEdit(QWidget *parent) : QLineEdit(parent)
{
    common::forms::selectWholeOnEntry(this);
}

QPushButton *dialogButton(const char *name, const QString &text, QWidget *parent, bool isDefault)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setDefault(isDefault);
    return b;
}

void keepTitleWhole(QWidget *window)
{
    // The title bar's font is the window manager's; the buttons and the icon take the rest.
    window->setMinimumWidth(std::max(window->minimumWidth(),
                                     window->fontMetrics().horizontalAdvance(window->windowTitle()) + 160));
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

SearchHead searchHead(store::Session &session, QWidget *window, QVBoxLayout *layout, int helpTopic, int length,
                      std::initializer_list<const char *> notes)
{
    SearchHead head;
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *prompt = new QLabel(QStringLiteral("Enter word or phrase to search for (up to 50 characters)"), window);
    head.entry = new SelectingLineEdit(window);
    head.entry->setObjectName(QStringLiteral("txtSearch"));
    head.entry->setMaxLength(length);
    head.entry->setMinimumWidth(head.entry->fontMetrics().averageCharWidth() * length + 16);
    prompt->setBuddy(head.entry);
    left->addWidget(prompt);
    left->addWidget(head.entry);
    head.find = dialogButton("cmdSearch", QStringLiteral("Search"), window, true);
    head.close = dialogButton("cmdClose", QStringLiteral("Close"), window);
    left->addLayout(buttonRow({head.find, head.close}));
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblWhatIs"), QStringLiteral("What is search?"), window);
    help->setEnabled(workspace::binding::helpAvailable());
    QObject::connect(help, &workspace::forms::LinkLabel::clicked, window,
                     [&session, helpTopic] { shell::helpers::forms::openHelp(session, helpTopic); });
    left->addWidget(help);
    top->addLayout(left);
    auto *column = new QVBoxLayout;
    for (const char *text : notes) {
        auto *l = new QLabel(QString::fromLatin1(text), window);
        l->setWordWrap(true);
        l->setMaximumWidth(360);
        column->addWidget(l);
    }
    top->addLayout(column);
    layout->addLayout(top);
    return head;
}

} // namespace objtools::forms
