// The glossary and artist/maker builds, the find rule they share, and the
// bibliography's entry line, driven without widgets over a scratch copy of
// the sample appraisal with its libraries emptied first.

#include "workspacehome.h"

#include "workspace/frame/tabsetup.h"
#include "workspace/reportpages/addendumbuilds.h"
#include "workspace/reportpages/bibliographyentry.h"
#include "workspace/reportpages/termfinder.h"

#include <gtest/gtest.h>

namespace {

using common::Answer;
using platform::dbf::Cursor;
using namespace workspace::reportpages;
using wstest::Row;
using wstest::WorkspaceHome;
using testsupport::texts;

struct BuildHome : WorkspaceHome {
    explicit BuildHome(bool shared = true) : WorkspaceHome(shared)
    {
        for (const char *alias : {"glossary", "glossarylib", "glossarylibtype", "maker", "makerlib", "objectset",
                                  "comparable"}) {
            Cursor &c = session.area(QString::fromLatin1(alias));
            c.clearFilter();
            for (c.goTop(); !c.eof(); c.skip())
                c.deleteRow();
            c.goTop();
        }
        workspace::frame::addendumstabsetup(session);
        const char *texts[] = {"uspap", "cert", "scope", "cover1", "cover2", "cover3", "cover4", "cover5",
                               "biblio", "resources", "addendum1", "addendum2", "addendum3", "limit", "privacy"};
        Row blank;
        for (const char *t : texts)
            blank.push_back({t, QString()});
        session.area("customer").replace(blank);
    }
    void type(const char *name, bool use = true) { add("glossarylibtype", {{"type", name}, {"use", use}}); }
    void term(const char *type, const char *term, const char *define)
    {
        add("glossarylib", {{"type", type}, {"term", term}, {"define", define}});
    }
    // The live rows of an appraisal table as "field|field" lines, in record order.
    QStringList live(const char *alias, std::initializer_list<const char *> fields)
    {
        QStringList out;
        auto &t = session.area(QString::fromLatin1(alias)).table();
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            if (t.isDeleted(r))
                continue;
            QStringList parts;
            for (const char *f : fields)
                parts << t.value(r, f).toString().trimmed();
            out << parts.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST(TermFinding, WordBeginningsInObjectsAnywhereElse)
{
    struct Case {
        const char *text, *term;
        Match rule;
        bool found;
    };
    const Case cases[] = {
        {"Chairs, a pair", "CHAIR", Match::WordStart, true},
        {"two chairs", "chair", Match::WordStart, true},
        {"an armchair", "CHAIR", Match::WordStart, false},
        {"an armchair", "CHAIR", Match::Anywhere, true},
        {"first line\r\nChair on the second", "CHAIR", Match::WordStart, false},
        {"first line\r\nChair on the second", "CHAIR", Match::Anywhere, true},
        {"a\tchair", "CHAIR", Match::WordStart, false},
        {"(chair)", "CHAIR", Match::WordStart, false},
        {"a chair", "  chair  ", Match::WordStart, true},
        {"Art Deco lamp", "art deco", Match::WordStart, true},
        {"Art  Deco lamp", "art deco", Match::WordStart, false},
        {"ch", "CHAIR", Match::Anywhere, false},
        {"anything", "", Match::Anywhere, false},
        {"", "CHAIR", Match::Anywhere, false},
        {"a chaise and a chair", "CHAIR", Match::WordStart, true},
        {"Ormolu", "or", Match::WordStart, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.term);
        EXPECT_EQ(termFound(QString::fromLatin1(c.text), QString::fromLatin1(c.term), c.rule), c.found);
    }

    // Many terms at once, each marked on its own, what earlier texts marked kept.
    const TermFinder finder({"CH", "CHAIR", "CHAISE", "ARM", "TABLE"});
    std::vector<char> found(5, 0);
    finder.scan("an armchair and a chaise", Match::WordStart, found);
    EXPECT_EQ(found, std::vector<char>({1, 0, 1, 1, 0}));
    finder.scan("table", Match::WordStart, found);
    EXPECT_EQ(found, std::vector<char>({1, 0, 1, 1, 1}));
}

TEST(GlossaryBuild, FindsTermsByTheRulesOfEachStepAndKeepsWhatWasEnteredByHand)
{
    struct Case {
        const char *what;
        SearchOptions options;
        QStringList entries; // type|term|manual, in record order
        int added, kept;
    };
    const Case cases[] = {
        {"objects only: word beginnings, a switched-off type and an unlisted type left out, the hand-made Veneer "
         "entry kept and not doubled",
         {},
         {"furniture|VENEER|T", "Furniture|Chair|F", "Silver|Sterling|F"},
         2,
         1},
        {"comparables find CHAIR inside armchair; the transmittal's Sterling is already there",
         {true, false, false, false, true},
         {"furniture|VENEER|T", "Furniture|Chair|F", "Silver|Sterling|F", "Furniture|Armchair|F"},
         3,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BuildHome home;
        home.type("Furniture");
        home.type("Silver");
        home.type("Glass", false);
        home.term("Furniture", "  Chair ", " A seat. ");
        home.term("Silver", "Sterling", "92.5 per cent silver.");
        home.term("Glass", "Cameo", "Carved glass.");
        home.term("Unlisted", "Drawer", "A box that slides.");
        home.term("Furniture", "Veneer", "Library text.");
        home.term("Furniture", "Armchair", "A chair with arms.");
        home.add("glossary", {{"type", "furniture"}, {"term", "VENEER "}, {"define", "Mine."}, {"manual", true}});
        home.add("glossary", {{"type", "Old"}, {"term", "Built before"}, {"manual", false}});
        home.addObject(1, {{"descriptio", "Sterling tray and a chairs\r\nDrawer pulls"}, {"material", "veneer, cameo"}});
        home.add("comparable", {{"desc", "An armchair"}});
        home.session.area("customer").replace("uspap", QStringLiteral("Sterling"));

        const BuildResult result = buildGlossary(home.session, c.options);
        EXPECT_EQ(home.live("glossary", {"type", "term", "manual"}), c.entries);
        EXPECT_EQ(result.added, c.added);
        EXPECT_EQ(result.kept, c.kept);
        EXPECT_EQ(home.live("glossary", {"define"}).value(0), "Mine.") << "the hand-made definition stays";
        EXPECT_EQ(home.live("glossary", {"define"}).value(1), "A seat.") << "the objects step trims";
        EXPECT_EQ(texts(home.messages).value(0), "Building glossary for objects....stand by....");
    }
}

TEST(GlossaryBuild, TwoLibraryEntriesOfOneTermAndARebuild)
{
    BuildHome home(false);
    home.type("Furniture");
    home.term("Furniture", "Chair", "First.");
    home.term("furniture", "CHAIR ", "Second.");
    home.addObject(1, {{"descriptio", "A chair"}});
    buildGlossary(home.session, {});
    EXPECT_EQ(home.live("glossary", {"define"}), QStringList{"First."}) << "the objects step adds the first only";

    home.session.area("object").replace("descriptio", QStringLiteral("an armchair"));
    home.add("comparable", {{"desc", "armchair"}});
    BuildResult result = buildGlossary(home.session, {false, false, false, false, true});
    EXPECT_EQ(home.session.area("glossary").table().recordCount(), 2u)
        << "held for itself, the glossary loses what the build removed for good";
    EXPECT_EQ(home.live("glossary", {"define"}), QStringList({"First.", "Second."}))
        << "a later step that finds it first adds both, replacing the earlier build";
    EXPECT_EQ(result.added, 2);

    auto &lib = home.session.area("glossarylib");
    lib.goTop();
    lib.replace("define", QStringLiteral("Changed."));
    home.add("glossary", {{"type", "Mine"}, {"term", "Own"}, {"define", "By hand."}, {"manual", true}});
    home.session.area("object").replace("descriptio", QStringLiteral("a chair"));
    result = buildGlossary(home.session, {});
    EXPECT_EQ(home.live("glossary", {"term", "define"}), QStringList({"Own|By hand.", "Chair|Changed."}));
    EXPECT_EQ(glossaryCompleteText(result),
              "Glossary build is complete. 1 Glossary entries added to this appraisal. 1 entries entered by hand "
              "kept. Click ok to continue");
}

TEST(GlossaryBuild, AFailedWriteTakesBackWhatTheBuildWrote)
{
    BuildHome home;
    home.type("Furniture");
    home.term("Furniture", "Chair", "A seat.");
    home.addObject(1, {{"descriptio", "A chair"}});
    home.add("glossary", {{"type", "Old"}, {"term", "First built"}, {"manual", false}});
    const uint32_t held = home.add("glossary", {{"type", "Old"}, {"term", "Second built"}, {"manual", false}});
    // Another workstation holds the second built entry, so removing it fails
    // after the new entry was added and the first one removed.
    auto other = platform::dbf::Table::open(home.session.area("glossary").table().path(),
                                            platform::dbf::OpenMode::Shared);
    ASSERT_TRUE(other->lockRecord(held));
    EXPECT_ANY_THROW(buildGlossary(home.session, {}));
    EXPECT_EQ(home.live("glossary", {"term"}), QStringList({"First built", "Second built"}));
    EXPECT_FALSE(texts(home.messages).join('\n').contains("complete"));
}

struct MakerHome : BuildHome {
    void maker(const char *name, const char *dates)
    {
        add("makerlib", {{"term", name}, {"date", dates}, {"define", "Bio of " + QString::fromLatin1(name)}});
    }
};

TEST(MakerBuild, OnlyFlaggedObjectsAndTheQuestionForAnEntryByHand)
{
    MakerHome home;
    home.maker("Tiffany", "1848-1933");
    home.maker("tiffany", "second");
    home.maker("Lalique", "1860-1945");
    home.maker("Gorham", "1831-");
    home.maker("Stickley", "1858-1942");
    home.maker("lalique ", "second Lalique");
    home.maker("Roycroft", "1895-1938");
    home.addObject(1, {{"descriptio", "Tiffany lamp, Lalique vase"}, {"inc_maker", true}});
    home.addObject(2, {{"descriptio", "Gorham tray"}, {"inc_maker", false}});
    home.add("objectset", {{"desc", "Stickley chair, Roycroft"}});
    home.add("maker", {{"term", "LALIQUE"}, {"define", "Mine."}, {"manual", true}});
    home.add("maker", {{"term", "Stickley"}, {"define", "Mine too."}, {"manual", true}});
    home.add("maker", {{"term", "Old"}, {"manual", false}});

    const uint32_t rows = home.session.area("maker").table().recordCount();
    home.messages.answer(Answer::No);
    home.messages.answer(Answer::No);
    BuildResult result = buildMakers(home.session, {false, true, false, false, false});
    EXPECT_EQ(home.live("maker", {"term", "date", "manual"}),
              QStringList({"LALIQUE||T", "Stickley||T", "Tiffany|1848-1933|F", "Roycroft|1895-1938|F"}))
        << "unflagged Gorham is not searched; the set details' Stickley stays without a question and their "
           "Roycroft is added whatever the object's flag";
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.kept, 2);
    const QString question = "Artist/Maker Bio for LALIQUE already entered as a manual entry.  Do you want to "
                             "replace it with the entry from the Artist/Maker library?";
    EXPECT_EQ(texts(home.messages).count(question), 2) << "after No the second Lalique of the library asks again";
    EXPECT_EQ(home.messages.unanswered(), 0u);

    home.messages.clear();
    home.messages.answer(Answer::Yes);
    result = buildMakers(home.session, {});
    EXPECT_EQ(texts(home.messages).count(question), 1) << "after Yes the second Lalique finds a built entry";
    EXPECT_EQ(home.live("maker", {"term", "define", "manual"}),
              QStringList({"Stickley|Mine too.|T", "Lalique|Bio of Lalique|F", "Tiffany|Bio of Tiffany|F"}))
        << "Yes puts the library entry in place of the one by hand; of two Tiffany entries only the first";
    EXPECT_EQ(makerCompleteText(result), "Artist/Maker build is complete. 2 Artist/Maker entries added to this "
                                         "appraisal. 1 entries entered by hand kept. Click ok to continue");
    EXPECT_EQ(home.session.area("maker").table().recordCount(), rows + 4) << "the maker build marks, it does not pack";
}

TEST(Bibliography, EntriesLeaveOutBlankValuesWithTheirSeparators)
{
    struct Case {
        const char *author, *title, *subtitle, *place, *publisher, *year;
        bool note;
        const char *notes, *entry;
    };
    const Case cases[] = {
        {"A", "T", "S", "P", "U", "D", true, "N", "A. T. S, P: U, D, N"},
        {"A", "T", "S", "P", "U", "D", false, "N", "A. T. S, P: U, D"},
        {" A ", "T", "", "", "", "", false, "", "A. T. "},
        {"", "T", "", "", "", "", false, "", "T. "},
        {"", "T", "", "", "", "1999", true, "  ", "T. 1999, "},
        {"", "", "", "Paris", "", "", false, "", "Paris: "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bibliographyEntry(c.author, c.title, c.subtitle, c.place, c.publisher, c.year, c.note, c.notes),
                  QString::fromLatin1(c.entry));

    BuildHome home;
    home.add("biblio", {{"author", "Ames"}, {"title", "Silver"}});
    auto &biblio = home.session.area("biblio");
    biblio.goTop();
    biblio.locate([](Cursor &r) { return r.text("author").trimmed() == "Ames"; });
    home.session.area("customer").replace("biblio", QStringLiteral("Before. "));
    copyToBibliography(home.session);
    EXPECT_EQ(home.session.area("customer").text("biblio"), "Before. Ames. Silver. \r\n\n");
    home.session.setVar("_addbiblio", 0);
    copyToBibliography(home.session);
    EXPECT_EQ(home.session.area("customer").text("biblio"), "Ames. Silver. \r\n\n");
    EXPECT_EQ(home.session.var("_addbiblio").toInt(), 1);
    EXPECT_EQ(texts(home.messages).mid(0, 2), QStringList({"Bibliography entry added to the end of the bibliography",
                                                           "Bibliography entry added to the bibliography"}));
    clearBibliography(home.session);
    EXPECT_TRUE(home.session.area("customer").text("biblio").isEmpty());
}

} // namespace
