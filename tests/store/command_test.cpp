#include "appraisals.h"

#include "common/errors.h"
#include "common/tools.h"
#include "store/command/editing.h"
#include "store/command/interpreter.h"
#include "store/opening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace store;
using namespace store::command;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using testsupport::CatalogueHome;

namespace {

TEST(CommandBox, EnterGathersTheStatementOverItsContinuedLines)
{
    struct Case {
        QString text;
        int cursor;
        QString statement;
        QString typed;
        bool goesOn;
        const char *guards;
    } cases[] = {
        {"use object", 3, "use object", "use object", false, "the whole line wherever the cursor stands"},
        {"use object\nlist", 12, "list", "list", false, "only the line the cursor is on"},
        {"replace descriptio;\n  with 'x'", 2, "replace descriptio   with 'x'", "replace descriptio;\n  with 'x'", false,
         "Enter on the first line of a continued statement"},
        {"replace descriptio ; \r\nwith 'x'", 24, "replace descriptio  with 'x'", "replace descriptio ; \r\nwith 'x'",
         false, "Enter on its last line; CR and LF together are one break"},
        {"list;", 5, "list;", "list;", true, "a statement still going on runs nothing"},
        {"use object\n\n   go top", 14, "   go top", "go top", false, "the typed text starts at its first letter"},
        {"a;\rb;\rc\rd", 0, "a b c", "a;\rb;\rc", false, "a run of continued lines, joined with one blank each"},
    };
    for (const Case &c : cases) {
        const Gathered g = gatherStatement(c.text, c.cursor);
        EXPECT_EQ(g.statement, c.statement) << c.guards;
        EXPECT_EQ(g.typed, c.typed) << c.guards;
        EXPECT_EQ(g.goesOn, c.goesOn) << c.guards;
    }
}

TEST(CommandBox, TheHistoryTakesEachStatementOnce)
{
    History h;
    auto ran = [&](const QString &text) { return h.record(gatherStatement(text, 0)); };
    EXPECT_TRUE(ran("browse"));
    EXPECT_FALSE(ran("browse")) << "the same statement twice in a row";
    EXPECT_FALSE(ran("brow")) << "the beginning of the last one added";
    EXPECT_FALSE(ran("   ")) << "an empty statement";
    EXPECT_TRUE(ran("use object"));
    EXPECT_TRUE(ran("browse")) << "not the last one any more";
    EXPECT_EQ(h.commandbuffer(), "browse\nuse object\nbrowse\n");
    EXPECT_EQ(h.box(), "browse\nuse object\nbrowse\n\n");
    EXPECT_EQ(h.lastcommand(), "browse");
    h.clear();
    EXPECT_TRUE(h.commandbuffer().isEmpty());
    EXPECT_TRUE(h.lastcommand().isEmpty());
}

class RecordingOutput : public Output {
public:
    void print(const QString &line) override { lines << line; }
    void browse(Session &, const QString &alias, const QStringList &fields) override
    {
        browsed << alias + ":" + fields.join(',');
    }
    QStringList lines;
    QStringList browsed;
};

class Commands : public ::testing::Test, public CatalogueHome {
protected:
    void SetUp() override
    {
        addAppraisal("Jones");
        {
            auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::Exclusive);
            objects->append({{"id", 1}, {"id_own", "A1"}, {"descriptio", "A vase"}, {"value", "100"}});
            objects->append({{"id", 2}, {"id_own", "B2"}, {"descriptio", "A clock"}, {"value", "250"}});
            objects->append({{"id", 3}, {"id_own", "C3"}, {"descriptio", "A chair"}, {"value", "75"}});
        }
        home.session.global = "Jones";
        reopen();
    }
    void run(const QString &statement) { interpreter.run(statement); }
    QString onDisk(uint32_t row, const char *field)
    {
        home.session.closeAll();
        auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::ReadOnly);
        return objects->value(row, field).toString().trimmed();
    }
    RecordingOutput out;
    Interpreter interpreter{home.session, out};
};

