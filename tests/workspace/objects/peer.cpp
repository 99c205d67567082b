// The other workstation in the objects page's cross-process tests: it opens
// the appraisal shared, as a second copy of the program does, does one thing
// and reports on stdout, keeping its tables (and locks) until stdin closes.
//
//   objects_peer DATAFOLDER APPRAISAL add N
//       waits for a line on stdin ("go"), adds N objects as New does and
//       prints "added ID SERIALNO" for each, then "done"
//   objects_peer DATAFOLDER APPRAISAL edit ID
//       takes Edit's lock on the object with that `id` and prints "ready"
//       (or "refused"); on the line "save" runs Save and prints "saved"
//
// A failure prints "error: ..." and exits with status 2.

#include "store/opening.h"
#include "store/session.h"
#include "workspace/objects/editing.h"
#include "workspace/objects/numbering.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr << "usage: objects_peer DATAFOLDER APPRAISAL add N|edit ID\n";
        return 64;
    }
    const std::string action = argv[3];
    const long long n = std::atoll(argv[4]);
    store::Session session;
    try {
        session.setDatafolder(QString::fromLocal8Bit(argv[1]));
        session.global = QString::fromLocal8Bit(argv[2]);
        session.multi = true;
        session.setVar("_appraisername", "Peer Appraiser");
        store::usemulti(session, store::Places{});
        std::cout << "open" << std::endl;
        std::string line;
        if (action == "add") {
            std::getline(std::cin, line);
            for (long long i = 0; i < n; ++i) {
                const workspace::objects::NewObject made = workspace::objects::addObject(session);
                std::cout << "added " << made.numbers.id << ' ' << made.numbers.serialno << '\n';
            }
            std::cout << "done" << std::endl;
        } else if (action == "edit") {
            platform::dbf::Cursor &object = session.area("object");
            if (!object.locate([n](platform::dbf::Cursor &c) { return c.value("id").toInt() == n; }))
                throw std::runtime_error("no object " + std::to_string(n));
            std::cout << (workspace::objects::lockForEdit(session) ? "ready" : "refused") << std::endl;
            while (std::getline(std::cin, line) && line != "save") {
            }
            workspace::objects::saveObject(session);
            std::cout << "saved" << std::endl;
        } else {
            std::cerr << "unknown action " << action << '\n';
            return 64;
        }
    } catch (const std::exception &e) {
        std::cout << "error: " << e.what() << std::endl;
        return 2;
    }
    std::string rest;
    while (std::getline(std::cin, rest)) {
    }
    session.closeAll();
    return EXIT_SUCCESS;
}
