// Every box of figures (numbers, amounts, dates) of the windows an appraiser
// opens from the main window, typed in as the appraiser does: a click in the
// box's left quarter or in its right quarter, or Tab, selects the figure it
// shows, so what is typed replaces it and is what the table keeps; a figure
// the box cannot be meant to hold is refused with a message and the stored
// one stays. The boxes are found by what they are bound to, so a box of
// figures a window gains later fails the walk until it has its line here.

#include "program.h"

#include "binding/fields.h"
#include "common/tools.h"
#include "platform/dbf/table.h"
#include "shell/errorhandler.h"
#include "shell/toolbar.h"
#include "store/firstrun.h"
#include "store/rows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <set>

namespace programtest {
namespace {

using platform::dbf::Value;

struct Typing {
    const char *typed;
    const char *stored; // as storedText() writes the field
};

struct Case {
    const char *window; // the window's object name, as the walks below open it
    const char *box;
    Typing left;         // typed after a click in the box's left quarter
    Typing right;        // then after a click in its right quarter
    // Typed after Shift+Tab back into the box, and not stored; none for a box
    // whose every key is a whole figure (one digit).
    const char *refused;
    // For a box bound to no field: the public variable it sets.
    // The check boxes the appraiser ticks first, for the box to take typing:
    // by the field they are bound to, or by name when they are bound to none.
    const char *ticked = nullptr;
    // For a box bound to no field: the field ("alias.field") or the public
    // variable it sets.
    const char *keptIn = nullptr;
};

// Where a figure would end up, whichever way a box handles its focus: typed
// ahead of the old figure (a right-aligned box's cursor after a click), after
// it, or in place of it. Each case's typings differ from the figure shown
// before, so only the last gives what the case expects.
const Case kCases[] = {
    // Time Entry, a new entry: hours and the rate are the extended amount.
    {"time", "txtDate", {"4/14/2025", "2025-04-14"}, {"12/31/2026", "2026-12-31"}, "14/31/2025"},
    {"time", "txtHours", {"2.5", "2.50"}, {"7.25", "7.25"}, "12345"},
    {"time", "txtRate", {"100", "100.00"}, {"85.5", "85.50"}, "10000"},
    // The date ranges of the time and the expense reports, while their dialogs are open.
    {"selecttimereport", "txtStart", {"4/1/2025", "2025-04-01"}, {"3/15/2025", "2025-03-15"}, "4/31/2025", nullptr, "bdate"},
    {"selecttimereport", "txtEnd", {"4/30/2025", "2025-04-30"}, {"5/31/2025", "2025-05-31"}, "5/32/2025", nullptr, "edate"},
    {"selectexpensereport", "txtStart", {"4/1/2025", "2025-04-01"}, {"3/15/2025", "2025-03-15"}, "April", nullptr, "b"},
    {"selectexpensereport", "txtEnd", {"4/30/2025", "2025-04-30"}, {"5/31/2025", "2025-05-31"}, "30/4/2025", nullptr, "e"},
    // Expense Entry, a new expense.
    {"expense", "txtAmount", {"12.5", "12.50"}, {"1,250", "1250.00"}, "12.345"},
    {"expense", "txtAdvamount", {"40", "40.00"}, {"7.5", "7.50"}, "4.005"},
    {"expense", "txtDatepurch", {"4/14/2025", "2025-04-14"}, {"5/1/2025", "2025-05-01"}, "2025-99-99"},
    {"expense", "txtDatesubmit", {"4/15/2025", "2025-04-15"}, {"6/2/2025", "2025-06-02"}, "June"},
    // Prospects, a new prospect: the rate is copied into an appraisal made from it.
    {"prospects_contacts", "txtRate", {"85", "85.00"}, {"120", "120.00"}, "85.5"},
    {"prospects_contacts", "txtFee", {"150", "150.00"}, {"2,500.00", "2500.00"}, "1234567890"},
    {"prospects_contacts", "txtDatestart", {"4/14/2025", "2025-04-14"}, {"5/20/2025", "2025-05-20"}, "13/1/2025"},
    // Quick Appraisal, a new one.
    {"quick", "txtIfee", {"150", "150.00"}, {"1,250", "1250.00"}, "1234567890"},
    {"quick", "txtDeffdate", {"4/14/2025", "2025-04-14"}, {"5/20/2025", "2025-05-20"}, "4/31/2025"},
    {"quick", "Text2", {"1500", "1500.00"}, {"25.5", "25.50"}, "25.555"},
    {"quick", "Text4", {"900", "900.00"}, {"1,000", "1000.00"}, "1234567890", "chkLuseval2"},
    // The workspace: the client and the appraisal, the object shown and its comparable.
    {"frmAppraisal", "txtRate", {"85", "85.00"}, {"95.5", "95.50"}, "1234567890"},
    {"frmAppraisal", "txtFee", {"150", "150.00"}, {"2,500", "2500.00"}, "12.345"},
    {"frmAppraisal", "Text1", {"4/14/2031", "2031-04-14"}, {"5/20/2031", "2031-05-20"}, "2/30/2031"},
    {"frmAppraisal", "Text2", {"4/15/2031", "2031-04-15"}, {"5/21/2031", "2031-05-21"}, "tomorrow"},
    {"frmAppraisal", "Text18", {"4/16/2031", "2031-04-16"}, {"5/22/2031", "2031-05-22"}, "0/0/0"},
    {"frmAppraisal", "Text3", {"4/17/2031", "2031-04-17"}, {"5/23/2031", "2031-05-23"}, "4/17"},
    {"frmAppraisal", "txtValue", {"1500", "1500.00"}, {"2,750.25", "2750.25"}, "1234567890"},
    {"frmAppraisal", "txtValEach", {"40", "40.00"}, {"12.5", "12.50"}, "1.005", "use_calc"},
    {"frmAppraisal", "txtValue1", {"1600", "1600.00"}, {"25.5", "25.50"}, "1234567890"},
    {"frmAppraisal", "txtValEach1", {"41", "41.00"}, {"13.5", "13.50"}, "1.005", "use_calc1"},
    {"frmAppraisal", "txtValue2", {"1700", "1700.00"}, {"26.5", "26.50"}, "1234567890", "use_val2"},
    {"frmAppraisal", "txtValEach2", {"42", "42.00"}, {"14.5", "14.50"}, "1.005", "calc_val2 use_calc2"},
    {"frmAppraisal", "txtValue3", {"1800", "1800.00"}, {"27.5", "27.50"}, "1234567890", "use_val3"},
    {"frmAppraisal", "txtValEach3", {"43", "43.00"}, {"15.5", "15.50"}, "1.005", "calc_val3 use_calc3"},
    {"frmAppraisal", "txtValue4", {"1900", "1900.00"}, {"28.5", "28.50"}, "1234567890", "use_val4"},
    {"frmAppraisal", "txtValEach4", {"44", "44.00"}, {"16.5", "16.50"}, "1.005", "calc_val4 use_calc4"},
    {"frmAppraisal", "txtQuantity", {"3", "3"}, {"12", "12"}, "12345"},
    {"frmAppraisal", "txtWeight", {"2.5", "2.50"}, {"14.25", "14.25"}, "2.505"},
    {"frmAppraisal", "txtAcqDate", {"4/14/2031", "2031-04-14"}, {"5/20/2031", "2031-05-20"}, "13/13/2031"},
    {"frmAppraisal", "txtCompOrder", {"2", "2"}, {"15", "15"}, "123456"},
    {"frmAppraisal", "txtCompDate", {"4/14/2031", "2031-04-14"}, {"5/20/2031", "2031-05-20"}, "4/14/20255"},
    {"frmAppraisal", "txtCompValue", {"900", "900.00"}, {"1,100", "1100.00"}, "1234567890"},
    // The order of the addendum's sections, one digit each.
    {"frmAppraisal", "txtbiblio_ord", {"9", "9"}, {"8", "8"}, nullptr, nullptr, "customer.biblio_ord"},
    {"frmAppraisal", "txtresour_ord", {"9", "9"}, {"8", "8"}, nullptr, nullptr, "customer.resour_ord"},
    {"frmAppraisal", "txtadd1_ord", {"9", "9"}, {"8", "8"}, nullptr, nullptr, "customer.add1_ord"},
    {"frmAppraisal", "txtadd2_ord", {"9", "9"}, {"8", "8"}, nullptr, nullptr, "customer.add2_ord"},
    {"frmAppraisal", "txtpriv_ord", {"9", "9"}, {"8", "8"}, nullptr, nullptr, "customer.priv_ord"},
    {"frmAppraisal", "txtlimit_ord", {"9", "9"}, {"8", "8"}, nullptr, nullptr, "customer.limit_ord"},
    {"frmAppraisal", "txtprofil_ord", {"9", "9"}, {"8", "8"}, nullptr, nullptr, "customer.profil_ord"},
    // The document library: when the document was last checked for spelling.
    {"document_library", "txtLastSpell", {"4/14/2025 02:30:00 PM", "2025-04-14 14:30:00"},
     {"5/20/2025", "2025-05-20 00:00:00"}, "4/14/2025 25:00:00 PM"},
    // The research database, its object shown: its fields and its history page.
    {"frmObjectResearch", "txtId", {"90001", "90001"}, {"90002", "90002"}, "1234567890"},
    {"frmObjectResearch", "txtQuantity", {"3", "3"}, {"12", "12"}, "12345"},
    {"frmObjectResearch", "txtvalue", {"1500", "1500.00"}, {"2,750.25", "2750.25"}, "1234567890"},
    {"frmObjectResearch", "txtval1", {"1600", "1600.00"}, {"25.5", "25.50"}, "1.005"},
    {"frmObjectResearch", "txtval2", {"1700", "1700.00"}, {"26.5", "26.50"}, "1234567890"},
    {"frmObjectResearch", "txtval3", {"1800", "1800.00"}, {"27.5", "27.50"}, "1.005"},
    {"frmObjectResearch", "txtval4", {"1900", "1900.00"}, {"28.5", "28.50"}, "1234567890"},
    {"frmObjectResearch", "txtWeight", {"2.5", "2.50"}, {"14.25", "14.25"}, "12345678"},
    {"frmObjectResearch", "txtAcqDate", {"4/14/2031", "2031-04-14"}, {"5/20/2031", "2031-05-20"}, "13/13/2031"},
    {"frmObjectResearch", "txtHistvalue", {"1400", "1400.00"}, {"3,750.25", "3750.25"}, "1.005"},
    {"frmObjectResearch", "txtHistval1", {"1300", "1300.00"}, {"35.5", "35.50"}, "1234567890"},
    {"frmObjectResearch", "txtHistval2", {"1200", "1200.00"}, {"36.5", "36.50"}, "1.005"},
    {"frmObjectResearch", "txtHistval3", {"1100", "1100.00"}, {"37.5", "37.50"}, "1234567890"},
    {"frmObjectResearch", "txtHistval4", {"1000", "1000.00"}, {"38.5", "38.50"}, "1.005"},
};

// The stored value as the table above writes it.
QString storedText(const Value &v)
{
    if (v.isDate())
        return v.toDate().toQDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.isDateTime())
        return v.toDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (v.isInt())
        return QString::number(v.toInt());
    if (v.isNumber()) {
        // Whole numbers as whole numbers; amounts (four decimals stored) to the cent.
        const platform::dbf::Decimal d = v.toDecimal();
        return QString::fromStdString(d.scale() == 0 ? d.toString(0) : d.rescaled(2).toString(2));
    }
    return v.toString();
}

QString dateVariableText(const QVariant &v)
{
    return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

bool isFigure(const Value &v)
{
    return v.isNumber() || v.isDate() || v.isDateTime();
}

// Shows the page of every tab widget, and the part of every scroll area, that `w` lies on.
void bringIntoView(QWidget *w)
{
    for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(p)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
            else
                stack->setCurrentWidget(child);
        }
    }
    QCoreApplication::processEvents();
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(p))
            scroll->ensureWidgetVisible(w);
    QCoreApplication::processEvents();
}