TEST_F(Commands, ReplacingAFieldInOneRowShowsInTheListAndInTheFile)
{
    run("USE object");
    EXPECT_EQ(interpreter.selected(), "object") << "the program's open table, not a second copy";
    run("locate for id_own = 'B2'");
    EXPECT_EQ(out.lines.back(), "Record = 2");
    run("REPLACE descriptio WITH 'A mantel clock', value WITH value * 2");
    EXPECT_EQ(out.lines.back(), "1 record replaced");
    out.lines.clear();
    run("LIST id_own, descriptio FOR id_own = 'B2'");
    ASSERT_EQ(out.lines.size(), 2u);
    // Character columns show at their width, as xBase lists them.
    EXPECT_EQ(out.lines[0], "Record#  " + QString("ID_OWN").leftJustified(20) + "  DESCRIPTIO");
    EXPECT_EQ(out.lines[1], "      2  " + QString("B2").leftJustified(20) + "  A mantel clock");
    EXPECT_EQ(home.session.area("object").recno(), 2u) << "listing leaves the program's row where it was";
    EXPECT_EQ(onDisk(2, "descriptio"), "A mantel clock");
    EXPECT_EQ(onDisk(2, "value"), "500.0000");
    EXPECT_EQ(onDisk(1, "descriptio"), "A vase") << "the other rows are untouched";
}

TEST_F(Commands, AStatementThatCannotRunChangesNothing)
{
    run("use object");
    home.session.area("object").goTop();
    const QByteArray before = testsupport::readAll(home.data("Jones/object.dbf"));
    struct Case {
        const char *statement;
        const char *message; // the start of the error
        const char *guards;
    } cases[] = {
        {"ERASE object.dbf", "Unrecognized statement \"ERASE\". The command window runs USE, SELECT", "an unknown statement"},
        {"zap", "Unrecognized statement \"ZAP\"", "a statement the window does not run"},
        {"REPLACE value WITH 'lots' ALL", "Data type mismatch: column value is Currency.", "a text into an amount"},
        {"REPLACE nosuch WITH 1", "Column nosuch is not found in object.", "a column the table does not have"},
        {"REPLACE id_own WITH 'x', value WITH 1 / 0 ALL", "Expression", "a value that cannot be worked out"},
        {"REPLACE id_own WITH REPLICATE('x', 21)", "The value", "a text too wide is refused, never cut"},
        {"LIST FOR nosuch = 1", "Expression", "a condition over an unknown name"},
        {"SET ORDER TO nosuch", "Tag nosuch is not found in object.", "an unknown tag"},
        {"SET FILTER TO .T.", "The command window sets only the order", "another SET"},
        {"USE nosuch.dbf", "File ", "a file that does not exist"},
        {"QUIT now", "QUIT takes nothing after it.", "QUIT and something else"},
    };
    for (const Case &c : cases) {
        try {
            run(c.statement);
            ADD_FAILURE() << c.guards << ": ran";
        } catch (const common::Error &e) {
            EXPECT_TRUE(QString(e.what()).startsWith(c.message)) << c.guards << ": " << e.what();
        }
    }
    home.session.closeAll();
    EXPECT_EQ(testsupport::readAll(home.data("Jones/object.dbf")), before);
}

TEST_F(Commands, MovingDeletingRecallingAndPacking)
{
    struct Step {
        const char *statement;
        QString printed; // the last line printed, "" when nothing
        uint32_t recno;  // the selected area's row after it
    } steps[] = {
        {"use object", {}, 1},
        {"SET ORDER TO TAG id_own", {}, 1},
        {"go bottom", {}, 3},
        {"skip -1", {}, 2},
        {"goto 1", {}, 1},
        {"DELETE FOR value > 90", "2 records deleted", 1},
        {"go top", {}, 3},
        {"go 2", {}, 2},
        {"recall", "1 record recalled", 2},
        {"locate for id_own = 'Z'", "End of LOCATE scope", 4},
        {"pack", {}, 1},
    };
    for (const Step &s : steps) {
        out.lines.clear();
        run(s.statement);
        EXPECT_EQ(out.lines.isEmpty() ? QString() : out.lines.back(), s.printed) << s.statement;
        EXPECT_EQ(home.session.area("object").recno(), s.recno) << s.statement;
    }
    EXPECT_EQ(home.session.area("object").table().recordCount(), 2u) << "the still deleted row is packed away";
    EXPECT_EQ(onDisk(1, "id_own"), "B2");
    EXPECT_EQ(onDisk(2, "id_own"), "C3");
}

