#pragma once
// Answering the modal dialogs of the object tools in form tests: a dialog is
// looked for by object name once it shows and acted on; when it does not show
// before the deadline, or is still open after `act`, whatever modal window is
// up is closed, so a test fails instead of hanging.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace objtest {

struct Answered {
    bool shown = false;
    bool forced = false; // the deadline passed and a modal window was closed
};

inline std::shared_ptr<Answered> whenShown(const QString &name, std::function<void(QWidget *)> act,
                                           int deadlineMs = 5000)
{
    auto result = std::make_shared<Answered>();
    auto deadline = std::make_shared<QDeadlineTimer>(deadlineMs);
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto shownWidget = std::make_shared<QWidget *>(nullptr);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto finish = [&] {
            timer->stop();
            timer->deleteLater();
        };
        if (!result->shown) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible()) {
                    result->shown = true;
                    *shownWidget = w;
                    // Active, so focus and typing reach it as they reach a user's window.
                    QApplication::setActiveWindow(w);
                    (void)QTest::qWaitForWindowActive(w, 2000);
                    act(w);
                    return;
                }
        } else {
            // After `act`: done once the dialog has gone.
            bool open = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                open = open || (w == *shownWidget && w->isVisible());
            if (!open) {
                finish();
                return;
            }
        }
        if (!deadline->hasExpired())
            return;
        finish();
        QWidget *stuck = result->shown ? *shownWidget : QApplication::activeModalWidget();
        if (!stuck)
            return;
        result->forced = true;
        if (auto *d = qobject_cast<QDialog *>(stuck))
            d->reject();
        else
            stuck->close();
    });
    timer->start();
    return result;
}

template <typename T> T *child(QWidget *root, const char *name)
{
    return root ? root->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace objtest
