#include "objtools/forms/dialogparts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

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

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace objtools::forms
