// The other program in the research cross-process tests: it opens the data
// folder as a second copy of the program does and does one thing N times.
//
//   research_peer DATAFOLDER log N
//       logs N searches, each a row begun before its query and completed after
//   research_peer DATAFOLDER copy APPRAISAL N
//       builds the research database and copies its first object into
//       APPRAISAL N times
//
// A failure prints "error: ..." and exits with status 2.

#include "common/recordingmessages.h"
#include "research/building.h"
#include "research/copying.h"
#include "research/searchlog.h"
#include "store/session.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::cerr << "usage: research_peer DATAFOLDER log N | copy APPRAISAL N\n";
        return 64;
    }
    const std::string action = argv[2];
    store::Session session;
    common::RecordingMessages messages;
    common::setMessages(&messages);
    try {
        session.setDatafolder(QString::fromLocal8Bit(argv[1]));
        session.setVar("_appraisername", "Peer Appraiser");
        if (action == "log") {
            if (!research::openSearchLog(session))
                throw std::runtime_error("the search log cannot be opened");
            for (long long i = 0, n = std::atoll(argv[3]); i < n; ++i) {
                const uint32_t row = research::logSearchStarted(session, "Query 1");
                research::logSearchFinished(session, row, "SELECT * FROM object", "Subquery 1", {'C', 'C', 'C'});
            }
        } else if (action == "copy" && argc == 5) {
            research::buildResearch(session);
            session.area(research::kObjectArchive).goTop();
            for (long long i = 0, n = std::atoll(argv[4]); i < n; ++i)
                if (!research::copyToAppraisal(session, QString::fromLocal8Bit(argv[3])).copied)
                    throw std::runtime_error("the copy was refused");
        } else {
            std::cerr << "unknown action " << action << '\n';
            return 64;
        }
    } catch (const std::exception &e) {
        std::cerr << "error: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