class FigureBoxes : public Program {
protected:
    // The boxes of figures of `root`: those that say so, and those bound to
    // a number or a date that can be typed in.
    std::vector<QLineEdit *> figureBoxes(QWidget *root)
    {
        std::vector<QLineEdit *> out;
        for (QLineEdit *box : root->findChildren<QLineEdit *>()) {
            const bool says = box->property(workspace::binding::kFigureProperty).isValid();
            workspace::binding::Binding *b = workspace::binding::bindingOf(box);
            const bool bound = b && !box->isReadOnly() && !b->alias().isEmpty() &&
                               store::rows(home.session).isOpen(b->alias()) &&
                               isFigure(store::rows(home.session).value(b->alias(), b->field()));
            if (says || bound)
                out.push_back(box);
        }
        return out;
    }

    // Every case of the window `name`, on the window as `prepare` leaves it.
    void typeInto(QWidget *window, const QString &name)
    {
        store::Rows &rows = store::rows(home.session);
        std::set<QString> listed;
        for (const Case &c : kCases)
            if (name == QLatin1String(c.window))
                listed.insert(QString::fromLatin1(c.box));
        std::map<QString, int> seen;
        for (QLineEdit *box : figureBoxes(window)) {
            const std::string where = name.toStdString() + " " + box->objectName().toStdString();
            ++seen[box->objectName()];
            EXPECT_TRUE(box->property(workspace::binding::kFigureProperty).isValid())
                << where << ": bound to a figure, yet a box of figures it is not";
            EXPECT_TRUE(listed.count(box->objectName())) << where << ": a box of figures the table lacks";
        }
        for (const auto &[box, n] : seen)
            EXPECT_EQ(n, 1) << name.toStdString() << " " << box.toStdString() << ": two boxes of one name";

        QApplication::setActiveWindow(window->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window())) << name.toStdString();
        for (const Case &c : kCases) {
            if (name != QLatin1String(c.window))
                continue;
            const std::string where = name.toStdString() + " " + c.box;
            // Other boxes of the window may share the name: a page's "Text1".
            QLineEdit *box = nullptr;
            for (QLineEdit *b : figureBoxes(window))
                if (b->objectName() == QLatin1String(c.box))
                    box = b;
            ASSERT_NE(box, nullptr) << where << ": no box of figures of that name";
            workspace::binding::Binding *b = workspace::binding::bindingOf(box);
            ASSERT_TRUE(b || c.keptIn) << where << ": bound to nothing, and the case names no place it keeps its figure";
            for (const QString &name : QString::fromLatin1(c.ticked).split(' ', Qt::SkipEmptyParts)) {
                QList<QCheckBox *> ticks;
                for (QCheckBox *t : window->findChildren<QCheckBox *>()) {
                    workspace::binding::Binding *tb = workspace::binding::bindingOf(t);
                    if (tb ? tb->field() == name.toStdString() : t->objectName() == name)
                        ticks << t;
                }
                ASSERT_EQ(ticks.size(), 1) << where << " " << name.toStdString();
                QCheckBox *tick = ticks.front();
                bringIntoView(tick);
                if (!tick->isChecked())
                    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
                ASSERT_TRUE(tick->isChecked()) << where << " " << name.toStdString();
            }
            bringIntoView(box);
            ASSERT_TRUE(box->isVisible() && box->isEnabled()) << where << " cannot be typed in";
            const QString keptIn = QString::fromLatin1(c.keptIn);
            auto stored = [&] {
                if (b)
                    return storedText(rows.value(b->alias(), b->field()));
                if (keptIn.contains('.'))
                    return storedText(rows.value(keptIn.section('.', 0, 0), keptIn.section('.', 1).toStdString()));
                return dateVariableText(home.session.var(keptIn));
            };
            home.messages.clear();
            // A click from another box in the left quarter; then, back by
            // Shift+Tab, a click in the right quarter, as the appraiser who
            // tabbed into a box still clicks on it before typing.
            if (box->hasFocus())
                QTest::keyClick(box, Qt::Key_Tab);
            for (const bool right : {false, true}) {
                const Typing &typing = right ? c.right : c.left;
                const double at = right ? 0.875 : 0.125;
                ASSERT_NE(stored(), QString::fromLatin1(typing.stored)) << where << ": the case types the figure shown";
                if (right) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                    ASSERT_EQ(QApplication::focusWidget(), box) << where << ": Shift+Tab came back";
                } else {
                    ASSERT_FALSE(box->hasFocus()) << where;
                }
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(int(box->width() * at), box->height() / 2));
                ASSERT_EQ(QApplication::focusWidget(), box) << where << ": the click gave the box the focus";
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typing.typed));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(stored(), QString::fromLatin1(typing.stored))
                    << where << ": typed \"" << typing.typed << "\" after a click at " << at << " of its width";
            }
            EXPECT_TRUE(home.messages.shown().empty()) << where << ": " << shown().join('|').toStdString();

            if (!c.refused)
                continue;
            // Back by Shift+Tab, a figure the box cannot hold.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), box) << where << ": Shift+Tab came back";
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.refused));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(stored(), QString::fromLatin1(c.right.stored)) << where << ": \"" << c.refused << "\" was stored";
            EXPECT_EQ(home.messages.shown().size(), 1u)
                << where << ": \"" << c.refused << "\" refused with one message: " << shown().join('|').toStdString();
            home.messages.clear();
        }
    }

    // Opens the window `name` by `open` (a menu entry or a button, as the
    // appraiser does), readies it with `prepare` and types into it.
    void walk(const QString &name, const std::function<void()> &open, const std::function<void(QWidget *)> &prepare)
    {
        bool seen = false;
        auto act = [&](QWidget *window) {
            if (seen)
                return;
            seen = true;
            QPointer<QWidget> w(window);
            (void)QTest::qWaitForWindowExposed(w);
            if (prepare)
                prepare(w);
            typeInto(w, name);
            if (w && w->isWindow() && w != &this->window())
                w->close();
        };
        shelltest::whenShown(name, act);
        open();
        if (!seen) {
            if (QWidget *w = shownWindow(name))
                act(w);
        }
        EXPECT_TRUE(seen) << name.toStdString() << " did not show";
        waitFor([] { return QApplication::activeModalWidget() == nullptr; });
        home.messages.clear();
    }

    void menu(const QStringList &path)
    {
        QAction *a = entry(path);
        ASSERT_NE(a, nullptr) << path.join(" > ").toStdString();
        a->trigger();
    }
};

