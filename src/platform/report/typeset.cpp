#include "platform/report/typeset.h"

#include "platform/report/document.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>

namespace platform::report {

QFont reportFont(const FontSpec &spec)
{
    QFont f(spec.face);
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
