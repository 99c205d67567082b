#include "libraries/forms/autotextbox.h"

#include "binding/fields.h"
#include "binding/services.h"
#include "common/forms/weblinks.h"
#include "common/messages.h"

#include <QCursor>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>

namespace libraries::forms {

namespace {

// The schemes a click on an address opens; anything else stays text.
bool followed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

} // namespace

Xedt::Xedt(store::Rows &rows, QWidget *parent) : QPlainTextEdit(parent), rows_(rows)
{
    setTabChangesFocus(false); // the Tab key types a tab into the text
    workspace::binding::showFocusColours(rows, this);
    // In multi-user mode the page enables its boxes only while an object is edited under its lock.
    setEnabled(!rows.session().multi);
}

void Xedt::setLines(int lines)
{
    const int margins = 2 * frameWidth() + 2 * int(document()->documentMargin()) + contentsMargins().top() +
                        contentsMargins().bottom();
    setFixedHeight(fontMetrics().lineSpacing() * lines + margins);
}

XedtAutotext::XedtAutotext(store::Rows &rows, const AutotextSource &source, QWidget *parent)
    : Xedt(rows, parent), source_(source)
{
    setToolTip(QStringLiteral("Double Click Field to Edit in Larger Window"));
    common::forms::showWebLinks(document());
}

void XedtAutotext::focusInEvent(QFocusEvent *event)
{
    Xedt::focusInEvent(event);
    // Entered with the keyboard, the box goes on where its text ends; a click puts the cursor where it was clicked.
    if (event->reason() != Qt::MouseFocusReason)
        moveCursor(QTextCursor::End);
}

void XedtAutotext::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // The middle button is the autotext action here, not the desktop's paste.
        workspace::binding::handled(this, QStringLiteral("MiddleClick"), [this] { autotextAction(); });
        event->accept();
        return;
    }
    Xedt::mousePressEvent(event);
}

void XedtAutotext::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QTextCursor at = cursorForPosition(event->position().toPoint());
        const QString address = common::forms::webAddressAt(at.block().text(), at.positionInBlock());
        const QUrl url = QUrl::fromUserInput(address);
        if (!address.isEmpty() && followed(url)) {
            workspace::binding::handled(this, QStringLiteral("Click"), [url] { workspace::binding::openUrl(url); });
            return;
        }
    }
    Xedt::mouseReleaseEvent(event);
}

void XedtAutotext::autotextAction()
{
    if (!source_.has())
        return;
    store::Session &session = rows().session();
    const QStringList entries = autotextEntries(session, source_);
    const QString selection = autotextSelection(textCursor().selectedText());
    const bool listed = !entries.isEmpty();
    const bool selected = !selection.isEmpty();
    if (!listed && !selected) {
        common::info(QStringLiteral("No autotext yet saved for this field..."),
                     QStringLiteral("There is no previously saved auto text for this field.\nTo add autotext, "
                                    "highlight some text first and click the autotext button."));
        return;
    }
    bool insert = listed && !selected;
    bool add = selected && !listed;
    if (listed && selected) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("mnuAutotext"));
        QAction *insertAction = menu.addAction(QStringLiteral("Insert AutoText from List"));
        menu.addSeparator();
        QAction *addAction = menu.addAction(QStringLiteral("Add Selected Text to Autotext List"));
        QAction *chosen = menu.exec(QCursor::pos());
        insert = chosen == insertAction;
        add = chosen == addAction;
    }
    if (insert) {
        const QString phrase = frmautotext(entries, this);
        if (!phrase.trimmed().isEmpty())
            insertText(phrase);
    } else if (add) {
        addAutotext(session, source_, selection);
    }
}

void XedtAutotext::insertText(const QString &phrase)
{
    const Insertion made = insertAutotext(toPlainText(), textCursor().position(), phrase);
    setPlainText(made.text);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(made.cursor, int(made.text.size())));
    setTextCursor(cursor);
    commitBinding();
}

void XedtAutotext::commitBinding()
{
    if (workspace::binding::Binding *b = workspace::binding::bindingOf(this))
        b->commit();
}

AutotextPicker::AutotextPicker(const QStringList &entries, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmautotext"));
    setWindowTitle(QStringLiteral("Select Autotext to enter in field"));
    setModal(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    auto *layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstAutotext"));
    list_->setAccessibleName(QStringLiteral("Autotext"));
    list_->addItems(entries);
    list_->setCurrentRow(-1);
    layout->addWidget(list_, 1);
    auto *buttons = new QHBoxLayout;
    auto *accept = new QPushButton(QStringLiteral("Accept (Selected Item)"), this);
    accept->setObjectName(QStringLiteral("cmdAccept"));
    accept->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel (No Selection)"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
    connect(accept, &QPushButton::clicked, this, [this] { choose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(minimumWidth(), 320);
}

void AutotextPicker::choose()
{
    const QList<QListWidgetItem *> picked = list_->selectedItems();
    chosen_ = picked.isEmpty() ? QString() : picked.front()->text();
    accept();
}

QString frmautotext(const QStringList &entries, QWidget *parent)
{
    AutotextPicker picker(entries, parent);
    picker.exec();
    return picker.chosen();
}

} // namespace libraries::forms
