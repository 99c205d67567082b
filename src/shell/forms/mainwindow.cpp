#include "shell/forms/mainwindow.h"

#include "common/clock.h"
#include "common/forms/childwindows.h"
#include "common/forms/fitting.h"
#include "platform/os/singleinstance.h"
#include "shell/errorhandler.h"
#include "shell/forms/accesskeys.h"
#include "shell/forms/splash.h"
#include "shell/shutdown.h"
#include "shell/toolbar.h"
#include "common/tools.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSoundEffect>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace shell::forms {

namespace {

const char *kTool = "tool";
const char *kEdit = "editCommand";
const char *kAdminOnly = "adminOnly";

QString namePart(const QString &caption)
{
    QString out;
    for (QChar c : caption)
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

QString entryText(const MenuItem &item)
{
    const QString caption = markedCaption(item.caption, item.accessLetter);
    return item.keyText.isEmpty() ? caption : caption + '\t' + item.keyText;
}

// The central part of the main window, below the menu bar and the toolbar:
// the child windows stand here, over the stretched background picture.
class ChildArea : public QMdiArea {
public:
    ChildArea(const QString &picture, QWidget *parent) : QMdiArea(parent)
    {
        setObjectName("mdiArea");
        if (QFileInfo::exists(picture))
            background_ = QPixmap(picture);
        // A child window larger than the area can still be reached.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (background_.isNull()) {
            QMdiArea::paintEvent(event);
            return;
        }
        QPainter painter(viewport());
        painter.drawPixmap(viewport()->rect(), background_);
    }

private:
    QPixmap background_;
};

} // namespace

MainWindow::MainWindow(store::Session &session, store::Places places, QWidget *parent)
    : QMainWindow(parent), session_(session), places_(std::move(places)),
      marker_(platform::os::SingleInstance::markerOf(kLaunchCaption))
{
    setObjectName("mainWindow");
    setWindowTitle(kLaunchCaption);
    // No close box: the title bar offers no way to end the program.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setContextMenuPolicy(Qt::PreventContextMenu); // the toolbar cannot be hidden from a context menu
    const QString icon = store::joinPath(places_.installation, "tavr.ico");
    if (QFileInfo::exists(icon))
        setWindowIcon(QIcon(icon));

    // The workspace and the other child windows open inside the central
    // area; the background picture fills what they do not cover.
    area_ = new ChildArea(store::joinPath(places_.installation, "back2.gif"), this);
    setCentralWidget(area_);
    common::forms::setChildArea(area_);
    // No window of the program shows its title cut.
    common::forms::keepTitlesWhole();
    accessKeys_ = new AccessKeys(
        this, [] { return common::forms::activeChildWindow(); }, [this]() -> QWidget * { return toolbar_; });

    // A window that was never placed (a login cancelled at start) has nothing
    // to store over the placement saved last time.
    setPlacementSource([this]() -> std::optional<WindowPlacement> {
        if (!placed_)
            return std::nullopt;
        return placement();
    });
}

MainWindow::~MainWindow()
{
    setPlacementSource(nullptr);
    if (common::forms::childArea() == area_)
        common::forms::setChildArea(nullptr);
    if (host() == this)
        setHost(nullptr);
}

bool MainWindow::claimSingleInstance()
{
    guard_ = new platform::os::SingleInstance(marker_, this);
    if (!guard_->claim())
        return false;
    connect(guard_, &platform::os::SingleInstance::activationRequested, this, &MainWindow::bringToFront);
    return true;
}

