#pragma once
// The practice books as a user meets them: a scratch data folder with the
// sample open, the real main window with its menus and toolbar over it, the
// practice tools registered, a fixed clock, and helpers that act on a modal
// window once it shows and type into whatever control has the focus.

#include "formhelpers.h"
#include "helpers.h"
#include "workspacehome.h"

#include "common/clock.h"
#include "shell/forms/mainwindow.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace practicetest {

using Row = wstest::Row;

// An amount as a column of `scale` decimals holds it: money("12.50") for a
// currency column, money("1.15", 2) for a numeric one.
inline platform::dbf::Decimal money(const char *text, int scale = 4)
{
    platform::dbf::Decimal d;
    platform::dbf::Decimal::parse(text, d);
    return d.rescaled(scale);
}

class PracticeHome : public wstest::WorkspaceHome {
public:
    // `shared`: the tables open shared (so a test reads the files while a
    // window is open); single-user mode opens them exclusively.
    explicit PracticeHome(bool shared = true);
    ~PracticeHome();

    common::FixedClock clock{QDateTime(QDate(2024, 3, 7), QTime(10, 30))};

    // The main window with the menus of `multi`, the practice tools registered.
    shell::forms::MainWindow &window(bool multi = false);
    // A menu entry by its pad's and its own caption (without the & marks).
    QAction *entry(const QString &pad, const QString &caption);

    // A new appraisal folder from the template with its catalogue row and
    // the given client rows; the tables are opened again afterwards.
    void addAppraisal(const QString &name, const std::vector<Row> &clients = {}, bool show = true, bool noadd = false);
    // Writes the one `company` row (the tables are closed and opened again).
    void setCompany(const Row &values);
    // The company row as the file holds it (closes the tables first when the
    // session holds them exclusively).
    platform::dbf::Value company(const std::string &field);

private:
    std::unique_ptr<shell::forms::MainWindow> window_;
    common::Clock *previousClock_ = nullptr;
};

// Gives `box` the focus and types `keys` to the widget that has the focus
// then (failing when the box did not take it), then leaves it with Tab.
void type(QWidget *box, const QString &keys);
// Clicks a check box where a user does: on its tick.
void tick(QWidget *box);
// Presses a button that must be enabled.
void press(QWidget *window, const char *name);

template <typename T>
T *child(QWidget *root, const char *name)
{
    T *w = root->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no control named " << name;
    return w;
}

// Runs `act` on the window named `name` once it shows, then fails the test
// when it never showed. `trigger` opens it (a menu entry, a button).
void withWindow(const QString &name, const std::function<void()> &trigger, const std::function<void(QWidget *)> &act);

} // namespace practicetest
