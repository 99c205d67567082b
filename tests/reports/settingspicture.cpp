// Writes the picture of an object detail page printed with every report
// setting on (banner, header line, footer lines, "Item #", quantities,
// values, "End of ID", dividing and signature lines) for the documentation
// (not a test):
//   QT_QPA_PLATFORM=offscreen build/tests/reports/report_settings_picture docs

#include "workspacehome.h"

#include "reports/run.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);
    wstest::WorkspaceHome home;
    const QString banner = home.path("banner.png");
    QImage picture(468, 60, QImage::Format_RGB32);
    picture.fill(QColor(32, 56, 100));
    {
        QPainter p(&picture);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Liberation Serif"), 22));
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Quill Appraisals"));
    }
    picture.save(banner);
    home.session.area("company").replace({{"multi", false}, {"firstname", "Pat"}, {"lastname", "Quill"},
                                         {"orgname", "Quill Appraisals"}, {"address", "12 Main Street"},
                                         {"city", "Springfield"}, {"state", "IL"}, {"postalcode", "62701"},
                                         {"workphone", "555-0100"}, {"fax", "555-0199"},
                                         {"emailname", "pat@quill.example"}, {"website", "www.quill.example"},
                                         {"banner", banner}});
    wstest::Row prefs = {{"report_f", "Use Report Format A"}, {"p_newpage", false}, {"use_val", true},
                         {"use_val1", false}, {"footer", "Confidential: prepared for the client's insurer"}};
    for (const char *s : {"use_title", "use_toc", "use_uspap", "use_cov_pg", "use_valsum", "use_summ", "print_sub",
                          "print_com", "p_set", "p_images", "p_addimg", "p_gloss", "p_maker", "p_addendum", "p_index",
                          "p_addsig"})
        prefs.push_back({s, false});
    for (const char *s : {"p_prepared", "p_app_id", "p_date", "p_app_nam", "p_app_comp", "p_app_ph", "p_app_fax",
                          "p_app_mail", "p_app_web", "p_effdate", "use_endof", "use_line", "p_qty", "p_values",
                          "p_itm_obj", "use_appby", "p_banner"})
        prefs.push_back({s, true});
    home.session.area("preferences").replace(prefs);
    home.session.area("customer").replace({{"eff_date", platform::dbf::Date::fromQDate(QDate(2025, 3, 1))}});
    home.addObject(1, {{"type", "Sterling silver teapot"}, {"category", "Silver"}, {"maker", "Gorham"},
                       {"quantity", 1}, {"value", wstest::money("1850")}});
    home.addObject(2, {{"type", "Pair of cut glass vases"}, {"category", "Glass"}, {"quantity", 2},
                       {"value", wstest::money("240")}});
    home.session.setVar("_isfilterset", 0);
    reports::startPageValues(home.session);
    const QString pdf = home.path("report.pdf");
    reports::ReportOutput output;
    output.mode = platform::report::Listener::Mode::Pdf;
    output.options.pdfPath = pdf;
    try {
        reports::runAppraisalReport(home.session, reports::Variant::NoImages, output);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const QString stem = QDir(out).filePath(QStringLiteral("report-settings-page"));
    if (QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "80", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, stem}) != 0) {
        std::fprintf(stderr, "pdftoppm failed\n");
        return 1;
    }
    return 0;
}