TEST_F(Commands, AppendingListingTheStructureAndBrowsing)
{
    run("use preferences");
    run("APPEND BLANK");
    EXPECT_EQ(home.session.area("preferences").recno(), 2u);
    out.lines.clear();
    run("DISP STRU");
    EXPECT_TRUE(out.lines[0].startsWith("Structure for table:"));
    const QStringList nextobjno = out.lines.filter("NEXTOBJNO");
    ASSERT_EQ(nextobjno.size(), 1);
    EXPECT_TRUE(nextobjno[0].simplified().endsWith("NEXTOBJNO Numeric 9 0")) << nextobjno[0].toStdString();
    run("BROW FIELDS nextobjno, show_prof");
    EXPECT_EQ(out.browsed, QStringList({"preferences:nextobjno,show_prof"}));
    EXPECT_THROW(run("browse fields nosuch"), common::Error);
    for (const char *quit : {"QUIT", "quit", "Quit"})
        EXPECT_EQ(interpreter.run(quit), Interpreter::Result::Quit) << quit;
    home.session.closeAll();
    EXPECT_EQ(Table::open(home.data("Jones/preferences.dbf"), OpenMode::ReadOnly)->recordCount(), 2u);
}

TEST_F(Commands, ASecondWorkAreaOnATableTheProgramHoldsExclusively)
{
    run("USE object AGAIN ALIAS second");
    EXPECT_EQ(interpreter.selected(), "second");
    run("go 3");
    EXPECT_EQ(home.session.area("second").recno(), 3u);
    home.session.area("object").goTop();
    EXPECT_EQ(home.session.area("object").recno(), 1u) << "each area keeps its own row";
    run("USE");
    EXPECT_FALSE(home.session.isOpen("second"));
    ASSERT_TRUE(home.session.isOpen("object"));
    EXPECT_EQ(home.session.area("object").text("id_own"), "A1") << "the program's table stays open";
    EXPECT_THROW(run("skip"), common::Error) << "no area is selected any more";
}

TEST_F(Commands, ADroppedFileIsOpenedAsATablePathNeverAsStatementText)
{
    // A name that would be statements if it were spliced into one.
    const QString odd = home.data("Jones/x'; PACK; USE '.dbf");
    {
        auto t = Table::create(odd, {platform::dbf::FieldDef::character("name", 10)});
        t->append({{"name", "kept"}});
        t->deleteRow(1);
    }
    const QString alias = interpreter.openTableFile(QString(odd).replace(".dbf", ".FPT"));
    EXPECT_EQ(interpreter.selected(), alias);
    EXPECT_EQ(home.session.area(alias).table().recordCount(), 1u) << "nothing packed it";

    const QString again = interpreter.openTableFile(home.data("Jones/object.cdx"));
    EXPECT_EQ(again, "object_2") << "a table the program has open is opened a second time";
    EXPECT_TRUE(home.session.isOpen("object"));
    EXPECT_EQ(home.session.area(again).count(), 3u);
}

} // namespace

namespace {

TEST(CommandWindows, DoOpensAWindowOrRunsARoutineByItsNameAndNothingElse)
{
    store::Session session;
    struct Output : store::command::Output {
        void print(const QString &) override {}
        void browse(store::Session &, const QString &, const QStringList &) override {}
    } out;
    store::command::Interpreter interpreter(session, out);
    QStringList opened;
    common::clearTools();
    common::registerWindow("diags", [&] { opened << "diags"; });
    common::registerTool("shutdown", [&] { opened << "shutdown"; });
    common::registerRoutine("spellsingle", [&] { opened << "spellsingle"; });
    interpreter.run("DO FORM diags");
    interpreter.run("do form DIAGS.scx");
    interpreter.run("DO spellsingle");
    interpreter.run("do SPELLSINGLE.prg");
    EXPECT_EQ(opened, QStringList({"diags", "diags", "spellsingle", "spellsingle"}));
    struct Case {
        const char *statement;
        const char *message;
    } refused[] = {
        {"DO FORM shutdown", "There is no window named shutdown that can be opened by its name."},
        {"DO FORM nothing", "There is no window named nothing that can be opened by its name."},
        {"DO shutdown", "There is no routine named shutdown that can be run by its name."},
        {"DO FORM spellsingle", "There is no window named spellsingle that can be opened by its name."},
        {"DO diags", "There is no routine named diags that can be run by its name."},
        {"DO FORM", "DO runs only DO FORM name or DO name."},
        {"DO spellsingle WITH 1", "DO runs only DO FORM name or DO name."},
    };
    for (const Case &c : refused) {
        try {
            interpreter.run(c.statement);
            ADD_FAILURE() << c.statement << " ran";
        } catch (const common::Error &e) {
            EXPECT_EQ(QString::fromStdString(e.what()), c.message) << c.statement;
        }
    }
    EXPECT_EQ(opened.size(), 4) << "only the window and the routine ran";
    common::clearTools();
}

} // namespace
