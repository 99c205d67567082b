#include "shell/forms/accesskeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabBar>

namespace shell::forms {

namespace {

bool usable(const QWidget *w)
{
    return w->isVisible() && w->isEnabled();
}

// The control of `root` that shows `letter`, and what taking it does.
QObject *ownerIn(QWidget *root, QChar letter, std::function<void()> *act)
{
    if (!root)
        return nullptr;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!usable(w))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (accessLetterOf(button->text()) == letter) {
                if (act)
                    *act = [button] {
                        button->setFocus(Qt::ShortcutFocusReason);
                        button->click();
                    };
                return button;
            }
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            QWidget *buddy = label->buddy();
            if (buddy && usable(buddy) && accessLetterOf(label->text()) == letter) {
                if (act)
                    *act = [buddy] { buddy->setFocus(Qt::ShortcutFocusReason); };
                return label;
            }
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && accessLetterOf(tabs->tabText(i)) == letter) {
                    if (act)
                        *act = [tabs, i] { tabs->setCurrentIndex(i); };
                    return tabs;
                }
        }
    }
    return nullptr;
}

} // namespace

QChar accessLetterOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

AccessKeys::AccessKeys(QMainWindow *window, std::function<QWidget *()> activeChild, std::function<QWidget *()> toolbar)
    : QObject(window), window_(window), activeChild_(std::move(activeChild)), toolbar_(std::move(toolbar))
{
    qApp->installEventFilter(this);
}

QObject *AccessKeys::ownerOf(QChar letter, std::function<void()> *act) const
{
    letter = letter.toLower();
    if (QObject *owner = ownerIn(activeChild_ ? activeChild_() : nullptr, letter, act))
        return owner;
    if (QMenuBar *bar = window_->menuBar())
        for (QAction *pad : bar->actions())
            if (pad->isVisible() && pad->isEnabled() && accessLetterOf(pad->text()) == letter) {
                if (act)
                    *act = [bar, pad] {
                        if (pad->menu())
                            bar->setActiveAction(pad);
                        else
                            pad->trigger();
                    };
                return pad;
            }
    return ownerIn(toolbar_ ? toolbar_() : nullptr, letter, act);
}

bool AccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::KeyPress && pendingKey_ == 0)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only keys typed in the main window itself: a dialog or an open menu
    // has keys of its own.
    if (!widget || widget->window() != window_ || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return false;
    const bool letterKey = (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
                           (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
    if (key->modifiers() != Qt::AltModifier || !letterKey) {
        pendingKey_ = 0;
        return false;
    }
    const QChar letter = QChar(key->key()).toLower();
    if (type == QEvent::ShortcutOverride) {
        if (!ownerOf(letter))
            return false;
        // Taken here, not by the toolkit's ambiguous shortcut: the key
        // press that follows does it.
        event->accept();
        pendingKey_ = key->key();
        return true;
    }
    if (key->key() != pendingKey_)
        return false;
    pendingKey_ = 0;
    std::function<void()> act;
    if (ownerOf(letter, &act) && act)
        act();
    return true;
}

} // namespace shell::forms
