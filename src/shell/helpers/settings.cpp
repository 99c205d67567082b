#include "shell/helpers/settings.h"

#include <QSettings>

namespace shell::helpers {

QString setting(const QString &key)
{
    return QSettings(QStringLiteral("Tavrell Software Inc"), QStringLiteral("appraiser")).value(key).toString().trimmed();
}

} // namespace shell::helpers
