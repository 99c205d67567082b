#pragma once
// Answering a modal window or a pop-up menu that a step opens: the answer
// runs from the event loop as soon as the window is up, and a window still
// open at the deadline is closed, so a test never hangs on it.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testsupport {

// Calls `answer` with the first active modal window (or pop-up, with
// `popup`) that appears within `deadlineMs`; returns a flag the test reads
// afterwards to see whether it was answered.
inline std::shared_ptr<bool> answerModal(std::function<void(QWidget *)> answer, bool popup = false,
                                         int deadlineMs = 5000)
{
    auto answered = std::make_shared<bool>(false);
    auto *timer = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *w = popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        *waited += 10;
        if (w) {
            timer->stop();
            timer->deleteLater();
            *answered = true;
            answer(w);
            return;
        }
        if (*waited >= deadlineMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    // The deadline: whatever is still open by then is closed.
    QTimer::singleShot(deadlineMs + 100, qApp, [popup, answered] {
        if (*answered)
            return;
        if (QWidget *w = popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget())
            w->close();
    });
    return answered;
}

} // namespace testsupport
