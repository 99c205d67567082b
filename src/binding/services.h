#pragma once
// What the workspace's forms ask of other parts of the program and of the
// desktop, behind small interfaces: the calendar picker, the system's file and
// folder dialogs, opening an address in the user's browser, and whether the
// help is there. Tests install their own pickers and opener, so no dialog ever waits
// for a person and no browser starts.

#include "store/session.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace workspace::binding {

// Runs an event handler of `control` under the program's error handler: a
// failure is logged in `errorlog` and shown in the error form, and the form
// goes on (a shutdown asked for inside it ends the program). The log names
// the control by its window's and its own object name, and the event.
void handled(const QObject *control, const QString &event, const std::function<void()> &routine);

// The calendar picker is the shell's tool "cal". It is run modally, opens on
// today's date, and leaves the picked date in the public variable `_caldate`
// (a QDate; missing or invalid when the calendar was closed without a pick).
// Calendar buttons stay disabled while no such tool is registered.
bool calendarAvailable();
std::optional<QDate> pickDate(store::Session &session);

// The system's dialogs; an empty result means the user cancelled.
using FilePicker = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;
using FolderPicker = std::function<QString(QWidget *parent, const QString &title, const QString &start)>;
QString pickFile(QWidget *parent, const QString &title, const QString &filter);
// The same with the dialog's file-name prompt and open button named (the
// system's dialog shows them; an installed picker gets title and filter).
QString pickFile(QWidget *parent, const QString &title, const QString &filter, const QString &prompt,
                 const QString &button);
QString pickFolder(QWidget *parent, const QString &title, const QString &start);
// Installs a picker (an empty one puts the system's back) and returns the one it replaces.
FilePicker setFilePicker(FilePicker picker);
FolderPicker setFolderPicker(FolderPicker picker);

// The file dialog filter of every picture kind the program shows.
QString pictureFilter();

// Hands an address to the desktop, which opens it in the user's browser.
// A refusal is a failure of the step (common::Error).
using UrlOpener = std::function<bool(const QUrl &)>;
void openUrl(const QUrl &url);
UrlOpener setUrlOpener(UrlOpener opener);

// The help service is the shell's tool "help"; links to a help topic stay
// disabled while it is not registered.
bool helpAvailable();

} // namespace workspace::binding
