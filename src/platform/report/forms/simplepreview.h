#pragma once
// `previewreport`: the plain page viewer for layout authors, "Click for next
// page". It shows the pages a listener kept (ListenerOptions::keepPages), the
// first one first; a click on the page shows the next, up to the last.
// Closing it tells the listener, which lets the pages go.

#include "platform/report/listener.h"

#include <QDialog>

class QLabel;

namespace platform::report::forms {

class SimplePreview : public QDialog {
    Q_OBJECT
public:
    explicit SimplePreview(Listener &listener, QWidget *parent = nullptr);

    int currentPage() const { return current_ + 1; } // 1-based; 0 when there is no page
    int pageCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void render();

    Listener &listener_;
    int current_ = 0;
    QLabel *canvas_;
};

// Opens a SimplePreview on `listener` and returns when it is closed.
void previewreport(Listener &listener);

} // namespace platform::report::forms
