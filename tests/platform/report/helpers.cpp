#include "helpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace platform::report::testing {

ReportTest::ReportTest()
{
    QDir(dir_.path()).mkpath(QStringLiteral("reports"));
}

QString ReportTest::writeLayout(const QString &name, const QByteArray &json)
{
    const QString file = QDir(reports()).filePath(name + QStringLiteral(".tvl"));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(json);
    return file;
}

platform::dbf::Cursor &ReportTest::table(const QString &alias, const std::vector<FieldDef> &fields,
                                         const std::vector<Row> &rows, const std::vector<platform::dbf::TagDef> &tags)
{
    auto t = platform::dbf::Table::create(path(alias + QStringLiteral(".dbf")), fields, tags);
    for (const Row &r : rows)
        t->append(r);
    platform::dbf::Cursor &c = areas_.adopt(t, alias);
    c.goTop();
    return c;
}

Listener::Options ReportTest::pdfOptions(const QString &file) const
{
    Listener::Options o;
    o.pdfPath = file;
    return o;
}

QByteArray layout(const QString &cursor, const QString &bands, const QString &more)
{
    QString text = QStringLiteral("{\"format\": \"tavrell-layout\", \"version\": 1");
    if (!cursor.isEmpty())
        text += QStringLiteral(", \"cursor\": \"%1\"").arg(cursor);
    text += more;
    text += QStringLiteral(", \"bands\": {%1}}").arg(bands);
    return text.toUtf8();
}

QString textItem(const QString &name, double x, double y, double w, double h, const QString &expr, const QString &more)
{
    QString quoted = expr;
    quoted.replace('\\', QLatin1String("\\\\")).replace('"', QLatin1String("\\\""));
    return QStringLiteral("{\"type\": \"text\", \"name\": \"%1\", \"x\": %2, \"y\": %3, \"width\": %4, \"height\": %5, "
                          "\"expr\": \"%6\", \"font\": {\"face\": \"Arial\", \"size\": 10}%7}")
        .arg(name)
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(quoted, more);
}

QString pageOfFooter()
{
    return QStringLiteral("\"pageFooter\": {\"height\": 20, \"items\": [%1]}")
        .arg(textItem(QStringLiteral("txtPage"), 0, 4, 540, 14,
                      QStringLiteral("'Page ' + ALLTRIM(STR(PAGENO())) + ' of ' + ALLTRIM(STR(_grandtotal))")));
}

QString pdfTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &pdf)
{
    const QString info = pdfTool(QStringLiteral("pdfinfo"), {pdf});
    QRegularExpression re(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    auto m = re.match(info);
    EXPECT_TRUE(m.hasMatch()) << info.toStdString();
    return m.captured(1).toInt();
}

QString pdfText(const QString &pdf, int page)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    return pdfTool(QStringLiteral("pdftotext"), args);
}

QStringList pdfLines(const QString &pdf, int page)
{
    QStringList out;
    for (const QString &l : pdfText(pdf, page).split('\n')) {
        QString t = l.trimmed();
        if (!t.isEmpty() && t != QStringLiteral("\f"))
            out << t.remove('\f');
    }
    out.removeAll(QString());
    return out;
}

std::vector<PdfWord> pdfWords(const QString &pdf)
{
    const QString html = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<PdfWord> words;
    int page = 0;
    QRegularExpression re(QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return words;
}

} // namespace platform::report::testing
