#pragma once
// The main window: the menu bar and the toolbar built from the shell's
// tables, the caption that follows the session's title, the placement saved
// at shutdown, and the host the launchers close and reopen windows through.
// It has no close box: the program ends through `shutdown`.

#include "shell/menus.h"
#include "shell/startup.h"

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
class QMenu;
class QSoundEffect;
class QToolBar;

namespace platform::os {
class SingleInstance;
}

namespace shell::forms {

class AccessKeys;

// The caption before start-up sets its own; the single-instance marker is made from it.
inline const char *kLaunchCaption = "Tavrell Ostrand Edition";

class MainWindow : public QMainWindow, public StartupUi {
    Q_OBJECT
public:
    MainWindow(store::Session &session, store::Places places, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Host
    void closeWindows(bool onlyActive) override;
    void openToolbar() override;
    void openWorkspace() override;
    void setCaption(const QString &caption) override;

    // StartupUi
    bool claimSingleInstance() override;
    void applySettings() override;
    void playSound(const QString &path) override;
    void showSplash(int ms) override;
    void showMenus(bool multi) override;
    void applyPlacement(const WindowPlacement &placement) override;

    // The placement as `shutdown` stores it.
    WindowPlacement placement() const;
    // Restored when minimised, raised and activated: what a second launch asks for.
    void bringToFront();
    // Enables the pads and entries as the gates and the registry say now.
    void refreshAvailability();
    // Who takes ALT+letter.
    AccessKeys &accessKeys() const { return *accessKeys_; }

    // The single-instance marker's name; tests use a name of their own.
    void setInstanceMarker(const QString &marker) { marker_ = marker; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *buildMenu(const QString &name, const std::vector<MenuItem> &items, const QString &path);
    void addItems(QMenu *menu, const QString &name, const std::vector<MenuItem> &items, const QString &path);
    QIcon iconFor(const QString &file) const;
    QWidget *workspace() const;
    void runEdit(EditCommand command);
    QWidget *editTarget() const;
    // The toolbar's access letters, less those a menu pad of the bar owns.
    void applyToolbarAccessKeys();

    store::Session &session_;
    store::Places places_;
    QString marker_;
    platform::os::SingleInstance *guard_ = nullptr;
    QMdiArea *area_ = nullptr;
    AccessKeys *accessKeys_ = nullptr;
    QPointer<QToolBar> toolbar_;
    QSoundEffect *sound_ = nullptr;
    QLabel *clock_ = nullptr;
    bool menusBuilt_ = false;
    bool multi_ = false;
    bool placed_ = false; // applyPlacement has run
};

} // namespace shell::forms
