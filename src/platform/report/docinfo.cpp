#include "platform/report/docinfo.h"

#include "common/errors.h"
#include "platform/os/files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace platform::report {

namespace {

[[noreturn]] void damaged(const char *why)
{
    throw common::Error(std::string("The PDF file's document information cannot be set: ") + why);
}

// The literal string `(...)` that starts at `from` in `text`, brackets and
// escapes taken into account; empty when there is none.
QByteArray literalAt(const QByteArray &text, qsizetype from)
{
    if (from < 0 || from >= text.size() || text[from] != '(')
        return {};
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return text.mid(from, i - from + 1);
        }
    }
    return {};
}

// The value of `/key` in a dictionary's text, when it is a literal or hex string.
QByteArray stringEntry(const QByteArray &dict, const char *key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s*([(<])").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(dict));
    if (!m.hasMatch())
        return {};
    const qsizetype at = m.capturedStart(1);
    if (dict[at] == '(')
        return literalAt(dict, at);
    const qsizetype end = dict.indexOf('>', at);
    return end < 0 ? QByteArray() : dict.mid(at, end - at + 1);
}

qint64 number(const QString &text, const QString &pattern, const char *what)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    if (!m.hasMatch())
        damaged(what);
    bool ok = false;
    const qint64 n = m.captured(1).toLongLong(&ok);
    if (!ok || n < 0)
        damaged(what);
    return n;
}

} // namespace

QByteArray pdfTextString(const QString &text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

void addDocumentInfo(QIODevice &pdf, const DocumentInfo &info)
{
    const qint64 size = pdf.size();
    constexpr qint64 kTail = 4096;
    if (size < 64 || !pdf.seek(std::max<qint64>(0, size - kTail)))
        damaged("the file is too short");
    const QByteArray tail = pdf.read(kTail);
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    if (trailerAt < 0 || !tail.trimmed().endsWith("%%EOF"))
        damaged("it has no trailer");
    const QString trailer = QString::fromLatin1(tail.mid(trailerAt));
    const qint64 count = number(trailer, QStringLiteral("/Size\\s+(\\d+)"), "the trailer has no size");
    const qint64 root = number(trailer, QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"), "the trailer has no root");
    const qint64 xref = number(trailer, QStringLiteral("startxref\\s+(\\d+)"), "the trailer has no cross-reference");
    if (xref >= size || count < 1 || count > 100000000)
        damaged("its cross-reference lies outside the file");

    // The old dictionary, for what it says that this one keeps.
    QByteArray oldInfo;
    const QRegularExpressionMatch infoRef = QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).match(trailer);
    if (infoRef.hasMatch()) {
        const qint64 object = infoRef.captured(1).toLongLong();
        if (!pdf.seek(xref))
            damaged("its cross-reference cannot be read");
        const QByteArray table = pdf.read(64);
        const QRegularExpressionMatch head =
            QRegularExpression(QStringLiteral("^xref\\s+0\\s+(\\d+)\\s*\\n")).match(QString::fromLatin1(table));
        if (head.hasMatch() && object < head.captured(1).toLongLong() && pdf.seek(xref + head.capturedLength(0) + 20 * object)) {
            const qint64 at = pdf.read(10).toLongLong();
            if (at > 0 && at < size && pdf.seek(at)) {
                oldInfo = pdf.read(4096);
                const qsizetype end = oldInfo.indexOf("endobj");
                oldInfo = end < 0 ? QByteArray() : oldInfo.left(end);
            }
        }
    }

    QByteArray dict = "<<\n/Title " + pdfTextString(info.title) + "\n";
    if (!info.author.isEmpty())
        dict += "/Author " + pdfTextString(info.author) + "\n";
    if (!info.subject.isEmpty())
        dict += "/Subject " + pdfTextString(info.subject) + "\n";
    for (const char *key : {"Creator", "Producer", "CreationDate"})
        if (const QByteArray value = stringEntry(oldInfo, key); !value.isEmpty())
            dict += '/' + QByteArray(key) + ' ' + value + '\n';
    dict += ">>";

    const qint64 object = count;
    QByteArray update = "\n";
    const qint64 objectAt = size + update.size();
    update += QByteArray::number(object) + " 0 obj\n" + dict + "\nendobj\n";
    const qint64 xrefAt = size + update.size();
    update += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') +
              " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Info " + QByteArray::number(object) +
              " 0 R\n/Root " + QByteArray::number(root) + " 0 R\n/Prev " + QByteArray::number(xref) + "\n";
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")).match(trailer);
    if (id.hasMatch())
        update += id.captured(0).toLatin1() + "\n";
    update += ">>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    if (!pdf.seek(size) || pdf.write(update) != update.size())
        damaged("it cannot be written");
}

void addDocumentInfoToFile(const QString &path, const DocumentInfo &info)
{
    const std::string name = QDir::toNativeSeparators(path).toStdString();
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        throw common::Error("Cannot read the PDF file " + name + ": " + original.errorString().toStdString());
    const QFileInfo target(path);
    QTemporaryFile copy(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    if (!copy.open())
        throw common::Error("Cannot write beside the PDF file " + name + ": " + copy.errorString().toStdString());
    QByteArray chunk;
    while (!(chunk = original.read(1 << 20)).isEmpty())
        if (copy.write(chunk) != chunk.size())
            throw common::Error("Cannot write beside the PDF file " + name + " (is the disk full?)");
    addDocumentInfo(copy, info);
    copy.setPermissions(original.permissions());
    if (!copy.flush() || !platform::os::syncFile(copy.handle()) || !platform::os::renameFile(copy.fileName(), path))
        throw common::Error("Cannot replace the PDF file " + name);
    copy.setAutoRemove(false);
}

} // namespace platform::report
