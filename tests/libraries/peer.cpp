// The other workstation of the libraries' cross-process tests: it opens the
// appraisal shared in multi-user mode, as a second copy of the program does,
// and edits one library entry the way a record window's "Edit" does.
//
//   libraries_peer DATAFOLDER APPRAISAL ALIAS FIELD VALUE
//       goes to the row of ALIAS whose FIELD is VALUE, presses "Edit" and
//       prints "ready" (or "refused"); on the line "save" presses "Save" and
//       prints "saved". It keeps its tables until stdin closes.
//
// A failure prints "error: ..." and exits with status 2.

#include "common/messages.h"
#include "libraries/recordbook.h"
#include "store/opening.h"
#include "store/rows.h"
#include "store/session.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// The peer has no windows: its messages are answered and forgotten.
class QuietMessages : public common::Messages {
public:
    common::Answer show(const common::Message &) override { return common::Answer::Ok; }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::cerr << "usage: libraries_peer DATAFOLDER APPRAISAL ALIAS FIELD VALUE\n";
        return 64;
    }
    QuietMessages messages;
    common::setMessages(&messages);
    store::Session session;
    try {
        session.setDatafolder(QString::fromLocal8Bit(argv[1]));
        session.global = QString::fromLocal8Bit(argv[2]);
        session.multi = true;
        store::usemulti(session, store::Places{});
        const QString alias = QString::fromLocal8Bit(argv[3]);
        const std::string field = argv[4];
        const QString value = QString::fromLocal8Bit(argv[5]);
        store::Rows &rows = store::rows(session);
        libraries::BookSpec spec;
        spec.alias = alias;
        libraries::RecordBook book(rows, spec);
        if (!rows.locate(alias, [&](platform::dbf::Cursor &c) { return c.text(field).trimmed() == value; }))
            throw std::runtime_error("no such entry");
        std::cout << (book.edit() ? "ready" : "refused") << std::endl;
        std::string line;
        while (std::getline(std::cin, line) && line != "save") {
        }
        book.save();
        std::cout << "saved" << std::endl;
        while (std::getline(std::cin, line)) {
        }
    } catch (const std::exception &e) {
        std::cout << "error: " << e.what() << std::endl;
        return 2;
    }
    session.closeAll();
    return EXIT_SUCCESS;
}
