#include "common/forms/widgetmessages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace common;

// The box's own width, read while it is up, then the box is closed.
int widthOfTheBoxShown(const std::function<void()> &show)
{
    int width = -1;
    QTimer::singleShot(0, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            // A dialog takes its size as it is laid out, after the first show.
            QApplication::processEvents();
            width = box->width();
            if (auto *message = qobject_cast<QMessageBox *>(box))
                message->done(QMessageBox::Ok);
            else if (auto *dialog = qobject_cast<QDialog *>(box))
                dialog->reject();
        }
    });
    show();
    return width;
}

TEST(WidgetMessageBoxes, AreWideEnoughForTheirWholeTitle)
{
    forms::WidgetMessages messages;
    const QString title = QStringLiteral("Copy Finished in the Appraisal You Chose from the List");
    // The title bar also holds the window manager's buttons beside the title.
    const int titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(title) + 150;

    struct Case {
        const char *what;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"a box with a short text",
         [&] { messages.show({Kind::Information, title, QStringLiteral("Done."), 0, Buttons::Ok}); }},
        {"a question", [&] { messages.show({Kind::Question, title, QStringLiteral("Go on?"), 0, Buttons::YesNo}); }},
        {"a typed line", [&] { messages.askText({title, QStringLiteral("Name:"), false}); }},
    };
    for (const Case &c : cases)
        EXPECT_GT(widthOfTheBoxShown(c.show), titleWidth) << c.what;
}

} // namespace
