#include "objtools/forms/dialogparts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace objtools::forms {

void SelectingLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // After the click that brought the focus, which would place the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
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

} // namespace objtools::forms
