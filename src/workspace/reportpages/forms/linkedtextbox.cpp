#include "workspace/reportpages/forms/linkedtextbox.h"

#include "binding/services.h"
#include "common/forms/weblinks.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QUrl>

namespace workspace::reportpages::forms {

LinkedTextBox::LinkedTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    common::forms::showWebLinks(document());
    viewport()->setMouseTracking(true);
}

QString LinkedTextBox::addressAt(const QPoint &pos) const
{
    const QTextCursor at = cursorForPosition(pos);
    return common::forms::webAddressAt(at.block().text(), at.positionInBlock());
}

void LinkedTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QString address = addressAt(event->position().toPoint());
        if (!address.isEmpty()) {
            workspace::binding::handled(this, QStringLiteral("Click"),
                                        [address] { workspace::binding::openUrl(QUrl::fromUserInput(address)); });
            return;
        }
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void LinkedTextBox::mouseMoveEvent(QMouseEvent *event)
{
    const bool onLink =
        (event->modifiers() & Qt::ControlModifier) && !addressAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    QPlainTextEdit::mouseMoveEvent(event);
}

} // namespace workspace::reportpages::forms