void MainWindow::bringToFront()
{
    // A minimised window comes back in the state it was minimised from: a
    // maximised one maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::applySettings()
{
    // CTRL+0 does nothing anywhere.
    auto *nothing = new QShortcut(QKeySequence("Ctrl+0"), this);
    nothing->setObjectName("keyCtrl0");
    // F8 starts the character map without waiting for it.
    auto *charmap = new QShortcut(QKeySequence(Qt::Key_F8), this);
    charmap->setObjectName("keyF8");
    connect(charmap, &QShortcut::activated, this, [] {
#ifdef Q_OS_WIN
        const QString fallback = "charmap.exe";
#else
        const QString fallback = "gucharmap";
#endif
        const QString program = QSettings("Tavrell Software Inc", "appraiser").value("charmap/program", fallback).toString();
        QProcess::startDetached(program, {});
    });
    // The status bar shows a clock; its default message is a single blank.
    clock_ = new QLabel(this);
    clock_->setObjectName("lblClock");
    statusBar()->addPermanentWidget(clock_);
    statusBar()->showMessage(" ");
    auto tick = [this] { clock_->setText(common::clock().now().toString("h:mm:ss AP")); };
    tick();
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, tick);
    timer->start(1000);
}

void MainWindow::playSound(const QString &path)
{
    if (!sound_)
        sound_ = new QSoundEffect(this);
    sound_->setSource(QUrl::fromLocalFile(path));
    sound_->play();
}

void MainWindow::showSplash(int ms)
{
    Splash splash(store::joinPath(places_.installation, "tavr.jpg"));
    splash.pause(ms);
}

QIcon MainWindow::iconFor(const QString &file) const
{
    if (file.isEmpty())
        return {};
    const QString path = store::joinPath(places_.installation, file);
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

void MainWindow::addItems(QMenu *menu, const QString &name, const std::vector<MenuItem> &items, const QString &path)
{
    int bar = 0;
    for (const MenuItem &item : items) {
        ++bar;
        const QString itemName = name + '_' + QString::number(bar);
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu->addSeparator()->setObjectName(itemName);
            break;
        case MenuItem::Kind::Submenu: {
            QMenu *sub = buildMenu(itemName, item.items, path + " > " + item.caption);
            sub->setTitle(markedCaption(item.caption, item.accessLetter));
            menu->addMenu(sub);
            break;
        }
        case MenuItem::Kind::Entry: {
            QAction *action = menu->addAction(iconFor(item.icon), entryText(item));
            action->setObjectName(itemName);
            if (!item.key.isEmpty())
                action->setShortcut(QKeySequence(item.key));
            if (item.edit != EditCommand::None) {
                action->setProperty(kEdit, int(item.edit));
                const EditCommand command = item.edit;
                connect(action, &QAction::triggered, this, [this, command] { runEdit(command); });
            } else {
                action->setProperty(kTool, item.tool);
                const QString tool = item.tool;
                const QString where = path + " > " + item.caption;
                connect(action, &QAction::triggered, this,
                        [tool, where] { runAction(tool, where, [tool] { common::runTool(tool); }); });
            }
            action->setEnabled(itemAvailable(item));
            break;
        }
        }
    }
}

QMenu *MainWindow::buildMenu(const QString &name, const std::vector<MenuItem> &items, const QString &path)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + "_pad");
    addItems(menu, name, items, path);
    // A tool registered after the bar was built is offered from then on.
    connect(menu, &QMenu::aboutToShow, this, &MainWindow::refreshAvailability);
    return menu;
}

