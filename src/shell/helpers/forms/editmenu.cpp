#include "shell/helpers/forms/editmenu.h"

#include "shell/errorhandler.h"
#include "shell/helpers/editmenu.h"
#include "shell/menus.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <type_traits>

namespace shell::helpers::forms {

namespace {

QString selectedText(QWidget *control)
{
    QString text;
    if (auto *line = qobject_cast<QLineEdit *>(control))
        text = line->selectedText();
    else if (auto *edit = qobject_cast<QTextEdit *>(control))
        text = edit->textCursor().selectedText();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        text = plain->textCursor().selectedText();
    // A multi-line selection separates its paragraphs with U+2029.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Whether the control's own action would be offered, and running it.
struct Edits {
    QWidget *control;

    bool readOnly() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            return line->isReadOnly();
        if (auto *edit = qobject_cast<QTextEdit *>(control))
            return edit->isReadOnly();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            return plain->isReadOnly();
        return true;
    }
    bool hasSelection() const { return !selectedText(control).isEmpty(); }
    bool isEmpty() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            return line->text().isEmpty();
        if (auto *edit = qobject_cast<QTextEdit *>(control))
            return edit->document()->isEmpty();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            return plain->document()->isEmpty();
        return true;
    }
    bool canUndo() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            return line->isUndoAvailable();
        if (auto *edit = qobject_cast<QTextEdit *>(control))
            return edit->document()->isUndoAvailable();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            return plain->document()->isUndoAvailable();
        return false;
    }
    bool canRedo() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            return line->isRedoAvailable();
        if (auto *edit = qobject_cast<QTextEdit *>(control))
            return edit->document()->isRedoAvailable();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            return plain->document()->isRedoAvailable();
        return false;
    }
    bool canPaste() const
    {
        const QClipboard *clipboard = QApplication::clipboard();
        return !readOnly() && clipboard && !clipboard->text().isEmpty();
    }

    bool enabled(EditAction action) const
    {
        switch (action) {
        case EditAction::Undo:
            return !readOnly() && canUndo();
        case EditAction::Redo:
            return !readOnly() && canRedo();
        case EditAction::Cut:
        case EditAction::Clear:
            return !readOnly() && hasSelection();
        case EditAction::Copy:
            return hasSelection();
        case EditAction::Paste:
            return canPaste();
        case EditAction::SelectAll:
            return !isEmpty();
        default:
            return true;
        }
    }

    template <typename F>
    void on(F f) const
    {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            f(line);
        else if (auto *edit = qobject_cast<QTextEdit *>(control))
            f(edit);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            f(plain);
    }

    void run(EditAction action) const
    {
        switch (action) {
        case EditAction::Undo:
            on([](auto *c) { c->undo(); });
            break;
        case EditAction::Redo:
            on([](auto *c) { c->redo(); });
            break;
        case EditAction::Cut:
            on([](auto *c) { c->cut(); });
            break;
        case EditAction::Copy:
            on([](auto *c) { c->copy(); });
            break;
        case EditAction::Clear:
            if (auto *line = qobject_cast<QLineEdit *>(control))
                line->del();
            else
                on([](auto *c) {
                    if constexpr (!std::is_same_v<decltype(c), QLineEdit *>)
                        c->textCursor().removeSelectedText();
                });
            break;
        case EditAction::Paste:
            on([](auto *c) { c->paste(); });
            break;
        case EditAction::SelectAll:
            on([](auto *c) { c->selectAll(); });
            break;
        default:
            break;
        }
    }
};

class EditMenuFilter : public QObject {
public:
    explicit EditMenuFilter(store::Session &session) : QObject(qApp), session_(&session) {}
    void setSession(store::Session &session) { session_ = &session; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        // The event reaches a text edit's viewport first.
        QObject *target = watched;
        if (!hasEditMenu(target) && target->parent() && hasEditMenu(target->parent()))
            target = target->parent();
        if (!hasEditMenu(target))
            return false;
        auto *control = static_cast<QWidget *>(target);
        // A control whose window gives it a menu of its own (or none) keeps that.
        if (control->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        edtshort(*session_, control, static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }

private:
    store::Session *session_;
};

} // namespace

bool hasEditMenu(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QTextEdit *>(object) ||
           qobject_cast<const QPlainTextEdit *>(object);
}

QMenu *buildEditMenu(store::Session &session, QWidget *control, QWidget *parent)
{
    setSearchText(session, selectedText(control));
    auto *menu = new QMenu(parent);
    menu->setObjectName("edtshort");
    const Edits edits{control};
    QPointer<QWidget> target(control);
    for (const EditMenuEntry &e : edtshortEntries()) {
        if (e.separator) {
            menu->addSeparator();
            continue;
        }
        const QString text = markedCaption(e.caption, e.accessLetter);
        QAction *action = menu->addAction(e.keyText.isEmpty() ? text : text + '\t' + e.keyText);
        action->setObjectName("mnu" + QString(e.caption).remove(' '));
        action->setStatusTip(e.statusText);
        action->setEnabled(edits.enabled(e.action));
        const EditAction what = e.action;
        QObject::connect(action, &QAction::triggered, menu, [&session, target, what] {
            if (what == EditAction::SearchWeb || what == EditAction::SearchEbay) {
                runAction("edtshort", what == EditAction::SearchWeb ? "searchweb" : "searchebay",
                          [&session, what] { runSearch(session, what); });
                return;
            }
            if (target) {
                target->setFocus();
                Edits{target}.run(what);
            }
        });
    }
    return menu;
}

void edtshort(store::Session &session, QWidget *control, const QPoint &globalPos)
{
    QMenu *menu = buildEditMenu(session, control, control);
    menu->exec(globalPos);
    menu->deleteLater();
}

void installEditMenus(store::Session &session)
{
    static QPointer<EditMenuFilter> filter;
    if (!qApp)
        return;
    if (filter) {
        filter->setSession(session);
        return;
    }
    filter = new EditMenuFilter(session);
    qApp->installEventFilter(filter);
}

} // namespace shell::helpers::forms
