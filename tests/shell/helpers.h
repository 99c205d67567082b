#pragma once
// What the shell's tests share: stand-ins that record (the error form, the
// mail desktop, the start-up windows) and the form-test helpers that find a
// window by object name and act on it once it shows, with a deadline.

#include "common/clock.h"
#include "platform/mail/mail.h"
#include "shell/errorhandler.h"
#include "shell/startup.h"
#include "common/tools.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace shelltest {

// A clock that moves on by itself each time it is read, so a pause measured on
// it (the splash, a status window) ends after a few looks instead of after
// real seconds.
class TickingClock : public common::Clock {
public:
    QDateTime now() const override { return t_ = t_.addMSecs(250); }

private:
    mutable QDateTime t_{QDate(2024, 6, 1), QTime(8, 0)};
};

// The error form as a test scripts it: each failure gets the next note and choice.
class ScriptedPresenter : public shell::ErrorPresenter {
public:
    struct Step {
        QString note;
        shell::ErrorChoice choice = shell::ErrorChoice::Continue;
        int emails = 0; // "Email this to Tavrell" pressed this often first
    };
    std::vector<Step> steps;
    std::vector<shell::Failure> shown;
    shell::ErrorChoice present(shell::ErrorReport &report) override
    {
        shown.push_back(report.failure());
        const Step step = steps.empty() ? Step{} : steps.front();
        if (!steps.empty())
            steps.erase(steps.begin());
        report.setNote(step.note);
        for (int i = 0; i < step.emails; ++i)
            report.email();
        return step.choice;
    }
};

// Installs a presenter for the life of the scope.
class PresenterScope {
public:
    explicit PresenterScope(shell::ErrorPresenter *p) : old_(shell::setErrorPresenter(p)) {}
    ~PresenterScope() { shell::setErrorPresenter(old_); }

private:
    shell::ErrorPresenter *old_;
};

// The mail desktop that records and answers as told.
class RecordingDesktop : public platform::mail::Desktop {
public:
    std::vector<QUrl> links;
    std::vector<platform::mail::Message> messages;
    bool succeed = true;
    platform::mail::Result openLink(const QUrl &link) override
    {
        links.push_back(link);
        return {succeed, succeed ? QString() : QString("refused")};
    }
    platform::mail::Result compose(const platform::mail::Message &message) override
    {
        messages.push_back(message);
        return {succeed, succeed ? QString() : QString("refused")};
    }
    bool available() const override { return true; }
};

class DesktopScope {
public:
    explicit DesktopScope(platform::mail::Desktop *d) : old_(platform::mail::setDesktop(d)) {}
    ~DesktopScope() { platform::mail::setDesktop(old_); }

private:
    platform::mail::Desktop *old_;
};

// Start-up's windows, recorded in the order they are asked for.
class RecordingUi : public shell::StartupUi {
public:
    QStringList calls;
    bool onlyInstance = true;
    shell::WindowPlacement placement;
    QString caption;
    ~RecordingUi() override
    {
        if (shell::host() == this)
            shell::setHost(nullptr);
    }
    void closeWindows(bool onlyActive) override { calls << (onlyActive ? "close active" : "close all"); }
    void openToolbar() override { calls << "toolbar"; }
    void openWorkspace() override
    {
        calls << "workspace";
        if (common::hasTool("appraisal"))
            common::runTool("appraisal");
    }
    void setCaption(const QString &c) override
    {
        caption = c;
        calls << "caption";
    }
    bool claimSingleInstance() override
    {
        calls << "instance";
        return onlyInstance;
    }
    void applySettings() override { calls << "settings"; }
    void playSound(const QString &) override { calls << "sound"; }
    void showSplash(int ms) override { calls << "splash " + QString::number(ms); }
    void showMenus(bool multi) override { calls << (multi ? "mainmenumulti" : "mainmenu"); }
    void applyPlacement(const shell::WindowPlacement &p) override
    {
        placement = p;
        calls << "placement";
    }
};

// Runs `act` on the top-level widget named `name` as soon as it shows (a
// modal window included), checking every few milliseconds until `deadlineMs`.
// Returns a flag that turns true once `act` ran.
inline std::shared_ptr<bool> whenShown(const QString &name, std::function<void(QWidget *)> act, int deadlineMs = 5000)
{
    auto done = std::make_shared<bool>(false);
    auto deadline = std::make_shared<QDeadlineTimer>(deadlineMs);
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                *done = true;
                act(w);
                return;
            }
        if (deadline->hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return done;
}

// Processes events until `condition` holds or the deadline passes.
inline bool waitUntil(const std::function<bool()> &condition, int deadlineMs = 5000)
{
    QDeadlineTimer deadline(deadlineMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace shelltest
