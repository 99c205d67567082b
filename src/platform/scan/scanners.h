#pragma once
// The scanners and cameras of the machine, as the scanner library (SANE)
// lists them, and the one the user chose as the default. Built without the
// library, the layer says so and lists nothing.

#include <QString>

#include <memory>
#include <vector>

namespace platform::scan {

struct Device {
    QString name;   // what the library opens it by ("genesys:libusb:001:004")
    QString vendor;
    QString model;
    QString type;   // "flatbed scanner", "still camera", ...
    // "Vendor Model (type)" for a list.
    QString label() const;
};

class Scanners {
public:
    virtual ~Scanners();
    // False when no scanner library is installed with the program.
    virtual bool supported() const = 0;
    // The devices found now; `error` names what went wrong (and the list is empty).
    virtual std::vector<Device> devices(QString *error) = 0;
};

// The library the program was built with (SANE), or one that supports nothing.
Scanners &scanners();
// Installs a source (tests); nullptr puts the real one back. Returns the one it replaces.
Scanners *setScanners(Scanners *source);

// The default device: the setting `scanner/device` of the appraiser's settings.
QString defaultDevice();
void setDefaultDevice(const QString &name);

} // namespace platform::scan
