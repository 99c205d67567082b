#include "libraries/forms/parts.h"

#include "binding/fields.h"
#include "common/messages.h"
#include "objtools/forms/delconfirm.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace libraries::forms {

namespace {

constexpr int kNoticeMs = 1000;

} // namespace

void withoutCloseBox(QWidget *window)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void commitFocused(QWidget *window)
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && window->isAncestorOf(focused))
        if (workspace::binding::Binding *b = workspace::binding::bindingOf(focused))
            b->commit();
}

QLabel *captionFor(const QString &text, QWidget *box, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(box);
    if (box->accessibleName().isEmpty())
        box->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    return label;
}

QWidget *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w))
            return w;
    return QApplication::activeWindow();
}

bool confirmDelete(const Confirmation &c, const std::function<bool()> &yes, QWidget *parent)
{
    bool done = false;
    objtools::forms::ConfirmDeleteDialog dialog(
        c.name, c.caption, c.question,
        [&] {
            done = yes();
            if (done && !c.notice.isEmpty())
                common::status(c.notice, kNoticeMs);
        },
        parent);
    if (auto *button = dialog.findChild<QPushButton *>(QStringLiteral("cmdYes")))
        button->setText(c.yesText);
    if (!c.detail.isEmpty()) {
        auto *detail = new QLabel(c.detail, &dialog);
        detail->setObjectName(QStringLiteral("lblDetail"));
        detail->setWordWrap(true);
        if (auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout()))
            layout->insertWidget(1, detail);
    }
    dialog.exec();
    return done;
}

QToolButton *stepArrow(bool up, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(up ? QStringLiteral("spnUp") : QStringLiteral("spnDown"));
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    b->setToolTip(up ? QStringLiteral("Previous entry") : QStringLiteral("Next entry"));
    b->setAccessibleName(b->toolTip());
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    return b;
}

} // namespace libraries::forms
