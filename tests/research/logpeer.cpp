// The other program in the search log's cross-process test: it opens the
// search log of a data folder as a search window does and logs N searches,
// each a row begun before its query and completed after.
//
//   research_logpeer DATAFOLDER N
//
// A failure prints "error: ..." and exits with status 2.

#include "research/searchlog.h"
#include "store/session.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: research_logpeer DATAFOLDER N\n";
        return 64;
    }
    store::Session session;
    try {
        session.setDatafolder(QString::fromLocal8Bit(argv[1]));
        session.setVar("_appraisername", "Peer Appraiser");
        if (!research::openSearchLog(session))
            throw std::runtime_error("the search log cannot be opened");
        for (long long i = 0, n = std::atoll(argv[2]); i < n; ++i) {
            const uint32_t row = research::logSearchStarted(session, "Query 1");
            research::logSearchFinished(session, row, "SELECT * FROM object", "Subquery 1", {'C', 'C', 'C'});
        }
    } catch (const std::exception &e) {
        std::cerr << "error: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
