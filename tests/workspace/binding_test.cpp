#include "formhelpers.h"
#include "workspacehome.h"

#include "binding/fields.h"
#include "shell/errorhandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace workspace::binding;
using platform::dbf::Decimal;
using wstest::activate;
using wstest::type;
using wstest::WorkspaceHome;

namespace {

// A window with two tabs and whatever controls a test puts on them.
struct Form {
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&tabs);
        for (QWidget *page : {&first, &second}) {
            new QVBoxLayout(page);
            tabs.addTab(page, QString());
        }
        spare = add<QLineEdit>(&first);
    }
    template <typename T>
    T *add(QWidget *page)
    {
        auto *w = new T(page);
        page->layout()->addWidget(w);
        return w;
    }
    QWidget window;
    QTabWidget tabs;
    QWidget first, second;
    QLineEdit *spare; // somewhere for the focus to go
};

TEST(Binding, AnEditIsInTheTableFileOnceTheFieldIsLeft)
{
    WorkspaceHome home;
    Form form;
    auto *city = form.add<QLineEdit>(&form.first);
    bindText(home.rows(), city, "customer", "city");
    activate(&form.window);
    city->selectAll();
    type(city, "Bath", form.spare);
    EXPECT_EQ(home.stored("customer", "city").toString(), "Bath");
}

TEST(Binding, TheSameFieldOnTwoTabsShowsTheSameValue)
{
    WorkspaceHome home;
    Form form;
    auto *here = form.add<QLineEdit>(&form.first);
    auto *there = form.add<QLineEdit>(&form.second);
    bindText(home.rows(), here, "customer", "city");
    bindText(home.rows(), there, "customer", "city");
    activate(&form.window);
    here->clear();
    type(here, "Wells", form.spare);
    EXPECT_EQ(there->text(), "Wells");
    form.tabs.setCurrentIndex(1);
    there->setFocus();
    there->selectAll();
    QTest::keyClicks(there, "Frome");
    form.tabs.setCurrentIndex(0);
    form.spare->setFocus();
    EXPECT_EQ(here->text(), "Frome");
    EXPECT_EQ(home.stored("customer", "city").toString(), "Frome");
}

TEST(Binding, ControlsFollowTheCurrentRow)
{
    WorkspaceHome home;
    home.addObject(1, {{"maker", "Chippendale"}});
    home.addObject(2, {{"maker", "Sheraton"}});
    Form form;
    auto *maker = form.add<QPlainTextEdit>(&form.first);
    bindMemo(home.rows(), maker, "object", "maker");
    home.rows().goTop("object");
    EXPECT_EQ(maker->toPlainText(), "Chippendale");
    home.rows().skip("object");
    EXPECT_EQ(maker->toPlainText(), "Sheraton");
    home.rows().skip("object");
    EXPECT_EQ(maker->toPlainText(), "") << "past the last row the field reads blank";
}

TEST(Binding, EntryRulesShapeWhatIsStored)
{
    WorkspaceHome home;
    Form form;
    auto *state = form.add<QLineEdit>(&form.first);
    auto *phone = form.add<QLineEdit>(&form.first);
    auto *zip = form.add<QLineEdit>(&form.first);
    auto *comment = form.add<QLineEdit>(&form.first);
    bindText(home.rows(), state, "customer", "state", {.upper = true, .lettersOnly = true});
    bindText(home.rows(), phone, "customer", "phone1", {.inputMask = "(xxx) xxx-xxxx"});
    bindText(home.rows(), zip, "customer", "zip");
    bindText(home.rows(), comment, "customer", "comment", {.maxLength = 5});
    activate(&form.window);
    for (QLineEdit *e : {state, phone, zip, comment})
        e->clear();

    type(state, "t1x", form.spare);
    EXPECT_EQ(home.stored("customer", "state").toString(), "TX") << "letters only, in capitals";
    type(phone, "5125551234", form.spare);
    EXPECT_EQ(home.stored("customer", "phone1").toString(), "(512) 555-1234");
    EXPECT_EQ(home.stored("customer", "phone1").toString().size(), 14);
    type(zip, "123456789012", form.spare);
    EXPECT_EQ(home.stored("customer", "zip").toString(), "1234567890") << "the column's width from the schema";
    type(comment, "abcdefgh", form.spare);
    EXPECT_EQ(home.stored("customer", "comment").toString(), "abcde") << "a form may take fewer";

    phone->setFocus();
    phone->clear();
    form.spare->setFocus();
    EXPECT_EQ(home.stored("customer", "phone1").toString(), "") << "nothing typed stores nothing";
}

