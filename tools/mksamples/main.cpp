// Writes the eleven report format samples, `samplereporta.pdf` to
// `samplereportk.pdf`: the object detail section of the sample appraisal in
// each format, with its pictures, for the format preview window. The build
// runs it over the installation folder it has just laid down and puts the
// files beside the shared tables the first run copies.
//
//   tv_mksamples INSTALLATION OUTFOLDER

#include "common/clock.h"
#include "common/messages.h"
#include "common/recordingmessages.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "reports/reportsettings.h"
#include "reports/run.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tv_mksamples INSTALLATION OUTFOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir home;
    common::RecordingMessages messages;
    common::setMessages(&messages);
    store::Session session;
    store::Places places;
    places.documents = home.path() + "/Documents";
    places.pictures = home.path() + "/Pictures";
    places.networkConfig = home.path() + "/none/network.dbf";
    places.installation = QString::fromLocal8Bit(argv[1]);
    try {
        store::choosedatafolder(session, places);
        store::atest(session, places);
        session.global = QStringLiteral("sample");
        store::use(session, places);
        reports::registerLayoutRoutines(session);
        reports::reportsettings(session);
        QDir().mkpath(out);
        for (char letter = 'a'; letter <= 'k'; ++letter) {
            // The condensed formats show their rows as a list, the others an object a page.
            const bool condensed = letter >= 'e' && letter <= 'i';
            const QString layout = reports::layoutPath(
                session, QStringLiteral("%1-%2-image").arg(QChar::fromLatin1(letter)).arg(condensed ? "cont" : "one"));
            platform::dbf::Cursor &object = session.area(QStringLiteral("object"));
            platform::dbf::Cursor last = object;
            last.goBottom();
            session.setVar(QStringLiteral("lastrecno"), last.atRow() ? int(last.recno()) : 0);
            session.setVar(QStringLiteral("_alt_date"), common::clock().now().date());
            session.setVar(QStringLiteral("startpn1"), 0);
            session.setVar(QStringLiteral("_grandtotal"), 0);
            platform::report::ListenerOptions options;
            options.pictures = std::make_shared<platform::report::PictureCache>();
            // The page count first, so each page says "Page n of N".
            {
                reports::createIndex(session);
                object.goTop();
                platform::report::Listener counting(platform::report::Listener::Mode::Counting, session,
                                                    platform::report::callbacks(), options);
                counting.queue(layout);
                counting.run();
                session.setVar(QStringLiteral("_grandtotal"), counting.pageTotal());
            }
            reports::createIndex(session);
            object.goTop();
            options.pdfPath = QDir(out).filePath(QStringLiteral("samplereport%1.pdf").arg(QChar::fromLatin1(letter)));
            platform::report::Listener pdf(platform::report::Listener::Mode::Pdf, session, platform::report::callbacks(),
                                           options);
            pdf.queue(layout);
            pdf.run();
            if (pdf.jobOpen())
                pdf.endJob();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tv_mksamples: %s\n", e.what());
        session.closeAll();
        return 1;
    }
    session.closeAll();
    return 0;
}
