#include "binding/forms/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace workspace::forms {

QIcon programPicture(const QString &file, QStyle::StandardPixmap fallback)
{
    for (const QString &folder : {QDir::currentPath(), QCoreApplication::applicationDirPath()}) {
        const QString path = QDir(folder).filePath(file);
        if (QFileInfo(path).isFile())
            return QIcon(path);
    }
    return QApplication::style()->standardIcon(fallback);
}

QLineEdit *lineEdit(const QString &name, const QString &tip, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (!tip.isEmpty())
        e->setToolTip(tip);
    return e;
}

QPlainTextEdit *memoBox(const QString &name, const QString &tip, QWidget *parent)
{
    auto *e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    e->setTabChangesFocus(true);
    if (!tip.isEmpty())
        e->setToolTip(tip);
    return e;
}

QCheckBox *checkBox(const QString &name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    if (!tip.isEmpty())
        c->setToolTip(tip);
    return c;
}

QPushButton *button(const QString &name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QPushButton *pictureButton(const QString &name, const QString &picture, QStyle::StandardPixmap fallback,
                           const QString &tip, QWidget *parent)
{
    QPushButton *b = button(name, QString(), tip, parent);
    b->setIcon(programPicture(picture, fallback));
    // A button that shows only a picture is named by its tip's words.
    b->setAccessibleName(tip);
    return b;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

void withoutEditMenu(QWidget *control)
{
    // No context menu event reaches the control, so neither the edit menu
    // nor the toolkit's own menu opens on it.
    control->setContextMenuPolicy(Qt::NoContextMenu);
}

LinkLabel::LinkLabel(const QString &name, const QString &text, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setText(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace workspace::forms
