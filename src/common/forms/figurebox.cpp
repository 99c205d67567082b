#include "common/forms/figurebox.h"

#include "common/messages.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVariant>

namespace common::forms {

namespace {

// Back from a menu opened over the box, the user finds the text and the
// selection as they were.
bool fromMenu(QEvent *event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

class WholeOnEntry : public QObject {
public:
    explicit WholeOnEntry(QLineEdit *box) : QObject(box), box_(box)
    {
        setObjectName(QStringLiteral("wholeOnEntry"));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == box_)
            selectOnEntry(box_, event, onRelease_);
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *box_;
    bool onRelease_ = false;
};

} // namespace

const char *figureName(Figure kind)
{
    static const char *const names[] = {"number", "amount", "date", "datetime"};
    return names[int(kind)];
}

void selectOnEntry(QLineEdit *box, QEvent *event, bool &onRelease)
{
    if (!box)
        return;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (fromMenu(event))
            break;
        // The first click after the box is entered selects as well: Tab
        // puts the focus in the next box before the user clicks on it.
        onRelease = true;
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            box->selectAll();
        break;
    case QEvent::MouseButtonRelease:
        if (onRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            onRelease = false;
            if (!box->hasSelectedText())
                box->selectAll();
        }
        break;
    case QEvent::KeyPress:
        // Once the user types or moves in the box, a click places the cursor.
        onRelease = false;
        break;
    case QEvent::FocusOut:
        onRelease = false;
        break;
    default:
        break;
    }
}

void selectWholeOnEntry(QLineEdit *box)
{
    if (!box->findChild<QObject *>(QStringLiteral("wholeOnEntry"), Qt::FindDirectChildrenOnly))
        new WholeOnEntry(box);
}

void holdFigure(QLineEdit *box, Figure kind)
{
    box->setProperty(kFigureProperty, QString::fromLatin1(figureName(kind)));
    selectWholeOnEntry(box);
}

void releaseFigure(QLineEdit *box)
{
    box->setProperty(kFigureProperty, QVariant());
}

void refuseFigure(const QString &title, const QString &why)
{
    common::warning(title, why);
}

} // namespace common::forms
