#pragma once
// The controls every backup window makes the same way.

#include "store/forms/dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <initializer_list>
#include <vector>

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

// The row under a work window's boxes: its work button, then "Close".
struct WorkButtons {
    QPushButton *work;
    QPushButton *close;
};
inline WorkButtons workButtons(QBoxLayout *layout, const char *name, const QString &caption, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    WorkButtons buttons{button(name, caption, parent), button("cmdClose", "Close", parent)};
    row->addWidget(buttons.work);
    row->addWidget(buttons.close);
    layout->addLayout(row);
    return buttons;
}

// A window whose one work button runs its tool once: pressing it disables
// the window's controls, runs the work and closes the window; a failure goes
// to whoever opened the window. Its Close button closes it untouched.
class WorkWindow : public store::forms::CatalogueDialog {
protected:
    using CatalogueDialog::CatalogueDialog;
    void runsOnce(QPushButton *work, std::initializer_list<QWidget *> controls, std::function<void()> run)
    {
        std::vector<QWidget *> disabled(controls);
        disabled.push_back(work);
        connect(work, &QPushButton::clicked, this, [this, disabled, run = std::move(run)] {
            for (QWidget *w : disabled)
                w->setEnabled(false);
            attempt([&] {
                run();
                accept();
            });
        });
    }
    void closes(QPushButton *close)
    {
        connect(close, &QPushButton::clicked, this, [this] { reject(); });
    }
};

} // namespace exchange::forms
