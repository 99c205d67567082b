// Writes pictures of report pages printed from the report data set
// (reportdata.h) over a scratch copy of the sample appraisal, for the
// documentation (not a test): the transmittal letter, the value summary, the
// totals by category and subcategory and the comparables. Needs pdftoppm:
//   QT_QPA_PLATFORM=offscreen build/tests/reports/reportpages_screenshots docs

#include "reportdata.h"
#include "workspacehome.h"

#include "platform/report/listener.h"
#include "reports/run.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs")).absolutePath();
    QDir().mkpath(out);
    wstest::WorkspaceHome home;
    wstest::fillReportData(home.session, home.path("pictures"));
    home.session.area("preferences")
        .replace({{"use_title", false}, {"use_toc", false}, {"use_uspap", true}, {"use_certs", true},
                  {"use_cov_pg", false}, {"use_valsum", true}, {"use_summ", true}, {"print_sub", true},
                  {"use_sub", true}, {"print_com", true}, {"p_set", false}, {"p_images", false}, {"p_addimg", false},
                  {"p_gloss", false}, {"p_maker", false}, {"p_addendum", false}, {"p_index", false},
                  {"p_addsig", false}});
    home.session.setVar("_isfilterset", 0);
    reports::startPageValues(home.session);
    const QString pdf = home.path("report.pdf");
    reports::ReportOutput output;
    output.mode = platform::report::Listener::Mode::Pdf;
    output.options.pdfPath = pdf;
    reports::runAppraisalReport(home.session, reports::Variant::Images, output);
    const QStringList pages = wstest::pdfPageTexts(pdf);
    if (pages.isEmpty()) {
        std::fprintf(stderr, "no report was printed\n");
        return 1;
    }
    // The first page that shows `text`, by the section's heading.
    auto first = [&](const QString &text) {
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(text))
                return p + 1;
        return 0;
    };
    auto prefs = [&](const char *field) { return home.session.area("preferences").text(field).trimmed(); };
    const std::pair<const char *, int> pictures[] = {
        {"report-transmittal-letter", first(QStringLiteral("Sincerely,"))},
        {"report-value-summary", first(prefs("ti_valsum"))},
        {"report-totals-by-category", first(prefs("sum_title"))},
        {"report-totals-by-subcategory", first(prefs("sub_title"))},
        {"report-comparables", first(prefs("com_title"))},
    };
    for (const auto &[name, page] : pictures) {
        if (page == 0) {
            std::fprintf(stderr, "no page for %s\n", name);
            return 1;
        }
        const QString stem = QDir(out).filePath(QString::fromLatin1(name));
        const int rc = QProcess::execute(QStringLiteral("pdftoppm"), {"-png", "-r", "80", "-singlefile", "-f",
                                                                      QString::number(page), "-l", QString::number(page),
                                                                      pdf, stem});
        if (rc != 0) {
            std::fprintf(stderr, "pdftoppm failed for %s\n", name);
            return 1;
        }
        std::printf("%s.png\n", qPrintable(stem));
    }
    return 0;
}
