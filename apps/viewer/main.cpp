#include "common/forms/widgetmessages.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::forms::WidgetMessages messages;
    common::setMessages(&messages);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavrell Viewer"));
    window.show();
    return app.exec();
}
