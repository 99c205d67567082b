#pragma once
// The program as a user meets it over the sample appraisal: the real main
// window with its single-user menu bar, toolbar and workspace, the
// libraries' tools and the report pages registered. A test goes in through a
// menu entry or a workspace button, acts on the windows that open by their
// object names with the keys it sends to whatever has the focus, and reads
// the tables back. Failures that reach the global handler are kept, never
// shown.

#include "formhelpers.h"
#include "workspacehome.h"

#include "shell/errorhandler.h"
#include "shell/forms/mainwindow.h"

#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
namespace platform::report::forms {
class PreviewWindow;
}
class QLineEdit;
class QTabWidget;

namespace libtest {

class ProgramHome {
public:
    // `shared`: the tables are opened shared, so the files can be read while
    // the windows are open; otherwise exclusively, as single-user mode has them.
    explicit ProgramHome(bool shared = true);
    ~ProgramHome();

    wstest::WorkspaceHome home;
    std::vector<shell::Failure> failures;
    shell::forms::MainWindow &window() { return *main_; }
    store::Rows &rows() { return home.rows(); }

    // Chooses a menu entry as a user does ("Setup", "Setup Document Library").
    void choose(const QStringList &path);
    // Runs `open` (a menu entry, a tool, a button) and acts on the window
    // `name` once it shows; returns when `act` has run and `open` returned.
    void with(const QString &name, const std::function<void()> &open, const std::function<void(QWidget &)> &act);
    // The workspace window, open.
    QWidget *workspace() const;
    // Shows a tab of the workspace and a sub-tab of it with mouse clicks.
    QWidget *showPage(const char *tab, const char *page = nullptr);

    // Rows of a library table: a live row per entry, its values.
    uint32_t add(const QString &alias, const wstest::Row &values);
    // Empties a table (its rows marked deleted).
    void clear(const QString &alias);
    // A field of every live row in the order of `tag` ("" row order), trimmed.
    QStringList column(const QString &alias, const std::string &field, const std::string &tag = {});
    // The status notices and messages shown since the last clear.
    QStringList shown() const;

private:
    class Presenter;
    std::unique_ptr<Presenter> presenter_;
    shell::ErrorPresenter *previousPresenter_ = nullptr;
    std::unique_ptr<shell::forms::MainWindow> main_;
};

// A button of `root` by object name, pressed with the mouse; it must be enabled.
void press(QWidget &root, const char *name);
QPushButton *button(QWidget &root, const char *name);
// The texts a preview's pages print, joined by "|".
QString pageText(const platform::report::forms::PreviewWindow &preview);
// Keys typed into the widget that has the focus.
void type(const QString &text);
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click into a box gives it the focus.
void clickInto(QWidget *box);
// Picks an entry of a drop-down list with a click and the arrow keys.
void choose(QComboBox *box, const QString &text);
void settle();
// Waits, with a deadline, until `done` holds.
bool waitFor(const std::function<bool()> &done, int ms = 10000);
// A visible top-level window by object name, or nullptr.
QWidget *topLevel(const QString &name);

} // namespace libtest
