#pragma once
// `showdevices` ("Show Devices"): the choice of the scanner or camera used
// by default, among the devices the scanner library finds. Without a
// scanner library the window says that no scanner support is installed.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace images::forms {

class ShowDevicesWindow : public QDialog {
    Q_OBJECT
public:
    explicit ShowDevicesWindow(QWidget *parent = nullptr);
    // "Show Devices": the devices found now, the default one chosen.
    void listDevices();

private:
    void chosen();
    QLabel *note_ = nullptr;
    QListWidget *list_ = nullptr;
    QPushButton *show_ = nullptr;
};

void showdevices(QWidget *parent = nullptr);

} // namespace images::forms