void press(QWidget *window, const char *name)
{
    auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(FigureBoxes, TheWindowsOfThePractice)
{
    start();
    walk("time", [&] { menu({"File", "Time Entry"}); }, [](QWidget *w) { press(w, "cmdAdd"); });
    walk("expense", [&] { menu({"File", "Expense Entry"}); }, [](QWidget *w) { press(w, "cmdAdd"); });
    walk("selecttimereport", [&] { menu({"Reports", "Time Entry Report"}); }, {});
    walk("selectexpensereport", [&] { menu({"Reports", "Expense Report"}); }, {});
    walk("prospects_contacts",
         [&] { QTest::mouseClick(window().findChild<QAbstractButton *>("cmdProspects"), Qt::LeftButton); },
         [](QWidget *w) { press(w, "cmdAddNew"); });
}

TEST_F(FigureBoxes, TheQuickAppraisal)
{
    start();
    walk("quick", [&] { menu({"File", "Create Quick Appraisal"}); },
         [](QWidget *w) { press(w->findChild<QWidget *>("Commandgroup1"), "Command6"); });
}

TEST_F(FigureBoxes, TheWorkspace)
{
    home.firstRun();
    start();
    typeInto(workspace(), shell::kWorkspaceWindow);
}

TEST_F(FigureBoxes, TheLibrariesAndTheResearch)
{
    // An appraisal of one object, in the research database (the sample never is).
    home.firstRun();
    store::create(home.session, home.places, "Ann");
    {
        auto db = platform::dbf::Table::open(home.data("sharedfiles/database.dbf"), platform::dbf::OpenMode::Exclusive);
        db->append({{"database", "Ann"}, {"show", true}, {"include", true}});
        auto objects = platform::dbf::Table::open(home.data("Ann/object.dbf"), platform::dbf::OpenMode::Exclusive);
        objects->append({{"app_id", "Ann"}, {"id", 1}, {"descriptio", "A vase"}});
    }
    home.session.closeAll();
    start();
    walk("document_library", [&] { menu({"Setup", "Setup Document Library"}); },
         [](QWidget *w) { press(w, "cmdAddNew"); });
    home.messages.answer(common::Answer::Yes); // build the research database
    walk("frmObjectResearch", [&] { menu({"Research", "Open Object Research Database"}); }, {});
}

} // namespace
} // namespace programtest
