#include "practice/forms/widgets.h"

#include "binding/fields.h"
#include "binding/services.h"
#include "practice/links.h"

#include <QApplication>
#include <QMainWindow>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace practice::forms {

QWidget *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w))
            return w;
    return QApplication::activeWindow();
}

void showOnce(QPointer<QWidget> &open, const std::function<QWidget *(QWidget *)> &make)
{
    if (open && !open->isVisible()) {
        open->deleteLater();
        open = nullptr;
    }
    if (!open)
        open = make(mainWindow());
    open->show();
    open->raise();
    open->activateWindow();
}

void withoutCloseBox(QWidget *window)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

namespace {

int frameWidthFor(QWidget *box, int textWidth)
{
    // A line edit's frame and its text margins come on top of the text.
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        const QMargins m = edit->textMargins();
        const QSize need(textWidth + m.left() + m.right() + 8, edit->fontMetrics().height());
        return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, need, edit).width();
    }
    return textWidth + 16;
}

} // namespace

void fitChars(QWidget *box, int chars)
{
    const QFontMetrics fm = box->fontMetrics();
    // Digits and capitals are wider than the average letter.
    const int text = fm.horizontalAdvance(QString(chars, QLatin1Char('0')));
    box->setMinimumWidth(std::max(box->minimumWidth(), frameWidthFor(box, text)));
}

void fitText(QWidget *box, const QString &text)
{
    const int width = box->fontMetrics().horizontalAdvance(text);
    box->setMinimumWidth(std::max(box->minimumWidth(), frameWidthFor(box, width)));
}

void commitFocused(QWidget *window)
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && window->isAncestorOf(focused))
        if (workspace::binding::Binding *b = workspace::binding::bindingOf(focused))
            b->commit();
}

QLabel *caption(const QString &text, QWidget *box, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(box);
    if (box->accessibleName().isEmpty())
        box->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    return label;
}

LinkBox::LinkBox(const QString &name, QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(name);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTabChangesFocus(true);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        workspace::binding::handled(this, QStringLiteral("Click"), [url] {
            if (isOpenableLink(url))
                workspace::binding::openUrl(url);
        });
    });
}

void LinkBox::setPlain(const QString &text)
{
    plain_ = text;
    setHtml(linkifiedHtml(text));
}

void showNoteWindow(const QString &title, const QString &text, QWidget *parent)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("noteWindow"));
    window.setWindowTitle(title);
    window.resize(640, 420);
    auto *layout = new QVBoxLayout(&window);
    auto *note = new LinkBox(QStringLiteral("edtZoom"), &window);
    note->setAccessibleName(title);
    note->setPlain(text);
    layout->addWidget(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    layout->addWidget(buttons);
    note->setFocus();
    window.exec();
}

} // namespace practice::forms