TEST(Binding, DatesAndAmountsAreTypedAsTheyAreShown)
{
    WorkspaceHome home;
    Form form;
    auto *date = form.add<QLineEdit>(&form.first);
    auto *rate = form.add<QLineEdit>(&form.first);
    bindDate(home.rows(), date, "customer", "datestart");
    bindMoney(home.rows(), rate, "customer", "rate");
    activate(&form.window);

    const QDate day(2024, 3, 9), april(2025, 4, 14);
    struct Case {
        QString typed;
        QDate stored;
        bool refused;
        const char *what;
    } cases[] = {
        {QLocale().toString(day, shortDateFormat()), day, false, "the desktop's own form, as the box shows it"},
        {"04/14/2025", april, false, "month/day/year, as the reports print it"},
        {"not a date", april, true, "words"},
        {"14/04/2025", april, true, "no fourteenth month"},
        {"4/14/2025", april, false, "without leading zeros"},
        {"", QDate(), false, "an emptied box empties the date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        home.messages.clear();
        date->clear();
        type(date, c.typed, form.spare);
        EXPECT_EQ(home.stored("customer", "datestart").toDate().toQDate(), c.stored);
        EXPECT_EQ(date->text(), c.stored.isValid() ? QLocale().toString(c.stored, shortDateFormat()) : QString())
            << "the box shows what is stored";
        const QStringList shown = testsupport::texts(home.messages);
        if (c.refused) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0], "\"" + c.typed + "\" is not a date. Type the date as month/day/year, for example 04/14/2025.");
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        }
    }
    EXPECT_TRUE(shortDateFormat().contains("yyyy"));

    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, "1234.5");
    form.spare->setFocus();
    Decimal expected;
    Decimal::parse("1234.5", expected);
    EXPECT_EQ(home.stored("customer", "rate").toDecimal(), expected.rescaled(4));
    EXPECT_EQ(rate->text(), "$1,234.50");
    struct Refused {
        const char *typed, *what;
    } refused[] = {
        {"1234567890", "more than nine digits"},
        {"0.00$3,800", "typed after the amount the box showed"},
        {"twelve", "words"},
        {"12.345", "a third decimal"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.what);
        home.messages.clear();
        rate->setFocus();
        rate->selectAll();
        QTest::keyClicks(rate, r.typed);
        form.spare->setFocus();
        EXPECT_EQ(home.stored("customer", "rate").toDecimal(), expected.rescaled(4)) << "the stored amount stays";
        EXPECT_EQ(rate->text(), "$1,234.50") << "and shows again";
        EXPECT_EQ(testsupport::texts(home.messages),
                  QStringList{"\"" + QString::fromLatin1(r.typed) + "\" is not an amount. Type dollars and cents of up "
                              "to nine digits before the point, for example 3,800.00."});
    }
}

TEST(Binding, TicksAndChoicesAreWrittenAtOnce)
{
    WorkspaceHome home;
    Form form;
    auto *draft = form.add<QCheckBox>(&form.first);
    auto *use = form.add<QComboBox>(&form.first);
    bindCheck(home.rows(), draft, "customer", "draftmode");
    bindChoice(home.rows(), use, "customer", "capp_use", {"First use", "Second use"});
    int after = 0;
    bindingOf(draft)->afterWrite = [&] { ++after; };
    activate(&form.window);
    const bool was = home.stored("customer", "draftmode").toBool();
    draft->click();
    EXPECT_EQ(home.stored("customer", "draftmode").toBool(), !was);
    EXPECT_EQ(after, 1) << "the form's handler runs after the write";
    use->setCurrentIndex(1);
    emit use->activated(1);
    EXPECT_EQ(home.stored("customer", "capp_use").toString(), "Second use");
}

