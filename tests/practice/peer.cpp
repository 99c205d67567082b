// The other workstation of the cross-process tests: a second copy of the
// program in multi-user mode that creates an appraisal for a prospect at
// once and says how it went.
//
//   practice_peer DATAFOLDER NAME
//       prints "created" or "refused: <the status text>"; "error: ..." and
//       exit status 2 on a failure.

#include "common/recordingmessages.h"
#include "practice/prospects.h"
#include "store/catalogue.h"
#include "store/opening.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: practice_peer DATAFOLDER NAME\n";
        return 64;
    }
    QCoreApplication app(argc, argv);
    common::RecordingMessages messages;
    common::setMessages(&messages);
    store::Session session;
    const store::Places places;
    try {
        session.setDatafolder(QString::fromLocal8Bit(argv[1]));
        session.global = QStringLiteral("sample");
        session.multi = true;
        session.setVar("_appraiserid", 1);
        store::usemulti(session, places);
        store::CreateAppraisal create(session, places);
        const practice::ProspectSnapshot prospect = {{"lastname", QStringLiteral("Peer")}};
        if (create.create(QString::fromLocal8Bit(argv[2]), QStringLiteral("by the peer"), practice::appraisalFor(prospect)))
            std::cout << "created" << std::endl;
        else
            std::cout << "refused: " << (messages.shown().empty() ? std::string() : messages.shown().back().text.toStdString())
                      << std::endl;
        session.closeAll();
    } catch (const std::exception &e) {
        std::cout << "error: " << e.what() << std::endl;
        return 2;
    }
    return 0;
}
