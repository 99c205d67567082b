#pragma once
// The program as a user meets it, over a scratch data folder with the sample
// open: the real main window with its single-user menu bar and toolbar and
// the appraisal workspace. A test goes in through a menu entry, answers the
// windows that open by their object names and the keys it sends to whatever
// has the focus, and reads the result from the disk. Failures that reach the
// global handler are kept instead of shown.

#include "appraisals.h"
#include "qtprinting.h"

#include "shell/errorhandler.h"
#include "shell/forms/mainwindow.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace formtest {

class MainWindowHome : public testsupport::CatalogueHome {
public:
    MainWindowHome();
    ~MainWindowHome();

    shell::forms::MainWindow &window() { return *window_; }
    // The menu entry at `path` ("Utilities", "Backup / Restore Appraisal", "Quick Backup-Current Appraisal").
    QAction *entry(const QStringList &path);
    // Chooses the entry as a user does.
    void choose(const QStringList &path);
    bool workspaceShown() const;
    // The failures the global handler was given.
    std::vector<shell::Failure> failures;
    int quits = 0;

private:
    class Presenter;
    store::Session *previousSession_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    shell::ErrorPresenter *previousPresenter_ = nullptr;
    std::unique_ptr<shell::forms::MainWindow> window_;
};

// Acts on the top-level window named `name` once it shows (a modal window a
// tool opens); fails the test and closes what is modal when it does not show
// within the deadline.
void whenShown(const QString &name, std::function<void(QWidget &)> act, int deadlineMs = 10000);

// A key sent to the widget that has the focus.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
QWidget *focused();

} // namespace formtest
