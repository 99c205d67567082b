#include "shell/helpers/forms/helptopic.h"

#include "common/tools.h"
#include "shell/errorhandler.h"
#include "shell/helpers/help.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace shell::helpers::forms {

HelpTopic::HelpTopic(store::Session &session, QWidget *window, int topic)
    : QObject(window), session_(session), topic_(topic)
{
    window->installEventFilter(this);
    window->setProperty("helpTopic", topic);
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

void openHelp(store::Session &, int topic)
{
    // Without the help service (a test of one form) a link opens nothing.
    if (common::hasTool("help"))
        showHelp(topic);
}

int currentHelpTopic(const store::Session &session)
{
    for (QWidget *w = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
         w; w = w->parentWidget()) {
        bool ok = false;
        const int topic = w->property("helpTopic").toInt(&ok);
        if (ok && topic > 0)
            return topic;
    }
    return session.var("_helptopic").toInt();
}

namespace {

// F1 that no window's own key took (the main window's Help menu takes it
// there): the help of the window it was pressed in.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        shell::runAction(QStringLiteral("help"), QStringLiteral("F1"), [] {
            if (common::hasTool(QStringLiteral("help")))
                common::runTool(QStringLiteral("help"));
        });
        return true;
    }
};

} // namespace

void installHelpKey()
{
    static QPointer<HelpKey> key;
    if (!key)
        qApp->installEventFilter(key = new HelpKey(qApp));
}

} // namespace shell::helpers::forms
