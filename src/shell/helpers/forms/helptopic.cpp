#include "shell/helpers/forms/helptopic.h"

#include "common/tools.h"

#include <QEvent>
#include <QWidget>

namespace shell::helpers::forms {

HelpTopic::HelpTopic(store::Session &session, QWidget *window, int topic)
    : QObject(window), session_(session), topic_(topic)
{
    window->installEventFilter(this);
}

HelpTopic::~HelpTopic()
{
    if (session_.var("_helptopic").toInt() == topic_)
        session_.releaseVar("_helptopic");
}

bool HelpTopic::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        session_.setVar("_helptopic", topic_);
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Close:
    case QEvent::Hide:
        if (session_.var("_helptopic").toInt() == topic_)
            session_.releaseVar("_helptopic");
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void openHelp(store::Session &session, int topic)
{
    session.setVar("_helptopic", topic);
    if (common::hasTool("help"))
        common::runTool("help");
}

} // namespace shell::helpers::forms
