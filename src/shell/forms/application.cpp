#include "shell/forms/application.h"

#include "common/errors.h"
#include "common/forms/style.h"
#include "shell/errorhandler.h"
#include "store/session.h"

#include <QMetaEnum>

namespace shell::forms {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    common::forms::installProgramStyle(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const common::ShutdownRequested &) {
        quitProgram();
    } catch (const std::exception &e) {
        const QString kind = QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()));
        const QString program = (receiver->objectName().isEmpty() ? QString::fromLatin1(receiver->metaObject()->className())
                                                                  : receiver->objectName())
                                + "." + kind;
        try {
            errhand(store::session(), failureOf(e, program, program, 0));
        } catch (const common::ShutdownRequested &) {
            quitProgram();
        }
    }
    return true;
}

} // namespace shell::forms
