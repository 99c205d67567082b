#include "platform/report/typeset.h"

#include "platform/report/document.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QTextLayout>

#include <cmath>

namespace platform::report {

namespace {

bool installed(const QString &family)
{
    return !family.isEmpty() && QFontDatabase::hasFamily(family);
}

QString resolveFace(const QString &face)
{
    if (installed(face))
        return face;
    struct StandIn {
        const char *face, *standIn;
    };
    static const StandIn standIns[] = {
        {"Arial", "Liberation Sans"},         {"Helvetica", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"}, {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},       {"Calibri", "Carlito"},
        {"Cambria", "Caladea"},               {"Century Schoolbook", "C059"},
        {"New Century Schoolbook", "C059"},
    };
    const QString wanted = face.trimmed();
    for (const StandIn &s : standIns)
        if (wanted.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0 && installed(QLatin1String(s.standIn)))
            return QLatin1String(s.standIn);
    static const QString standard = QStringLiteral("Liberation Sans");
    if (installed(standard))
        return standard;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

QString printedFace(const QString &face)
{
    // Asked for every item of every layout bound: the font database is asked once per face.
    static QMutex mutex;
    static QHash<QString, QString> known;
    QMutexLocker lock(&mutex);
    auto it = known.constFind(face);
    if (it == known.constEnd())
        it = known.insert(face, resolveFace(face));
    return *it;
}

QFont reportFont(const FontSpec &spec)
{
    QFont f(printedFace(spec.face));
    f.setPixelSize(std::max(1, int(std::lround(fromPoints(spec.size)))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

TextBlock typeset(const QString &text, const QFont &font, double width, Align align)
{
    TextBlock block;
    QFontMetricsF fm(font);
    block.lineHeight = fm.lineSpacing();
    block.ascent = fm.ascent();
    if (text.isEmpty())
        return block;

    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace('\r', '\n');
    normal.replace('\t', QLatin1String("    "));
    const QStringList paragraphs = normal.split('\n');
    // Trailing empty paragraphs are the line breaks memos often end with.
    qsizetype last = paragraphs.size();
    while (last > 0 && paragraphs[last - 1].trimmed().isEmpty())
        --last;

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    for (qsizetype p = 0; p < last; ++p) {
        const QString &para = paragraphs[p];
        if (para.trimmed().isEmpty()) {
            block.lines.push_back({});
            continue;
        }
        QTextLayout layout(para, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = para.mid(line.textStart(), line.textLength());
            qsizetype n = part.size();
            while (n > 0 && part[n - 1].isSpace())
                --n;
            part.truncate(n);
            TextLine tl;
            tl.width = std::min(width, line.naturalTextWidth());
            tl.text = part;
            if (align == Align::Center)
                tl.x = std::max(0.0, (width - tl.width) / 2);
            else if (align == Align::Right)
                tl.x = std::max(0.0, width - tl.width);
            block.lines.push_back(std::move(tl));
        }
        layout.endLayout();
    }
    return block;
}

} // namespace platform::report
