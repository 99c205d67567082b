// Autotext over the shared `stdtext` table: which phrases a box of a field
// is offered, what a selection becomes when it is added, and where an
// inserted phrase goes.

#include "workspacehome.h"

#include "libraries/autotext.h"

#include <gtest/gtest.h>

using libraries::AutotextAdded;
using wstest::WorkspaceHome;

namespace {

TEST(Autotext, AddsASelectionAsTheFieldsPhraseAndOffersItThereOnly)
{
    WorkspaceHome home;
    const auto subject = libraries::fieldAutotext(libraries::autotextCodeOf("subject"));
    const auto description = libraries::fieldAutotext(libraries::autotextCodeOf("descriptio"));
    EXPECT_EQ(subject.code, "SUB");
    EXPECT_EQ(description.code, "DES");
    struct Case {
        const char *guards;
        QString selected;
        AutotextAdded added;
        QString stored; // in the Subject box's list afterwards; null when nothing was stored
    } cases[] = {
        {"120 characters are kept", QString(120, QLatin1Char('a')), AutotextAdded::Added, QString(120, QLatin1Char('a'))},
        {"121 are refused", QString(121, QLatin1Char('b')), AutotextAdded::TooLong, QString()},
        {"two lines become one, no blank put in", "Carved\r\noak", AutotextAdded::Added, "Carvedoak"},
        {"the typographic quotes: the left becomes an apostrophe, the right goes; trailing blanks go",
         QString::fromUtf8("\u201cFine\u201d  "), AutotextAdded::Added, "'Fine"},
        {"brackets, commas and quotes as typed", "[a], \"b\"; c", AutotextAdded::Added, "[a], \"b\"; c"},
        {"a phrase that looks like a statement is only a phrase", "'); DROP TABLE stdtext; --", AutotextAdded::Added,
         "'); DROP TABLE stdtext; --"},
    };
    for (const Case &c : cases) {
        home.messages.clear();
        const QString selection = libraries::autotextSelection(c.selected);
        EXPECT_EQ(libraries::addAutotext(home.session, subject, selection), c.added) << c.guards;
        const QStringList offered = libraries::autotextEntries(home.session, subject);
        if (!c.stored.isNull())
            EXPECT_TRUE(offered.contains(c.stored)) << c.guards << ": " << offered.join('|').toStdString();
        ASSERT_EQ(home.messages.shown().size(), 1u) << c.guards;
        EXPECT_EQ(home.messages.shown()[0].text, c.added == AutotextAdded::Added
                                                     ? "Selected text added"
                                                     : "Oops,Autotext is limited to 120 characters per entry..Try Again");
    }
    EXPECT_EQ(libraries::autotextEntries(home.session, subject).size(), 5u);
    EXPECT_TRUE(libraries::autotextEntries(home.session, description).isEmpty()) << "not offered in Description";
    EXPECT_TRUE(libraries::autotextSelection("\r\n\t\r\n").isEmpty()) << "line breaks and tabs only: no selection";

    auto t = platform::dbf::Table::open(home.data("sharedfiles/stdtext.dbf"), platform::dbf::OpenMode::ReadOnly);
    EXPECT_EQ(t->value(1, "ctxtcode").toString(), "SUB");
    EXPECT_NE(t->value(1, "itxtpk").toInt(), t->value(2, "itxtpk").toInt()) << "each entry numbered by the table";
    EXPECT_TRUE(libraries::autotextEntries(home.session, libraries::AutotextSource{}).isEmpty());
}

TEST(Autotext, InsertsAtTheCursorWithBlanksBetween)
{
    struct Case {
        const char *guards;
        QString value;
        int cursor;
        QString text;
        int after;
    } cases[] = {
        {"an empty box: the phrase and a blank", "", 0, "oak ", 4},
        {"the cursor at the very start: in front", "Bowl", 0, "oak Bowl", 4},
        {"the cursor after the first character: after it", "Bowl", 1, "B oak owl", 6},
        {"inside", "A bowl", 2, "A  oak bowl", 7},
        {"at the end", "A bowl", 6, "A bowl oak", 10},
        {"the box's blanks around its text go", "  Bowl  ", 8, "Bowl oak", 8},
    };
    for (const Case &c : cases) {
        const libraries::Insertion made = libraries::insertAutotext(c.value, c.cursor, " oak ");
        EXPECT_EQ(made.text, c.text) << c.guards;
        EXPECT_EQ(made.cursor, c.after) << c.guards;
    }
}

} // namespace