void MainWindow::showMenus(bool multi)
{
    if (menusBuilt_)
        return; // the bar is defined once and stays for the whole run
    menusBuilt_ = true;
    QMenuBar *bar = menuBar();
    bar->setObjectName(multi ? "mainmenumulti" : "mainmenu");
    for (const MenuPad &pad : menuFor(multi)) {
        const QString name = "pad" + namePart(pad.caption);
        const QString text = markedCaption(pad.caption, pad.accessLetter);
        QAction *action = nullptr;
        if (!pad.tool.isEmpty()) {
            action = bar->addAction(text);
            action->setProperty(kTool, pad.tool);
            const QString tool = pad.tool;
            connect(action, &QAction::triggered, this,
                    [tool, where = pad.caption] { runAction(tool, where, [tool] { common::runTool(tool); }); });
        } else {
            QMenu *menu = buildMenu(name, pad.items, pad.caption);
            menu->setTitle(text);
            action = bar->addMenu(menu);
            if (!pad.key.isEmpty()) {
                auto *key = new QShortcut(QKeySequence(pad.key), this);
                key->setObjectName(name + "_key");
                connect(key, &QShortcut::activated, this, [bar, action] {
                    if (action->isEnabled())
                        bar->setActiveAction(action);
                });
            }
        }
        action->setObjectName(name);
        action->setStatusTip(pad.statusMessage);
        action->setProperty(kAdminOnly, pad.adminOnly);
    }
    // The administrator pads follow `_useradmin` whenever the bar is drawn or used.
    bar->installEventFilter(this);
    multi_ = multi;
    applyToolbarAccessKeys();
    refreshAvailability();
}

void MainWindow::refreshAvailability()
{
    for (QAction *action : menuBar()->actions()) {
        bool enabled = true;
        if (action->property(kAdminOnly).toBool())
            enabled = userIsAdmin(session_);
        const QString tool = action->property(kTool).toString();
        if (!tool.isEmpty())
            enabled = enabled && common::hasTool(tool);
        action->setEnabled(enabled);
    }
    for (QMenu *menu : findChildren<QMenu *>())
        for (QAction *action : menu->actions()) {
            const QString tool = action->property(kTool).toString();
            if (!tool.isEmpty())
                action->setEnabled(common::hasTool(tool));
        }
    if (toolbar_)
        for (QToolButton *button : toolbar_->findChildren<QToolButton *>()) {
            const QString tool = button->property(kTool).toString();
            if (!tool.isEmpty())
                button->setEnabled(common::hasTool(tool) || (tool == kWorkspaceTool && workspace()));
        }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == menuBar()) {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::MouseButtonPress:
        case QEvent::Enter:
        case QEvent::ShortcutOverride:
            refreshAvailability();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QWidget *MainWindow::editTarget() const
{
    QWidget *target = QApplication::focusWidget();
    // While the menu bar, a menu or the toolbar has the focus (the bar opened
    // from the keyboard), the control meant is the one the user typed in:
    // the focused control of the active child window.
    const bool away = !target || target == menuBar() || qobject_cast<QMenu *>(target) ||
                      (toolbar_ && toolbar_->isAncestorOf(target));
    if (away)
        if (QWidget *child = common::forms::activeChildWindow())
            target = child->focusWidget();
    if (!target)
        return nullptr;
    // The text part of an editable drop-down or a spin box.
    if (auto *combo = qobject_cast<QComboBox *>(target); combo && combo->lineEdit())
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(target))
        if (auto *line = target->findChild<QLineEdit *>())
            return line;
    return target;
}

void MainWindow::runEdit(EditCommand command)
{
    QWidget *target = editTarget();
    if (!target)
        return;
    const char *slot = nullptr;
    switch (command) {
    case EditCommand::Undo: slot = "undo"; break;
    case EditCommand::Redo: slot = "redo"; break;
    case EditCommand::Cut: slot = "cut"; break;
    case EditCommand::Copy: slot = "copy"; break;
    case EditCommand::Paste: slot = "paste"; break;
    case EditCommand::SelectAll: slot = "selectAll"; break;
    case EditCommand::None: return;
    }
    // The text controls (line edits, text and plain-text edits) all have
    // these slots; any other control has nothing to cut or paste.
    if (target->metaObject()->indexOfMethod(QByteArray(slot) + "()") >= 0)
        QMetaObject::invokeMethod(target, slot);
}

void MainWindow::applyToolbarAccessKeys()
{
    if (!toolbar_ || !menusBuilt_)
        return;
    for (const ToolbarButton &b : toolbarButtons())
        if (auto *button = toolbar_->findChild<QToolButton *>(b.objectName))
            button->setText(markedCaption(b.caption, toolbarAccessLetter(b, menuFor(multi_))));
}

