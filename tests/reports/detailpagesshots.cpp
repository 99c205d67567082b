// Writes pictures of object detail pages printed from the report data set
// (reportdata.h) over a scratch copy of the sample appraisal, for the
// documentation (not a test): a page of the condensed format E, objects
// running on, and the page a long object goes on to in format A, headed with
// its ID, type and "(continued)". Needs pdftoppm:
//   QT_QPA_PLATFORM=offscreen build/tests/reports/detailpages_screenshots docs

#include "reportdata.h"
#include "workspacehome.h"

#include "platform/report/listener.h"
#include "reports/run.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>

namespace {

// Prints the detail section alone in `format` and returns the PDF.
QString print(wstest::WorkspaceHome &home, const char *format, const QString &name)
{
    home.session.area("preferences")
        .replace({{"report_f", format}, {"p_newpage", false}, {"use_title", false}, {"use_toc", false},
                  {"use_uspap", false}, {"use_cov_pg", false}, {"use_valsum", false}, {"use_summ", false},
                  {"print_sub", false}, {"print_com", false}, {"p_set", false}, {"p_images", false},
                  {"p_addimg", false}, {"p_gloss", false}, {"p_maker", false}, {"p_addendum", false},
                  {"p_index", false}, {"p_addsig", false}});
    home.session.setVar("_isfilterset", 0);
    reports::startPageValues(home.session);
    const QString pdf = home.path(name + ".pdf");
    reports::ReportOutput output;
    output.mode = platform::report::Listener::Mode::Pdf;
    output.options.pdfPath = pdf;
    reports::runAppraisalReport(home.session, reports::Variant::Images, output);
    return pdf;
}

bool render(const QString &pdf, int page, const QString &stem)
{
    return QProcess::execute(QStringLiteral("pdftoppm"), {"-png", "-r", "80", "-singlefile", "-f", QString::number(page),
                                                          "-l", QString::number(page), pdf, stem}) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs")).absolutePath();
    QDir().mkpath(out);
    wstest::WorkspaceHome home;
    wstest::fillReportData(home.session, home.path("pictures"));

    const QString condensed = print(home, "Use Report Format E", "condensed");
    const QString stemE = QDir(out).filePath(QStringLiteral("report-condensed-format-e"));
    if (!render(condensed, 1, stemE)) {
        std::fprintf(stderr, "pdftoppm failed for the condensed page\n");
        return 1;
    }
    std::printf("%s.png\n", qPrintable(stemE));

    const QString block = print(home, "Use Report Format A", "block");
    const QStringList pages = wstest::pdfPageTexts(block);
    int further = 0;
    for (int p = 0; p < pages.size() && !further; ++p)
        if (pages[p].contains(QStringLiteral("(continued)")))
            further = p + 1;
    if (further == 0) {
        std::fprintf(stderr, "no object goes on to a further page\n");
        return 1;
    }
    const QString stemA = QDir(out).filePath(QStringLiteral("report-continued-page"));
    if (!render(block, further, stemA)) {
        std::fprintf(stderr, "pdftoppm failed for the continued page\n");
        return 1;
    }
    std::printf("%s.png\n", qPrintable(stemA));
    return 0;
}
