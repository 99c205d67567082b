#include "platform/scan/scanners.h"

#include <QSettings>

#ifdef TAVRELL_WITH_SANE
#include <sane/sane.h>
#endif

namespace platform::scan {

namespace {

QSettings settings()
{
    return QSettings(QStringLiteral("Tavrell Software Inc"), QStringLiteral("appraiser"));
}

#ifdef TAVRELL_WITH_SANE
class SaneScanners : public Scanners {
public:
    bool supported() const override { return true; }
    std::vector<Device> devices(QString *error) override
    {
        std::vector<Device> found;
        SANE_Int version = 0;
        SANE_Status status = sane_init(&version, nullptr);
        if (status != SANE_STATUS_GOOD) {
            if (error)
                *error = QString::fromUtf8(sane_strstatus(status));
            return found;
        }
        const SANE_Device **list = nullptr;
        // Network scanners too: the list is what the user chooses among.
        status = sane_get_devices(&list, SANE_FALSE);
        if (status != SANE_STATUS_GOOD) {
            if (error)
                *error = QString::fromUtf8(sane_strstatus(status));
        } else {
            for (int i = 0; list && list[i]; ++i)
                found.push_back(Device{QString::fromUtf8(list[i]->name), QString::fromUtf8(list[i]->vendor),
                                       QString::fromUtf8(list[i]->model), QString::fromUtf8(list[i]->type)});
        }
        sane_exit();
        return found;
    }
};
using SystemScanners = SaneScanners;
#else
class NoScanners : public Scanners {
public:
    bool supported() const override { return false; }
    std::vector<Device> devices(QString *) override { return {}; }
};
using SystemScanners = NoScanners;
#endif

Scanners *&installed()
{
    static Scanners *s = nullptr;
    return s;
}

} // namespace

Scanners::~Scanners() = default;

QString Device::label() const
{
    QString text = (vendor + ' ' + model).trimmed();
    if (text.isEmpty())
        text = name;
    if (!type.isEmpty())
        text += QStringLiteral(" (") + type + ')';
    return text;
}

Scanners &scanners()
{
    static SystemScanners system;
    return installed() ? *installed() : system;
}

Scanners *setScanners(Scanners *source)
{
    Scanners *old = installed();
    installed() = source;
    return old;
}

QString defaultDevice()
{
    return settings().value(QStringLiteral("scanner/device")).toString();
}

void setDefaultDevice(const QString &name)
{
    settings().setValue(QStringLiteral("scanner/device"), name);
}

} // namespace platform::scan
