#include "images/forms/showdevices.h"

#include "binding/services.h"
#include "common/messages.h"
#include "platform/scan/scanners.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace images::forms {

namespace scan = platform::scan;

namespace {

const char *kNoSupport = "No scanner support is installed on this computer, so no scanner or camera can be chosen.";

} // namespace

ShowDevicesWindow::ShowDevicesWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("showdevices"));
    setWindowTitle(QStringLiteral("Show Devices"));
    setModal(true);
    const bool supported = scan::scanners().supported();
    note_ = new QLabel(supported ? QStringLiteral("Click Show Devices, then choose the scanner or camera to use.")
                                 : QString::fromLatin1(kNoSupport),
                       this);
    note_->setObjectName(QStringLiteral("lblNote"));
    note_->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstDevices"));
    list_->setAccessibleName(QStringLiteral("Scanners and cameras"));
    list_->setVisible(supported);
    show_ = new QPushButton(QStringLiteral("Show Devices"), this);
    show_->setObjectName(QStringLiteral("cmdShowDevices"));
    show_->setEnabled(supported);
    show_->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(show_, &QPushButton::clicked, this,
            [this] { workspace::binding::handled(show_, QStringLiteral("Click"), [this] { listDevices(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QListWidget::itemActivated, this, [this] { chosen(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { chosen(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(show_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(420, 300);
}

void ShowDevicesWindow::listDevices()
{
    common::status(QStringLiteral("Looking for scanners and cameras....."), 3000);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    std::vector<scan::Device> devices;
    try {
        devices = scan::scanners().devices(&error);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    const QSignalBlocker quiet(list_);
    list_->clear();
    const QString current = scan::defaultDevice();
    for (const scan::Device &d : devices) {
        auto *item = new QListWidgetItem(d.label(), list_);
        item->setData(Qt::UserRole, d.name);
        if (d.name == current)
            list_->setCurrentItem(item);
    }
    if (!error.isEmpty())
        note_->setText(QStringLiteral("The scanner library reported: ") + error);
    else if (devices.empty())
        note_->setText(QStringLiteral("No scanner or camera was found."));
    else
        note_->setText(QStringLiteral("Choose the scanner or camera to use."));
}

void ShowDevicesWindow::chosen()
{
    if (QListWidgetItem *item = list_->currentItem())
        scan::setDefaultDevice(item->data(Qt::UserRole).toString());
}

void showdevices(QWidget *parent)
{
    ShowDevicesWindow window(parent);
    window.exec();
}

} // namespace images::forms
