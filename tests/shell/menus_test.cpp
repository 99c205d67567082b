#include "shell/geometry.h"
#include "shell/menus.h"
#include "shell/toolbar.h"
#include "common/tools.h"

#include <gtest/gtest.h>

namespace {

using shell::MenuItem;
using shell::MenuPad;

const MenuPad &padOf(const std::vector<MenuPad> &bar, const QString &caption)
{
    for (const MenuPad &p : bar)
        if (p.caption == caption)
            return p;
    throw std::runtime_error("no pad " + caption.toStdString());
}

const MenuItem &submenuOf(const MenuPad &pad, const QString &caption)
{
    for (const MenuItem &m : pad.items)
        if (m.kind == MenuItem::Kind::Submenu && m.caption == caption)
            return m;
    throw std::runtime_error("no sub-menu " + caption.toStdString());
}

// Every entry of a bar with its place, so a caption can be looked for anywhere.
void collect(const std::vector<MenuItem> &items, const QString &path, QStringList &out)
{
    for (const MenuItem &m : items) {
        if (m.kind == MenuItem::Kind::Submenu)
            collect(m.items, path + " > " + m.caption, out);
        else if (m.kind == MenuItem::Kind::Entry)
            out << path + " > " + m.caption;
    }
}
QStringList everyEntry(const std::vector<MenuPad> &bar)
{
    QStringList out;
    for (const MenuPad &p : bar)
        collect(p.items, p.caption, out);
    return out;
}

TEST(MainMenus, PadsKeysAndStatusMessagesOfBothBars)
{
    struct Pad {
        const char *caption;
        const char *key; // "ALT+x" or the key text
        const char *status;
    };
    const std::vector<Pad> single = {
        {"File", "CTRL+F", "Opens the File Menu"}, {"Edit", "ALT+E", "Opens the Edit Menu"},
        {"Reports", "ALT+R", "Opens the Reports Menu"}, {"Appraisals", "ALT+A", "Opens the Appraisal Menu"},
        {"Quick Appraisal", "ALT+Q", ""}, {"Setup", "ALT+S", "Opens the Setup Menu"}, {"Research", "", ""},
        {"Web Browser", "ALT+W", ""}, {"Utilities", "ALT+U", ""}, {"Help", "ALT+H", "Opens the Help Menu"},
    };
    const std::vector<Pad> multi = {
        {"File", "CTRL+F", "Opens the File Menu"}, {"Edit", "ALT+E", "Opens the Edit Menu"},
        {"Reports", "ALT+R", "Opens the Reports Menu"}, {"Appraisals", "ALT+A", ""},
        {"Create Quick Appraisal", "ALT+C", ""}, {"Setup", "ALT+S", "Opens the Setup Menu"}, {"Research", "", ""},
        {"Web Browser", "ALT+W", ""}, {"Administration", "", ""}, {"Utilities", "ALT+U", ""},
        {"Help", "ALT+H", "Opens the Help Menu"},
    };
    for (const auto &[bar, expected] : {std::pair{&shell::mainmenu(), &single}, std::pair{&shell::mainmenumulti(), &multi}}) {
        ASSERT_EQ(bar->size(), expected->size());
        for (size_t i = 0; i < expected->size(); ++i) {
            const MenuPad &p = (*bar)[i];
            const Pad &e = (*expected)[i];
            EXPECT_EQ(p.caption, e.caption);
            const QString key = p.accessLetter.isNull() ? p.keyText : "ALT+" + QString(p.accessLetter).toUpper();
            EXPECT_EQ(key, e.key) << e.caption;
            EXPECT_EQ(p.statusMessage, e.status) << e.caption;
        }
    }
}

TEST(MainMenus, TheMultiUserBarDiffersWhereTheTextSaysItDoes)
{
    const QStringList single = everyEntry(shell::mainmenu());
    const QStringList multi = everyEntry(shell::mainmenumulti());
    struct Case {
        const char *guards;
        QString entry;
        bool inSingle;
        bool inMulti;
    } cases[] = {
        {"no list of all customers in multi-user mode", "File > View All Customers/Appraisals", true, false},
        {"creating is under Appraisals only in multi-user mode", "File > Create New Appraisal", true, false},
        {"deleting is under Administration only in multi-user mode", "Appraisals > Delete Existing Appraisal", true,
         false},
        {"", "Administration > Delete Existing Appraisal", false, true},
        {"no quick restore into another appraisal in multi-user mode",
         "Utilities > Backup / Restore Appraisal > Restore Quick Backup - Other Appraisal", true, false},
        {"no undo of automatic renumbering in multi-user mode",
         "Utilities > Data Maintenance > Undo Automatic Renumbering", true, false},
        {"import and export sit in the data maintenance sub-menu in multi-user mode",
         "Utilities > Data Maintenance/Import-Export Data > Import Objects into Current Appraisal", false, true},
        {"the appraiser information moves to Administration", "Setup > Setup Veririzev Information", true, false},
        {"", "Administration > Setup Company Information", false, true},
        {"the system's own slip stays", "Utilities > Data Maintenance > Repair Current Appriasal", true, false},
        {"", "Administration > Download Lastest Reports", false, true},
        {"", "Utilities > Download Lastest Report Layouts", true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(single.contains(c.entry), c.inSingle) << c.entry.toStdString() << " " << c.guards;
        EXPECT_EQ(multi.contains(c.entry), c.inMulti) << c.entry.toStdString() << " " << c.guards;
    }
    EXPECT_EQ(submenuOf(padOf(shell::mainmenu(), "Utilities"), "Data Maintenance").items.size(), 18u);
    EXPECT_EQ(submenuOf(padOf(shell::mainmenumulti(), "Utilities"), "Data Maintenance/Import-Export Data").items.size(),
              19u);
    EXPECT_EQ(padOf(shell::mainmenu(), "Utilities").items.size(), 16u);
    EXPECT_EQ(padOf(shell::mainmenumulti(), "Utilities").items.size(), 14u);
}

TEST(MainMenus, EditEntriesCarryTheirKeysAndAccessLetters)
{
    for (const auto *bar : {&shell::mainmenu(), &shell::mainmenumulti()}) {
        QStringList shown;
        for (const MenuItem &m : padOf(*bar, "Edit").items)
            if (m.kind == MenuItem::Kind::Entry)
                shown << shell::markedCaption(m.caption, m.accessLetter) + " " + m.keyText;
        EXPECT_EQ(shown, (QStringList{"&Undo CTRL+Z", "&Redo CTRL+R", "Cu&t CTRL+X", "&Copy CTRL+C", "&Paste CTRL+V",
                                      "&Select All CTRL+A"}));
    }
}

TEST(MainMenus, MarkedCaptionsUnderlineTheAccessLetterAndKeepAmpersands)
{
    struct Case {
        QString caption;
        QChar letter;
        QString marked;
    } cases[] = {
        {"Cut", 't', "Cu&t"},
        {"Expense Entry", 'p', "Ex&pense Entry"},   // the first lower-case p, not the E
        {"Open Appraisal Screen", 'O', "&Open Appraisal Screen"},
        {"Prospects", QChar(), "Prospects"},
        {"Backup & Restore", 'R', "Backup && &Restore"}, // a literal & is not an access key
        {"Help", 'x', "Help"},                            // a letter not in the caption marks nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(shell::markedCaption(c.caption, c.letter), c.marked) << c.caption.toStdString();
}

TEST(MainMenus, AdministratorPadsFollowUserAdmin)
{
    const MenuPad &admin = padOf(shell::mainmenumulti(), "Administration");
    const MenuPad &utilities = padOf(shell::mainmenumulti(), "Utilities");
    const MenuPad &appraisals = padOf(shell::mainmenumulti(), "Appraisals");
    struct Case {
        const char *guards;
        QVariant useradmin; // invalid: never set
        bool gated;
    } cases[] = {
        {"before any login the gated pads are unavailable", QVariant(), false},
        {"an appraiser without rights", false, false},
        {"an administrator", true, true},
    };
    for (const Case &c : cases) {
        store::Session session;
        if (c.useradmin.isValid())
            session.setVar("_useradmin", c.useradmin);
        EXPECT_EQ(shell::padAvailable(admin, session), c.gated) << c.guards;
        EXPECT_EQ(shell::padAvailable(utilities, session), c.gated) << c.guards;
        EXPECT_TRUE(shell::padAvailable(appraisals, session)) << c.guards << ": opening and creating stay open";
    }
    for (const MenuPad &p : shell::mainmenu())
        EXPECT_FALSE(p.adminOnly) << "the single-user bar has no gated pad: " << p.caption.toStdString();
}

TEST(MainMenus, AnEntryIsAvailableExactlyWhenItsToolIsRegistered)
{
    common::clearTools();
    const MenuItem &time = padOf(shell::mainmenu(), "File").items.at(7);
    ASSERT_EQ(time.caption, "Time Entry");
    EXPECT_FALSE(shell::itemAvailable(time));
    common::registerTool("time", [] {});
    EXPECT_TRUE(shell::itemAvailable(time));
    EXPECT_TRUE(shell::itemAvailable(padOf(shell::mainmenu(), "Edit").items.at(0))) << "edit commands need no tool";
    common::clearTools();
}

TEST(Toolbar, EightButtonsInOrder)
{
    QStringList captions;
    for (const auto &b : shell::toolbarButtons())
        captions << shell::markedCaption(b.caption, b.accessLetter);
    EXPECT_EQ(captions, (QStringList{"&Open Appraisal Screen", "Create new &Appraisal", "Open &Existing Appraisal",
                                     "&Time Entry", "Ex&pense Entry", "&Close Tavrell",
                                     "&View all Clients and Appraisals", "Prospects"}));
    EXPECT_EQ(shell::toolbarButtons().at(3).toolTip, "Click here to enter time ") << "the trailing blank is the system's";
}

TEST(Toolbar, ButtonsLeaveThePadsTheirAccessLetters)
{
    struct Case {
        bool multi;
        QStringList captions;
        const char *guards;
    } cases[] = {
        {false,
         {"&Open Appraisal Screen", "Create new Appraisal", "Open Existing Appraisal", "&Time Entry", "Ex&pense Entry",
          "&Close Tavrell", "&View all Clients and Appraisals", "Prospects"},
         "ALT+A and ALT+E open \"Appraisals\" and \"Edit\""},
        {true,
         {"&Open Appraisal Screen", "Create new Appraisal", "Open Existing Appraisal", "&Time Entry", "Ex&pense Entry",
          "Close Tavrell", "&View all Clients and Appraisals", "Prospects"},
         "and in the multi-user bar ALT+C opens \"Create Quick Appraisal\""},
    };
    for (const Case &c : cases) {
        QStringList captions;
        for (const auto &b : shell::toolbarButtons())
            captions << shell::markedCaption(b.caption, shell::toolbarAccessLetter(b, shell::menuFor(c.multi)));
        EXPECT_EQ(captions, c.captions) << c.guards;
    }
}

TEST(Geometry, SavedPlacementComesBackWithTheClamps)
{
    using shell::WindowState;
    struct Case {
        const char *guards;
        shell::WindowPlacement stored;
        bool multi;
        shell::WindowPlacement restored;
    } cases[] = {
        {"a usable window comes back as it was", {WindowState::Normal, 10, 20, 1100, 700}, false,
         {WindowState::Normal, 10, 20, 1100, 700}},
        {"width 1020 becomes 1022", {WindowState::Normal, 0, 0, 1020, 700}, false, {WindowState::Normal, 0, 0, 1022, 700}},
        {"width 1021 stays", {WindowState::Normal, 0, 0, 1021, 700}, false, {WindowState::Normal, 0, 0, 1021, 700}},
        {"height 649 becomes 651", {WindowState::Normal, 0, 0, 1100, 649}, false,
         {WindowState::Normal, 0, 0, 1100, 651}},
        {"height 650 stays", {WindowState::Normal, 0, 0, 1100, 650}, false, {WindowState::Normal, 0, 0, 1100, 650}},
        {"a minimised window's negative position becomes 1 and it opens normal",
         {WindowState::Minimised, -32000, -32000, 160, 28}, false, {WindowState::Normal, 1, 1, 1022, 651}},
        {"never stored (all zero) gives the smallest usable window", {}, false, {WindowState::Normal, 0, 0, 1022, 651}},
        {"a maximised window comes back maximised, with a usable size to restore to",
         {WindowState::Maximised, 5, 5, 800, 600}, false, {WindowState::Maximised, 5, 5, 1022, 651}},
        {"multi-user mode is always maximised", {WindowState::Normal, 5, 5, 1100, 700}, true,
         {WindowState::Maximised, 5, 5, 1100, 700}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shell::restoredPlacement(c.stored, c.multi), c.restored) << c.guards;
}

TEST(Geometry, APlacementOffTheScreensComesBackOnThePrimaryOne)
{
    using shell::WindowState;
    const QRect laptop(0, 0, 1366, 728); // 1366x768 less a task bar
    const QRect second(1366, 0, 1920, 1040);
    struct Case {
        const char *guards;
        shell::WindowPlacement stored;
        QList<QRect> screens;
        shell::WindowPlacement placed;
    } cases[] = {
        {"a window on the screen stays where it was", {WindowState::Normal, 10, 20, 1100, 700}, {laptop},
         {WindowState::Normal, 10, 20, 1100, 700}},
        {"below the screen: centred on it", {WindowState::Normal, 833, 1620, 1022, 651}, {laptop},
         {WindowState::Normal, 172, 38, 1022, 651}},
        {"the title strip cut by the screen's foot", {WindowState::Normal, 10, 710, 1022, 651}, {laptop},
         {WindowState::Normal, 172, 38, 1022, 651}},
        {"only a sliver of the strip on the screen", {WindowState::Normal, 1300, 10, 1022, 651}, {laptop},
         {WindowState::Normal, 172, 38, 1022, 651}},
        {"on a second screen that is there: kept", {WindowState::Normal, 1500, 100, 1022, 651}, {laptop, second},
         {WindowState::Normal, 1500, 100, 1022, 651}},
        {"on a second screen unplugged since", {WindowState::Normal, 1500, 100, 1022, 651}, {laptop},
         {WindowState::Normal, 172, 38, 1022, 651}},
        {"larger than the screen: its top-left corner on it", {WindowState::Normal, -900, 5000, 1600, 900}, {laptop},
         {WindowState::Normal, 0, 0, 1600, 900}},
        {"a maximised window's normal place too", {WindowState::Maximised, 833, 1620, 1022, 651}, {laptop},
         {WindowState::Maximised, 172, 38, 1022, 651}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shell::onAvailableScreen(c.stored, c.screens, laptop), c.placed) << c.guards;
}

} // namespace
