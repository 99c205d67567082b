#pragma once
// The controls every backup window makes the same way.

#include <QLabel>
#include <QPushButton>

namespace exchange::forms {

inline QLabel *text(const QString &s, QWidget *parent)
{
    auto *label = new QLabel(s, parent);
    label->setWordWrap(true);
    return label;
}

// A button that Enter does not press unless it has the focus.
inline QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace exchange::forms