void MainWindow::openToolbar()
{
    if (!toolbar_) {
        toolbar_ = new QToolBar("Toolbar", this);
        toolbar_->setObjectName("frmToolbar");
        toolbar_->setMovable(false);
        toolbar_->setFloatable(false);
        for (const ToolbarButton &b : toolbarButtons()) {
            auto *button = new QToolButton(toolbar_);
            button->setObjectName(b.objectName);
            button->setText(markedCaption(b.caption, b.accessLetter));
            button->setAccessibleName(b.caption);
            button->setToolTip(b.toolTip);
            button->setIcon(iconFor(b.picture));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setProperty(kTool, b.tool);
            const QString tool = b.tool;
            connect(button, &QToolButton::clicked, this, [this, tool, where = "Toolbar > " + b.caption] {
                runAction(tool, where, [this, tool] {
                    if (tool == kWorkspaceTool)
                        openWorkspace();
                    else
                        common::runTool(tool);
                });
            });
            toolbar_->addWidget(button);
        }
        // The button that opens the part of the toolbar a narrow window has no room for.
        if (auto *more = toolbar_->findChild<QToolButton *>("qt_toolbar_ext_button"))
            more->setAccessibleName("More toolbar buttons");
        addToolBar(Qt::TopToolBarArea, toolbar_);
        applyToolbarAccessKeys();
    }
    toolbar_->show();
    refreshAvailability();
}

QWidget *MainWindow::workspace() const
{
    // A workspace that was closed and waits for its deletion does not count.
    return common::forms::childWindow(kWorkspaceWindow);
}

void MainWindow::openWorkspace()
{
    // Never a second workspace: the open one comes to the front.
    if (QWidget *w = workspace()) {
        common::forms::bringChildToFront(w);
        return;
    }
    // Without the workspace tool the central area stays empty.
    if (common::hasTool(kWorkspaceTool))
        common::runTool(kWorkspaceTool);
}

void MainWindow::closeWindows(bool onlyActive)
{
    if (onlyActive) {
        QWidget *active = QApplication::activeModalWidget();
        if (!active)
            active = QApplication::activeWindow();
        if (active && active != this)
            active->close();
        else
            common::forms::closeChildWindows(true);
        return;
    }
    common::forms::closeChildWindows(false);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !qobject_cast<QMenu *>(w))
            w->close();
    if (toolbar_)
        toolbar_->hide();
}

void MainWindow::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void MainWindow::applyPlacement(const WindowPlacement &stored)
{
    placed_ = true;
    QList<QRect> available;
    for (const QScreen *screen : QGuiApplication::screens())
        available << screen->availableGeometry();
    const QScreen *primary = QGuiApplication::primaryScreen();
    const WindowPlacement p =
        primary ? onAvailableScreen(stored, available, primary->availableGeometry()) : stored;
    // The normal size and place come first, so a maximised window restores
    // to them rather than to the size its menu and toolbar ask for.
    move(p.left, p.top);
    resize(p.width, p.height);
    if (p.state == WindowState::Maximised)
        showMaximized();
    else
        showNormal();
}

WindowPlacement MainWindow::placement() const
{
    WindowPlacement p;
    p.state = isMaximized() ? WindowState::Maximised : isMinimized() ? WindowState::Minimised : WindowState::Normal;
    const QRect normal = (isMaximized() || isMinimized()) && normalGeometry().isValid() ? normalGeometry() : geometry();
    const QPoint frame = isMaximized() || isMinimized() ? normal.topLeft() : pos();
    p.left = frame.x();
    p.top = frame.y();
    p.width = normal.width();
    p.height = normal.height();
    return p;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window manager's close (Alt+F4) is refused like the missing close box.
    if (!shuttingDown())
        event->ignore();
    else
        event->accept();
}

} // namespace shell::forms
