#include "platform/embed/document.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace platform::embed {

namespace {

// "TVDOC", a format number and the end-of-file mark, so a text viewer stops
// before the bytes.
const char kMagic[8] = {'T', 'V', 'D', 'O', 'C', '\0', '\1', '\x1a'};
constexpr int kNameLimit = 1024; // bytes of the stored name

QString reason(const QString &path, const char *what)
{
    return QStringLiteral("The file %1 %2.").arg(path, QString::fromLatin1(what));
}

} // namespace

QByteArray pack(const Document &document)
{
    QByteArray name = safeFileName(document.fileName).toUtf8();
    if (name.size() > kNameLimit)
        name.truncate(kNameLimit);
    if (document.content.size() > kMaxContent)
        throw DocumentError("The document is too large to be kept in the appraisal");
    QByteArray out;
    out.reserve(8 + 4 + name.size() + 8 + document.content.size());
    out.append(kMagic, 8);
    char n[4];
    qToLittleEndian<quint32>(quint32(name.size()), n);
    out.append(n, 4);
    out.append(name);
    char len[8];
    qToLittleEndian<quint64>(quint64(document.content.size()), len);
    out.append(len, 8);
    out.append(document.content);
    return out;
}

bool isDocument(const QByteArray &stored)
{
    return stored.size() >= 8 && std::equal(kMagic, kMagic + 8, stored.constData());
}

Document unpack(const QByteArray &stored)
{
    if (stored.isEmpty())
        throw DocumentError("No document is attached here");
    if (!isDocument(stored))
        throw DocumentError("The attachment was stored by another program and cannot be opened here");
    const char *p = stored.constData();
    const qsizetype size = stored.size();
    if (size < 12)
        throw DocumentError("The stored document is damaged (it is cut short)");
    const quint32 nameLength = qFromLittleEndian<quint32>(p + 8);
    if (nameLength > quint32(kNameLimit) || 12 + qsizetype(nameLength) + 8 > size)
        throw DocumentError("The stored document is damaged (its name is cut short)");
    Document d;
    d.fileName = QString::fromUtf8(p + 12, qsizetype(nameLength));
    const qsizetype at = 12 + qsizetype(nameLength);
    const quint64 length = qFromLittleEndian<quint64>(p + at);
    if (length != quint64(size - at - 8))
        throw DocumentError("The stored document is damaged (its length does not match)");
    d.content = stored.mid(at + 8);
    d.fileName = safeFileName(d.fileName);
    return d;
}

Document readFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw DocumentError(reason(path, "cannot be found").toStdString());
    if (!info.isFile())
        throw DocumentError(reason(path, "is not a document").toStdString());
    if (info.size() > kMaxContent)
        throw DocumentError(reason(path, "is too large to be kept in the appraisal").toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DocumentError(reason(path, "cannot be read").toStdString());
    Document d;
    d.fileName = safeFileName(info.fileName());
    d.content = file.readAll();
    if (file.error() != QFileDevice::NoError || d.content.size() != info.size())
        throw DocumentError(reason(path, "cannot be read").toStdString());
    return d;
}

QString extensionOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf('.');
    if (dot < 0 || dot == fileName.size() - 1)
        return QString();
    const QString ext = fileName.mid(dot + 1);
    if (ext.contains('/') || ext.contains('\\'))
        return QString();
    return ext.toLower();
}

QString safeFileName(const QString &name)
{
    QString base = name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
    QString out;
    out.reserve(base.size());
    for (const QChar c : base) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue;
        out += QStringLiteral("<>:\"|?*").contains(c) ? QChar('_') : c;
    }
    out = out.trimmed();
    while (out.startsWith('.'))
        out.remove(0, 1);
    while (out.endsWith('.') || out.endsWith(' '))
        out.chop(1);
    constexpr int kLimit = 120;
    if (out.size() > kLimit) {
        const QString ext = extensionOf(out);
        const int keep = kLimit - (ext.isEmpty() ? 0 : int(ext.size()) + 1);
        out = out.left(keep).trimmed() + (ext.isEmpty() ? QString() : '.' + out.right(ext.size()));
    }
    if (out.isEmpty() || out.startsWith('.'))
        out = QStringLiteral("document") + out;
    return out;
}

} // namespace platform::embed
