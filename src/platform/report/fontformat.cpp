#include "platform/report/fontformat.h"

#include "platform/report/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform::report {

namespace {
// What the error log names as the failing step, for support to read.
const QString kProgram = QStringLiteral("setfontformat");
} // namespace

FontRewrite setfontformat(const QString &reportsFolder, const QString &face, const ErrorSink &log)
{
    FontRewrite result;
    const QString font = face.trimmed();
    if (font.isEmpty())
        return result;
    QDir dir(reportsFolder);
    const QStringList files = dir.entryList({QStringLiteral("*.") + QLatin1String(kLayoutSuffix)},
                                            QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        const QString path = dir.filePath(name);
        const QString statement = QStringLiteral("open report layout %1").arg(QDir::toNativeSeparators(path));
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            skip(0, in.errorString(), statement, kProgram, 0, log);
            result.failed << name;
            continue;
        }
        const QByteArray text = in.readAll();
        in.close();
        try {
            parseLayout(text, QFileInfo(name).completeBaseName(), path);
        } catch (const LayoutError &e) {
            // Not a layout we could print either way: it is logged as one.
            skip(kNotALayout, QString::fromStdString(e.what()), statement, kProgram, 0, log);
            result.notLayouts << name;
            continue;
        }
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(withFontFace(text, font)) < 0 || !out.commit()) {
            skip(0, out.errorString(), QStringLiteral("rewrite report layout %1").arg(QDir::toNativeSeparators(path)),
                 kProgram, 0, log);
            result.failed << name;
            continue;
        }
        result.rewritten << name;
    }
    return result;
}

} // namespace platform::report
