#pragma once
// The command bar `Commandgroup1` under the objects page's tabs: nineteen
// buttons in their order on the bar. The bar only holds the buttons; the
// objects page runs their handlers and sets them by the working state.

#include "workspace/objects/barstates.h"


#include <QFrame>
#include <QString>

#include <functional>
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

    // A disabled button's tip says why it is off: `reason` gives the facts
    // at the moment it is switched off. An enabled button shows its own tip.
    void setOffFacts(std::function<OffFacts(const BarButton &)> facts);
    // The tip a button shows while enabled (the E-mail button's start-up rule).
    void setOwnTip(QPushButton *button, const QString &tip);
    // Every tip again, after the facts changed while buttons stayed off.
    void explainAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void explain(size_t index);
    std::vector<QPushButton *> buttons_;
    std::vector<QString> tips_;
    std::function<OffFacts(const BarButton &)> facts_;
};

} // namespace workspace::objects::forms
