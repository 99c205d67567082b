// printreport: prints one report layout over an appraisal's tables to a PDF
// file, so a layout author (or a test) can try a layout without writing C++.
//
//   printreport --data DATAFOLDER --appraisal NAME --layout FILE.tvl --pdf OUT.pdf
//   printreport --data DATAFOLDER --appraisal NAME --report full|noimages --pdf OUT.pdf
//
// With --layout it prints one layout alone, after what the appraisal report's
// run prepares for that layout: the run's totals, variables and routines,
// the section's cursor (the summaries, the letters, the contents and index
// from a counting pass of the whole report, ...). A layout that needs what
// no run provides is refused with the cursor it names.
//
// With --report it prints the whole appraisal report, with or without the
// objects' pictures, as the "Create Report" tab's buttons do: both passes,
// no pages inserted before or after, today as the report date, and every
// message the run shows written to standard error instead of waited for.
// Like the program opening the appraisal, it first gives the data folder's
// layouts the appraisal's report font (`rep_font`), when one is chosen.
//
// The appraisal's tables are opened as the program opens them for another
// user (shared), with the run variables `setuptestenv` gives; what the report
// writer logs (a missing picture) goes to the data folder's error log, as in
// the program. Exit status 0 when the PDF was written; otherwise the error on
// standard error and status 1 (2 for a command line that is not understood).

#include "common/messages.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "reports/layoutalone.h"
#include "reports/run.h"
#include "reports/testenv.h"
#include "shell/errorhandler.h"
#include "store/places.h"
#include "store/session.h"
#include "workspace/frame/reportfont.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// A runner has nobody to ask: messages go to standard error, questions are declined.
class ErrorStreamMessages : public common::Messages {
public:
    common::Answer show(const common::Message &m) override
    {
        std::fprintf(stderr, "printreport: %s\n", qPrintable(m.text));
        switch (m.buttons) {
        case common::Buttons::YesNo:
        case common::Buttons::YesNoCancel:
            return common::Answer::No;
        case common::Buttons::OkCancel:
            return common::Answer::Cancel;
        default:
            return common::Answer::Ok;
        }
    }
};

int fail(const QString &why, int status = 1)
{
    std::fprintf(stderr, "printreport: %s\n", qPrintable(why));
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("printreport"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints a report layout over an appraisal's tables to a PDF file."));
    parser.addHelpOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("folder"));
    const QCommandLineOption appraisal(QStringLiteral("appraisal"), QStringLiteral("The appraisal's short name (sample by default)."),
                                       QStringLiteral("name"), QStringLiteral("sample"));
    const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("The layout file (.tvl)."), QStringLiteral("file"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("The PDF file to write."), QStringLiteral("file"));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("The whole appraisal report instead of one layout: full or noimages."),
                                    QStringLiteral("kind"));
    parser.addOptions({data, appraisal, layout, pdf, report});
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QString kind = parser.value(report).trimmed().toLower();
    if (parser.isSet(report) && kind != QLatin1String("full") && kind != QLatin1String("noimages"))
        return fail(QStringLiteral("--report takes full or noimages"), 2);
    for (const QCommandLineOption *o : {&data, parser.isSet(report) ? &pdf : &layout, &pdf})
        if (parser.value(*o).trimmed().isEmpty())
            return fail(QStringLiteral("--%1 is missing (see --help)").arg(o->names().first()), 2);
    const QString folder = parser.value(data);
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("the data folder %1 does not exist").arg(QDir::toNativeSeparators(folder)));

    ErrorStreamMessages messages;
    common::setMessages(&messages);
    store::Session &session = store::session();
    try {
        session.setDatafolder(QFileInfo(folder).absoluteFilePath());
        // The program's error log and placeholder picture, as start-up installs them.
        shell::installErrorHandler();
        reports::setuptestenv(session, store::systemPlaces(), parser.value(appraisal));

        platform::report::ListenerOptions options;
        options.pdfPath = QFileInfo(parser.value(pdf)).absoluteFilePath();
        if (parser.isSet(report)) {
            const reports::Variant variant = kind == QLatin1String("full") ? reports::Variant::Images : reports::Variant::NoImages;
            if (!session.hasVar(QStringLiteral("_isfilterset")))
                session.setVar(QStringLiteral("_isfilterset"), 0);
            // The program gives the layouts the appraisal's report font when it
            // opens the appraisal; without it the report prints in the faces the
            // layouts were last saved with.
            workspace::frame::setfontformat(session);
            reports::entryTotals(session, variant);
            reports::startPageValues(session);
            reports::runAppraisalReport(session, variant, {platform::report::Listener::Mode::Pdf, options});
            reports::endEntry(session, variant);
            session.closeAll();
            return QFileInfo::exists(options.pdfPath) ? 0 : fail(QStringLiteral("the report wrote no PDF file"));
        }
        reports::printLayoutAlone(session, QFileInfo(parser.value(layout)).absoluteFilePath(),
                                  {platform::report::Listener::Mode::Pdf, options});
    } catch (const std::exception &e) {
        session.closeAll();
        return fail(QString::fromStdString(e.what()));
    }
    session.closeAll();
    return 0;
}
