#pragma once
// The command bar `Commandgroup1` under the objects page's tabs: nineteen
// buttons in their order on the bar. The bar only holds the buttons; the
// objects page runs their handlers and sets them by the working state.

#include "workspace/objects/barstates.h"

#include <QFrame>
#include <QString>

#include <vector>

class QPushButton;

namespace workspace::objects::forms {

struct BarButton {
    const char *name;
    const char *caption; // with its access key; empty for a button with a picture alone
    const char *tip;
    const char *picture;
    BarControl control;
    const char *tool; // the tool that must be registered for the button to work; null: none
};

// The nineteen buttons, in their order on the bar.
const std::vector<BarButton> &barButtons();

class CommandBar : public QFrame {
    Q_OBJECT
public:
    explicit CommandBar(QWidget *parent = nullptr);
    QPushButton *button(const char *name) const;
    // The buttons of one control group of the state table.
    std::vector<QPushButton *> buttons(BarControl control) const;
    // Whether the button's tool is there (or it needs none).
    static bool toolPresent(const BarButton &button);
    const BarButton &spec(QPushButton *button) const;

private:
    std::vector<QPushButton *> buttons_;
};

} // namespace workspace::objects::forms
