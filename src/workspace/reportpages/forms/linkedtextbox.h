#pragma once
// The text box of an addendum text: web addresses in it show as links and
// are followed with Ctrl+click, in the user's browser.

#include <QPlainTextEdit>

namespace workspace::reportpages::forms {

class LinkedTextBox : public QPlainTextEdit {
public:
    explicit LinkedTextBox(QWidget *parent);

    // The address under `pos` of the viewport, or empty text.
    QString addressAt(const QPoint &pos) const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace workspace::reportpages::forms