// The error form, answered by the test: it keeps what it was shown and continues.
struct ErrorForm : shell::ErrorPresenter {
    ErrorForm() { previous = shell::setErrorPresenter(this); }
    ~ErrorForm() override { shell::setErrorPresenter(previous); }
    shell::ErrorChoice present(shell::ErrorReport &report) override
    {
        programs << report.failure().program;
        return shell::ErrorChoice::Continue;
    }
    QStringList programs;
    shell::ErrorPresenter *previous = nullptr;
};

TEST(Binding, AWriteTheTableRefusesGoesToTheErrorHandler)
{
    WorkspaceHome home;
    ErrorForm errors;
    Form form;
    auto *city = form.add<QLineEdit>(&form.first);
    city->setObjectName("CITY1");
    bindText(home.rows(), city, "customer", "city");
    activate(&form.window);
    const QString before = home.stored("customer", "city").toString();
    city->setFocus();
    city->setText(QString::fromUtf8("\u5317\u4eac")); // no Windows-1252 code for these
    form.spare->setFocus();
    EXPECT_EQ(home.stored("customer", "city").toString(), before) << "the row is not written";
    ASSERT_EQ(errors.programs.size(), 1) << "shown in the error form, and the form goes on";
    EXPECT_EQ(errors.programs.front(), "CITY1.LostFocus");
    auto log = platform::dbf::Table::open(home.data("sharedfiles/errorlog.dbf"), platform::dbf::OpenMode::ReadOnly);
    ASSERT_GE(log->recordCount(), 1u);
    EXPECT_TRUE(log->value(log->recordCount(), "program").toString().contains("CITY1.LostFocus"));
}

TEST(Binding, TheFocusedFieldShowsTheFocusColour)
{
    WorkspaceHome home;
    Form form;
    auto *city = form.add<QLineEdit>(&form.first);
    bindText(home.rows(), city, "customer", "city");
    activate(&form.window);
    city->setFocus();
    EXPECT_EQ(city->palette().color(QPalette::Base), QColor(208, 241, 249));
    form.spare->setFocus();
    EXPECT_EQ(city->palette().color(QPalette::Base), QColor(Qt::white));
    home.session.setVar("_bcget", QColor(1, 2, 3));
    city->setFocus();
    EXPECT_EQ(city->palette().color(QPalette::Base), QColor(1, 2, 3)) << "start-up's colour when it set one";
}

TEST(Binding, F4OpensTheEditWindowOnlyInItsBox)
{
    WorkspaceHome home;
    Form form;
    auto *notes = form.add<QPlainTextEdit>(&form.first);
    auto *city = form.add<QLineEdit>(&form.first);
    bindMemo(home.rows(), notes, "customer", "note", {true, true, "Notes"});
    bindText(home.rows(), city, "customer", "city");
    activate(&form.window);
    city->setFocus();
    QTest::keyClick(city, Qt::Key_F4);
    EXPECT_EQ(form.window.findChild<QWidget *>("editWindow"), nullptr) << "F4 is the notes box's key only";

    notes->setFocus();
    notes->clear();
    QTest::keyClicks(notes, "Typed in the box");
    QTest::keyClick(notes, Qt::Key_F4);
    auto *window = qobject_cast<QDialog *>(form.window.findChild<QWidget *>("editWindow"));
    ASSERT_NE(window, nullptr);
    auto *zoom = window->findChild<QPlainTextEdit *>("edtZoom");
    EXPECT_EQ(zoom->toPlainText(), "Typed in the box") << "the window starts from what the box shows";
    zoom->setPlainText("Edited in the window");
    window->accept();
    EXPECT_EQ(home.stored("customer", "note").toString(), "Edited in the window");
    EXPECT_EQ(notes->toPlainText(), "Edited in the window");
}

} // namespace
