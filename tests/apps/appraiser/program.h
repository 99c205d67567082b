#pragma once
// The appraiser started for real on a scratch home: the main window with the
// tools and pages the program registers (apps/appraiser/tools.cpp), the
// start-up run to its end, and the workspace open on the sample. Messages,
// the error form and the mail desktop are answered by the test; the clock
// moves on by itself so the splash and the status windows pass at once.

#include "helpers.h"

#include "common/clock.h"
#include "datafolder.h"
#include "shell/forms/mainwindow.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

class QMenu;

namespace programtest {

class Program : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program; the workspace is open when it returns.
    void start();
    shell::forms::MainWindow &window() { return *window_; }
    // The open workspace window, nullptr when there is none.
    QWidget *workspace() const;
    // The menu entry `caption` of the pad `pad` (a path of captions into sub-menus).
    QAction *entry(const QStringList &path) const;
    // The caption of every message shown so far.
    QStringList shown() const { return testsupport::texts(home.messages); }
    // Runs the events until `condition` holds (with a deadline).
    static bool waitFor(const std::function<bool()> &condition, int ms = 5000);
    // Opens the command window from its menu entry; nullptr when it did not show.
    QWidget *openCommandWindow();
    // The window named `name` that is up, as a child window of the main
    // window or a window of its own; nullptr when there is none.
    static QWidget *shownWindow(const QString &name);

    testsupport::ScratchHome home;
    shelltest::ScriptedPresenter presenter;
    shelltest::RecordingDesktop desktop;
    shelltest::TickingClock clock;
    int quits = 0;

private:
    std::unique_ptr<shell::forms::MainWindow> window_;
    store::Session *oldSession_ = nullptr;
    shell::ErrorPresenter *oldPresenter_ = nullptr;
    platform::mail::Desktop *oldDesktop_ = nullptr;
    common::Clock *oldClock_ = nullptr;
};

} // namespace programtest
