// The routines and windows no menu or button reaches, as the command window
// reaches them: `DO name` runs a routine, `DO FORM name` opens a window.

#include "program.h"

#include "common/tools.h"

#include <QApplication>
#include <QTest>

namespace programtest {
namespace {

class Routines : public Program {
protected:
    // Types `statement` into the command window's statement box and presses Enter.
    void type(QWidget *command, const QString &statement)
    {
        QWidget *box = command->findChild<QWidget *>("Edit1");
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClicks(box, statement);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(Routines, EachRunsByItsNameFromTheCommandWindow)
{
    start();
    // Every routine the program registers for the command window; the spell
    // routines hand texts to the dictionary's dialog, so they are only
    // checked to be there.
    for (const char *name : {"spellmaster1", "spellglossary", "spellsingle", "spellallfields", "spellobjectset",
                             "getdrives", "clearresources", "combinertb"}) {
        EXPECT_TRUE(common::isRoutine(name) && common::hasTool(name)) << name;
        EXPECT_FALSE(common::isWindow(name)) << name;
    }
    QWidget *command = openCommandWindow();
    ASSERT_NE(command, nullptr);
    QApplication::setActiveWindow(command);
    ASSERT_TRUE(QTest::qWaitForWindowActive(command));

    const struct {
        const char *statement;
        QStringList shown;
        const char *guards;
    } cases[] = {
        {"DO combinertb", {}, "runs and changes nothing"},
        {"do CLEARRESOURCES.prg", {}, "any case, with the program's extension"},
        {"DO getdrives", {"getdrives"}, "shows the drive command"},
        {"DO nothing", {"There is no routine named nothing that can be run by its name."}, "an unknown name is refused"},
        {"DO FORM combinertb", {"There is no window named combinertb that can be opened by its name."},
         "a routine is no window"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guards);
        home.messages.clear();
        type(command, c.statement);
        if (c.shown == QStringList{"getdrives"}) {
            ASSERT_EQ(home.messages.shown().size(), 1u);
            EXPECT_EQ(home.messages.shown().front().title, "Tavrell Ostrand Edition");
        } else {
            EXPECT_EQ(shown(), c.shown);
        }
    }
    EXPECT_TRUE(presenter.shown.empty()) << "no failure reached the error form";
    command->close();
}

} // namespace
} // namespace programtest
