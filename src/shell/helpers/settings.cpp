#include "shell/helpers/settings.h"

#include "platform/dbf/table.h"

#include <QSettings>

#include <chrono>

namespace shell::helpers {

QString setting(const QString &key)
{
    return QSettings(QStringLiteral("Tavrell Software Inc"), QStringLiteral("appraiser")).value(key).toString().trimmed();
}

void applyTableSettings()
{
    platform::dbf::EngineOptions options;
    bool ok = false;
    const int ms = setting(QStringLiteral("tables/refresh")).toInt(&ok);
    if (ok && ms >= 0 && ms <= 60000)
        options.sharedRefresh = std::chrono::milliseconds(ms);
    platform::dbf::setEngineOptions(options);
}

} // namespace shell::helpers
