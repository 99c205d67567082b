#include "shell/forms/networkwindow.h"

#include "common/messages.h"
#include "shell/errorhandler.h"
#include "shell/shutdown.h"
#include "store/places.h"
#include "store/location.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::forms {

namespace {

QString pickFolder(QWidget *parent, const QString &title, const QString &start)
{
    // The folder picker of the desktop, which can also make a new folder.
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

} // namespace

NetworkWindow::NetworkWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session),
      places_(places), picker_(pickFolder)
{
    setObjectName("frmSetNetworkLocation");
    setWindowTitle("Setup Location of Appraisals");
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel("Select the location where you wish to store the appraisals on the network.  It can be a "
                            "local disk or a network disk.",
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *caption = new QLabel("Location:", this);
    location_ = new QLineEdit(this);
    location_->setObjectName("txtLocation");
    location_->setReadOnly(true);
    location_->setMinimumWidth(location_->fontMetrics().horizontalAdvance(QString(60, 'M')) / 2);
    caption->setBuddy(location_);
    auto *row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(location_, 1);
    layout->addLayout(row);
    auto *set = new QPushButton("Set Location", this);
    set->setObjectName("cmdSetLocation");
    auto *close = new QPushButton("Close", this);
    close->setObjectName("cmdClose");
    for (QPushButton *b : {set, close})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(set);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(set, &QPushButton::clicked, this, [this] { runAction("network", "cmdSetLocation.Click", [this] { setLocation(); }); });
    connect(close, &QPushButton::clicked, this, &NetworkWindow::reject);
    // The table is made when the window first needs it; one that exists is never replaced.
    store::createNetworkConfig(places_.networkConfig);
    refresh();
}

void NetworkWindow::refresh()
{
    location_->setText(QDir::toNativeSeparators(store::networkLocation(places_.networkConfig)));
    location_->setCursorPosition(0);
}

void NetworkWindow::setLocation()
{
    const QString chosen = picker_(this, "Select Appraisal Folder", store::networkLocation(places_.networkConfig));
    if (chosen.trimmed().isEmpty()) {
        // A cancelled picker leaves the location as it was.
        common::status("Location cannot be empty....", 2000);
        findChild<QPushButton *>("cmdSetLocation")->setFocus();
    } else {
        store::writeNetworkLocation(places_.networkConfig, QDir::toNativeSeparators(chosen));
        stored_ = true;
    }
    common::info("Copy data message", "Next copy all the folders from the Documents\\Tavrell Software Inc\\appraiser "
                                      "folder to the location you specified on the network and then restart Tavrell");
    refresh();
}

void NetworkWindow::reject()
{
    // What follows the window (network()) ends the program.
    common::messages().show(common::Message{common::Kind::Information, "Shutdown message",
                                            "Tavrell will now shutdown, click OK and please restart Tavrell", 0,
                                            common::Buttons::Ok});
    QDialog::reject();
}

void network(store::Session &session, const store::Places &places, const std::function<void()> &whenStored)
{
    NetworkWindow window(session, places, QApplication::activeWindow());
    window.exec();
    if (whenStored && window.locationStored())
        whenStored();
    // The window's only way out ends the program.
    shutdown(session);
}

} // namespace shell::forms
