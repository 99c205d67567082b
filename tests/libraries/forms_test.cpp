// Spell checking and autotext as a user meets them on the objects page: F7
// in the box that has the focus, the spell button, the middle click and the
// caption click of an autotext box with its pick list and menu, "Edit
// AutoText", "Spell Check All Objects", a caption editor's spell button and
// the spell dialog itself. Results are read from the tables on disk.

#include "dialoghelpers.h"
#include "pagefixture.h"
#include "scriptedpackage.h"

#include "common/clock.h"
#include "common/tools.h"
#include "images/forms/captioneditor.h"
#include "libraries/forms/autotextbox.h"
#include "libraries/forms/spellwindows.h"
#include "platform/spell/forms/spelldialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using objtest::child;
using objtest::PageFixture;
using objtest::whenShown;
using spelltest::Answer;
using spelltest::ScriptedPackage;

namespace {

void keyHere(Qt::Key key)
{
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "a control has the focus";
    QTest::keyClick(focused, key);
}

void click(QWidget *root, const char *name)
{
    auto *b = child<QPushButton>(root, name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The page with the library tools registered and a scripted package in place of Hunspell's.
struct SpellPage : PageFixture {
    std::unique_ptr<ScriptedPackage> package;
    explicit SpellPage(const std::vector<std::pair<int, wstest::Row>> &objects)
    {
        for (const auto &[n, more] : objects)
            home.addObject(n, more);
        home.session.area("object").goTop();
        libraries::forms::registerLibraryTools(home.rows(), nullptr);
        package = std::make_unique<ScriptedPackage>();
        open();
    }
    ~SpellPage()
    {
        package.reset();
        common::clearTools();
    }
    // Clicks a box, as a user gives it the focus.
    QPlainTextEdit *enter(const char *name) { return enter(find<QPlainTextEdit>(name)); }
    QPlainTextEdit *enter(QPlainTextEdit *box)
    {
        EXPECT_TRUE(box->isVisible()) << box->objectName().toStdString();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(QApplication::focusWidget(), box);
        return box;
    }
};

// Picks `entry` of the popup menu that opens next.
void whenMenu(const QString &entry)
{
    QTimer::singleShot(0, [entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            if (a->text() == entry) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
        ADD_FAILURE() << "no entry " << entry.toStdString();
    });
}

TEST(SpellOnThePage, F7ChecksTheFieldWhoseBoxHasTheFocusAndNothingElse)
{
    SpellPage f({{1, {{"type", "Bwol"}, {"flex3", "Lot tree"}, {"descriptio", "Fine"}}}});
    f.package->answers = {{"Bwol", {true, "Bowl"}}, {"Lot tree", {true, "Lot three"}}};
    f.enter("Xedtautotext1");
    keyHere(Qt::Key_F7);
    EXPECT_EQ(f.home.stored("object", "type").toString(), "Bowl");
    EXPECT_EQ(f.find<QPlainTextEdit>("Xedtautotext1")->toPlainText(), "Bowl") << "the box shows the correction";

    f.find<QPushButton>("cmdFindById")->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), f.find<QPushButton>("cmdFindById"));
    keyHere(Qt::Key_F7);
    EXPECT_EQ(f.package->handed.size(), 1u) << "F7 outside an object field box does nothing";

    f.showTab(2);
    // The picture slots have boxes of that name too: the flex tab's own.
    f.enter(child<QPlainTextEdit>(f.find<QWidget>("Page2"), "Edit3"));
    keyHere(Qt::Key_F7);
    EXPECT_EQ(f.home.stored("object", "flex3").toString(), "Lot three");
    EXPECT_EQ(f.package->texts(), (QStringList{"Bwol", "Lot tree"}));
}

TEST(SpellOnThePage, TheSpellButtonChecksTheWholeObjectAndShowsItsStamp)
{
    common::FixedClock clock(QDateTime(QDate(2024, 6, 3), QTime(9, 30)));
    common::Clock *previous = common::setClock(&clock);
    {
        SpellPage f({{1, {{"type", "Bowl"}, {"condition", "Chiped"}}}});
        f.package->answers = {{"Chiped", {true, "Chipped"}}};
        f.press("cmdSpell");
        EXPECT_EQ(f.home.stored("object", "condition").toString(), "Chipped");
        EXPECT_EQ(f.home.stored("object", "last_spell").toDateTime().toQDateTime(), clock.now());
        EXPECT_EQ(testsupport::texts(f.home.messages).last(), "Spell Check Finished");
    }
    common::setClock(previous);
}

TEST(AutotextOnThePage, TheMiddleButtonAndTheCaptionOfferTheFieldsPhrases)
{
    SpellPage f({{1, {{"subject", "Fox hunt"}, {"descriptio", "A print"}}}});
    auto *subject = qobject_cast<libraries::forms::XedtAutotext *>(f.find<QPlainTextEdit>("Xedtautotext8"));
    ASSERT_NE(subject, nullptr) << "the descriptive boxes are autotext boxes";
    EXPECT_EQ(subject->source().code, "SUB");

    // Neither phrases nor a selection: the two-line message.
    QTest::mouseClick(subject->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    ASSERT_EQ(f.home.messages.shown().size(), 1u);
    EXPECT_EQ(f.home.messages.shown()[0].title, "No autotext yet saved for this field...");
    EXPECT_EQ(f.home.messages.shown()[0].text, "There is no previously saved auto text for this field.\nTo add "
                                                "autotext, highlight some text first and click the autotext button.");
    EXPECT_EQ(subject->toPlainText(), "Fox hunt") << "the middle button pastes nothing";

    // A selection and no phrases: added at once.
    f.enter("Xedtautotext8");
    subject->selectAll();
    QTest::mouseClick(f.find<QLabel>("lblsubject"), Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(f.home.messages).last(), "Selected text added");

    // Phrases and a selection: the menu; Insert shows the pick list.
    subject->selectAll();
    auto picked = whenShown("frmautotext", [](QWidget *d) {
        auto *list = child<QListWidget>(d, "lstAutotext");
        EXPECT_EQ(list->count(), 1);
        EXPECT_TRUE(list->selectedItems().isEmpty()) << "nothing chosen at first";
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        click(d, "cmdAccept");
    });
    whenMenu("Insert AutoText from List");
    QTest::mouseClick(subject->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    ASSERT_TRUE(picked->shown);
    EXPECT_EQ(f.home.stored("object", "subject").toString(), "Fox hunt Fox hunt") << "put at the cursor and stored";

    // The Description box has a list of its own.
    auto *description = qobject_cast<libraries::forms::XedtAutotext *>(f.find<QPlainTextEdit>("Xedtautotext9"));
    f.home.messages.clear();
    QTest::mouseClick(description->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.home.messages.shown().at(0).title, "No autotext yet saved for this field...");
}

TEST(EditAutotext, ADeletedEntryIsGoneFromTheNextList)
{
    SpellPage f({{1, {{"type", "Bowl"}}}});
    for (const char *phrase : {"Bowl", "Vase"})
        f.home.add("stdtext", {{"ctxtcode", "TYP"}, {"ctxttext", phrase}});
    common::runTool("editautotext");
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("editautotext") && w->isVisible())
            window = w;
    ASSERT_NE(window, nullptr);
    wstest::activate(window);
    EXPECT_EQ(window->windowTitle(), "Edit Auto Text");
    auto *grid = child<QTableView>(window, "grdAutotext");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    click(window, "cmdDelete");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    click(window, "cmdClose");

    auto *type = qobject_cast<libraries::forms::XedtAutotext *>(f.find<QPlainTextEdit>("Xedtautotext1"));
    auto picked = whenShown("frmautotext", [](QWidget *d) {
        auto *list = child<QListWidget>(d, "lstAutotext");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "Vase");
        click(d, "cmdCancel");
    });
    type->autotextAction();
    EXPECT_TRUE(picked->shown);
    EXPECT_EQ(f.home.stored("object", "type").toString(), "Bowl") << "cancelled: nothing inserted";
}

TEST(SpellCheckAllObjects, ContinueRunsTheObjectsAndTheSetDetailsAndClosesTheWindow)
{
    SpellPage f({{1, {{"type", "Bwol"}}}});
    f.home.add("objectset", {{"serialno", 1}, {"desc", "Lid"}});
    f.package->answers = {{"Bwol", {true, "Bowl"}}};
    auto shown = whenShown("spellmasterall", [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Spell Check All Objects");
        click(d, "cmdContinue");
    });
    common::runTool("spellmasterall");
    ASSERT_TRUE(shown->shown);
    EXPECT_FALSE(shown->forced) << "the window closes when the run is over";
    EXPECT_EQ(f.home.stored("object", "type").toString(), "Bowl");
    EXPECT_TRUE(f.package->texts().contains("Lid"));
    EXPECT_EQ(f.find<QPlainTextEdit>("Xedtautotext1")->toPlainText(), "Bowl") << "the page shows what was saved";
}

TEST(CaptionEditor, ItsSpellButtonChecksTheCaption)
{
    SpellPage f({{1, {{"image1c", "Frnt view"}}}});
    f.package->answers = {{"Frnt view", {true, "Front view"}}};
    images::forms::CaptionEditor editor(f.home.rows(), 1, f.window.get());
    auto *spell = child<QPushButton>(&editor, "cmdSpell");
    ASSERT_TRUE(spell->isEnabled()) << "the spell tool is there";
    QTest::mouseClick(spell, Qt::LeftButton);
    EXPECT_EQ(child<QPlainTextEdit>(&editor, "edtCaption")->toPlainText(), "Front view");
    EXPECT_EQ(f.home.stored("object", "image1c").toString(), "Front view");
}

TEST(SpellDialog, ShowsTheWordInItsSentenceAndAnswersWithTheButtonPressed)
{
    struct Case {
        const char *button;
        bool loopForm;
        platform::spell::Reply::Action action;
    } cases[] = {
        {"cmdChange", false, platform::spell::Reply::Action::Change},
        {"cmdIgnoreAll", false, platform::spell::Reply::Action::IgnoreAll},
        {"cmdSkip", true, platform::spell::Reply::Action::Skip},
        {"cmdCancel", false, platform::spell::Reply::Action::Cancel},
    };
    for (const Case &c : cases) {
        platform::spell::Question q;
        q.text = "First one. We recieve it here. Last one.";
        q.word = {14, 7};
        q.questioned = "recieve";
        q.suggestions = {"receive", "relieve"};
        q.loopForm = c.loopForm;
        platform::spell::forms::SpellDialog dialog(q);
        dialog.show();
        EXPECT_EQ(child<QTextEdit>(&dialog, "edtSentence")->toPlainText(), "We recieve it here.");
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtChangeTo")->text(), "receive");
        EXPECT_EQ(child<QPushButton>(&dialog, "cmdSkip")->isVisible(), c.loopForm) << "Skip only in the loop form";
        click(&dialog, c.button);
        EXPECT_EQ(dialog.reply().action, c.action) << c.button;
        if (c.action == platform::spell::Reply::Action::Change)
            EXPECT_EQ(dialog.reply().replacement, "receive");
    }
}

} // namespace
