#pragma once
// The messages service the programs install at start-up: message boxes for
// what waits for an answer, a small frameless window for status texts.

#include "common/messages.h"

#include <QPointer>

class QLabel;
class QTimer;
class QWidget;

namespace common::forms {

class WidgetMessages : public Messages {
public:
    WidgetMessages();
    ~WidgetMessages() override;
    WidgetMessages(const WidgetMessages &) = delete;
    WidgetMessages &operator=(const WidgetMessages &) = delete;

    Answer show(const Message &message) override;
    std::optional<QString> askText(const TextRequest &request) override;

private:
    Answer showBox(const Message &message);
    void showStatus(const Message &message);

    // One status window, reused: a new status text replaces the one showing.
    QPointer<QWidget> statusWindow_;
    QPointer<QLabel> statusLabel_;
    QPointer<QTimer> statusTimer_;
};

} // namespace common::forms
