// What an appraiser meets in a first day's use, through the real main window
// with the keys and clicks a user makes.

#include "program.h"

#include "binding/forms/picturebox.h"
#include "images/pictures.h"
#include "platform/dbf/table.h"
#include "platform/report/listener.h"
#include "reports/forms/startpage.h"
#include "store/session.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace programtest {
namespace {

class FirstDay : public Program {
protected:
    QWidget *objectsPage()
    {
        workspace()->findChild<QTabWidget *>("Pageframe1")->setCurrentIndex(3);
        return workspace()->findChild<QWidget *>("Object");
    }
    // The objects page's command bar, not the fast entry tab's bar of the same names.
    QPushButton *barButton(const char *name)
    {
        QWidget *bar = objectsPage()->findChild<QWidget *>("Commandgroup1", Qt::FindDirectChildrenOnly);
        return bar ? bar->findChild<QPushButton *>(name) : nullptr;
    }
    QWidget *infoTab()
    {
        auto *inner = objectsPage()->findChild<QTabWidget *>("pgfObject");
        inner->setCurrentIndex(0);
        return inner->widget(0);
    }
    QWidget *fastEntryTab()
    {
        auto *inner = objectsPage()->findChild<QTabWidget *>("pgfObject");
        for (int i = 0; i < inner->count(); ++i)
            if (inner->widget(i)->findChild<QWidget *>("cmdGroupFastEntry")) {
                inner->setCurrentIndex(i);
                return inner->widget(i);
            }
        return nullptr;
    }
    static void click(QPushButton *b)
    {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString() << ": " << b->toolTip().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    platform::dbf::Table &objects() { return home.session.area("object").table(); }
    // Shows the page of the workspace that holds `w`.
    void showPageOf(QWidget *w)
    {
        auto *pages = workspace()->findChild<QTabWidget *>("Pageframe1");
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(w))
                pages->setCurrentIndex(i);
    }
    // Back in the main window, on the next object: `text` typed over its Type
    // box, as the user clicks into it and types; the box, or null.
    QPlainTextEdit *typeOverNextType(const QString &text)
    {
        QApplication::setActiveWindow(&window());
        click(barButton("cmdNext"));
        auto *type = infoTab()->findChild<QPlainTextEdit *>("Xedtautotext1");
        if (!type)
            return nullptr;
        QTest::mouseClick(type->viewport(), Qt::LeftButton);
        QTest::keyClick(type, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(type, text);
        return type;
    }
    // Writes `values` into every object row of the sample before the program starts.
    void everySampleObject(const std::vector<std::pair<std::string, platform::dbf::Value>> &values)
    {
        auto t = platform::dbf::Table::open(home.data("sample/object.dbf"), platform::dbf::OpenMode::Exclusive);
        for (uint32_t r = 1; r <= t->recordCount(); ++r)
            for (const auto &[field, value] : values)
                t->setValue(r, field, value);
    }
};

// Answers the spell-check dialog each time it shows, as the user does: the
// dictionary's suggestion `wanted` where it is offered, Ignore All elsewhere.
class SpellAnswers {
public:
    explicit SpellAnswers(const QString &wanted)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, wanted] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() != "frmSpell" || !w->isVisible())
                    continue;
                auto *suggestions = w->findChild<QListWidget *>("lstSuggestions");
                const QList<QListWidgetItem *> found = suggestions->findItems(wanted, Qt::MatchExactly);
                const bool change = !found.isEmpty();
                if (change)
                    suggestions->setCurrentItem(found.first());
                changes_ += change ? 1 : 0;
                QTest::mouseClick(w->findChild<QPushButton *>(change ? "cmdChange" : "cmdIgnoreAll"), Qt::LeftButton);
                return;
            }
        });
        timer_.start(10);
    }
    int changes() const { return changes_; }

private:
    QTimer timer_;
    int changes_ = 0;
};

TEST_F(FirstDay, ANewObjectHasOneItemWhicheverWayItIsAdded)
{
    home.firstRun();
    start();
    struct Way {
        const char *name;
        std::function<void()> add;
    } ways[] = {
        {"the objects page's New",
         [&] {
             click(barButton("cmdNew"));
             QTest::keyClicks(QApplication::focusWidget(), "Lamp");
             click(barButton("cmdSave"));
         }},
        {"the fast entry grid's Add New",
         [&] {
             QWidget *tab = fastEntryTab();
             ASSERT_NE(tab, nullptr);
             click(tab->findChild<QPushButton *>("cmdNew"));
             QTest::keyClicks(QApplication::focusWidget(), "Lamp");
             click(tab->findChild<QPushButton *>("cmdSave"));
         }},
    };
    for (const Way &way : ways) {
        const uint32_t before = objects().recordCount();
        way.add();
        ASSERT_EQ(objects().recordCount(), before + 1) << way.name;
        EXPECT_EQ(objects().value(before + 1, "quantity").toInt(), 1) << way.name;
    }
}

TEST_F(FirstDay, EveryDisabledButtonOfTheObjectsBarSaysWhy)
{
    home.firstRun();
    start();
    QWidget *bar = objectsPage()->findChild<QWidget *>("Commandgroup1", Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    auto *inner = objectsPage()->findChild<QTabWidget *>("pgfObject");
    auto checkBar = [&](const char *moment) {
        int off = 0;
        for (QPushButton *b : bar->findChildren<QPushButton *>()) {
            if (b->isEnabled() || !b->isVisible())
                continue;
            ++off;
            // Its own tip, then why; the E-mail button's start-up tip is the reason itself.
            EXPECT_TRUE(b->toolTip().contains('\n') || b->toolTip().contains("disabled because"))
                << moment << ": " << b->objectName().toStdString() << " is off and says only \""
                << b->toolTip().toStdString() << '"';
        }
        return off;
    };
    checkBar("browsing the sample");
    click(barButton("cmdNew"));
    EXPECT_GT(checkBar("adding an object"), 5);
    EXPECT_TRUE(barButton("cmdBrowse")->toolTip().contains("press Save first"));
    click(barButton("cmdSave"));
    for (int i = 0; i < inner->count(); ++i)
        if (inner->tabText(i).contains("Comparables")) {
            inner->setCurrentIndex(i);
            EXPECT_GT(checkBar("the comparables tab shown"), 5);
            EXPECT_TRUE(barButton("cmdCopyObject")->toolTip().contains("Comparables, Set Details or Attachments"));
        }
    inner->setCurrentIndex(0);
    checkBar("back on the information tab");
}

TEST_F(FirstDay, RotatingAPhotographKeepsItsQuality)
{
    home.firstRun();
    start();
    QImage photo(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7) ^ y, (y * 5) ^ x, (x * y) & 0xFF));
    const QString path = home.data("sample/camera.jpg");
    ASSERT_TRUE(photo.save(path, "JPEG", 96));
    QWidget *page = objectsPage();
    home.session.area("object").replace("image1", path);
    click(page->findChild<QPushButton *>("cmdRotate"));
    EXPECT_EQ(QImageReader(path).size(), QSize(300, 400));
    EXPECT_EQ(workspace::objects::jpegQuality(path), 96) << "never below the camera's quality";
}

TEST_F(FirstDay, ASpellCheckCorrectionShowsAsSoonAsTheDialogCloses)
{
    home.firstRun();
    start();
    struct Check {
        const char *name;
        std::function<void(QPlainTextEdit *type)> run;
        bool stamps; // the whole-object check stamps "Last Spell Check"
    } checks[] = {
        {"F7 in the Type box", [](QPlainTextEdit *type) { QTest::keyClick(type, Qt::Key_F7); }, false},
        {"the objects bar's spell button", [&](QPlainTextEdit *) { click(barButton("cmdSpell")); }, true},
    };
    for (const Check &check : checks) {
        // Back from the last check's dialogs, the main window is the user's again.
        QPlainTextEdit *type = typeOverNextType("autum");
        ASSERT_NE(type, nullptr);
        SpellAnswers answers("autumn");
        check.run(type);
        EXPECT_EQ(answers.changes(), 1) << check.name;
        const uint32_t row = home.session.area("object").recno();
        EXPECT_EQ(objects().value(row, "type").toString().trimmed(), "autumn") << check.name << ": stored";
        EXPECT_EQ(type->toPlainText(), "autumn") << check.name << ": shown";
        auto *stamp = objectsPage()->findChild<QLineEdit *>("txtLastSpell");
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->text().trimmed().isEmpty(), !check.stamps) << check.name << ": \"" << stamp->text().toStdString()
                                                                     << '"';
        if (barButton("cmdSave")->isEnabled())
            click(barButton("cmdSave"));
        EXPECT_EQ(objects().value(row, "type").toString().trimmed(), "autumn") << check.name << ": kept by Save";
    }
}

TEST_F(FirstDay, EscapeCancelsTheSpellCheckDialog)
{
    home.firstRun();
    start();
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "the objects bar's spell button" : "F7 in the Type box");
        QPlainTextEdit *type = typeOverNextType("autum");
        ASSERT_NE(type, nullptr);
        // Escape goes to whatever has the focus in the dialog, as a key the
        // user presses; Cancel is clicked only when Escape has not closed it.
        int shown = 0, escapes = 0;
        bool cancelled = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() != "frmSpell" || !w->isVisible())
                    continue;
                if (escapes == 0)
                    ++shown;
                if (escapes++ < 5) {
                    QWidget *focus = QApplication::focusWidget();
                    QTest::keyClick(focus && focus->window() == w ? focus : w, Qt::Key_Escape);
                } else {
                    cancelled = true;
                    QTest::mouseClick(w->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
                }
                return;
            }
            escapes = 0;
        });
        timer.start(10);
        if (whole)
            click(barButton("cmdSpell"));
        else
            QTest::keyClick(type, Qt::Key_F7);
        timer.stop();
        EXPECT_EQ(shown, 1) << "one question, and Escape ends the check";
        EXPECT_FALSE(cancelled) << "Escape closed the dialog";
        EXPECT_EQ(type->toPlainText(), "autum") << "nothing changed";
        if (barButton("cmdSave")->isEnabled())
            click(barButton("cmdSave"));
    }
}

TEST_F(FirstDay, ThePicturePreviewKeepsThePicturesProportions)
{
    home.firstRun();
    // An upright picture, as the rotate button leaves a landscape photograph.
    QImage upright(300, 400, QImage::Format_RGB32);
    upright.fill(Qt::red);
    const QString file = home.path("upright.jpg");
    ASSERT_TRUE(upright.save(file, "JPG", 95));
    everySampleObject({{"image1", file}});
    start();
    auto *box = infoTab()->findChild<images::forms::PictureBox *>("Image1");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(waitFor([&] { return box->isVisible() && box->hasPicture(); }));
    const QImage shown = box->grab().toImage();
    int columns = 0;
    for (int x = 0; x < shown.width(); ++x)
        columns += QColor(shown.pixel(x, shown.height() / 2)).red() > 200 &&
                           QColor(shown.pixel(x, shown.height() / 2)).green() < 60
                       ? 1
                       : 0;
    const double drawnHeight = box->height() - 2;
    EXPECT_NEAR(columns, drawnHeight * 300 / 400, 3) << "the picture's width on a box " << box->width() << " wide";
}

TEST_F(FirstDay, AQuickBackupReopensTheAppraisalAsItWas)
{
    home.firstRun();
    start();
    auto *pages = workspace()->findChild<QTabWidget *>("Pageframe1");
    objectsPage();
    click(barButton("cmdNext"));
    const int64_t object = home.session.area("object").value("id").toInt();
    auto *inner = objectsPage()->findChild<QTabWidget *>("pgfObject");
    inner->setCurrentIndex(1);
    home.messages.answer(common::Answer::Yes);
    entry({"Utilities", "Backup / Restore Appraisal", "Quick Backup-Current Appraisal"})->trigger();
    ASSERT_TRUE(waitFor([&] { return workspace() != nullptr; })) << shown().join(" | ").toStdString();
    EXPECT_TRUE(shown().contains("Quick backup complete...Click OK to continue")) << shown().join(" | ").toStdString();
    EXPECT_TRUE(QDir(home.data("sample/backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 1);
    auto *toolbar = window().findChild<QToolBar *>("frmToolbar");
    EXPECT_TRUE(toolbar && toolbar->isVisible()) << "the toolbar is back";
    pages = workspace()->findChild<QTabWidget *>("Pageframe1");
    EXPECT_EQ(pages->currentIndex(), 3) << "on the objects page";
    EXPECT_EQ(workspace()->findChild<QTabWidget *>("pgfObject")->currentIndex(), 1) << "on the same tab";
    EXPECT_EQ(home.session.area("object").value("id").toInt(), object) << "on the same object";
}

TEST_F(FirstDay, AClickInAMaskedPhoneBoxTypesFromItsFirstEmptyPlace)
{
    home.firstRun();
    {
        auto client = platform::dbf::Table::open(home.data("sample/customer.dbf"), platform::dbf::OpenMode::Exclusive);
        client->setValue(1, "phone1", QString());
    }
    start();
    auto *phone = workspace()->findChild<QLineEdit *>("PHONE11");
    ASSERT_NE(phone, nullptr);
    showPageOf(phone);
    ASSERT_TRUE(waitFor([&] { return phone->isVisible(); }));
    struct Case {
        const char *what;
        const char *typed;
        const char *shown;
    } cases[] = {
        {"an empty box", "555", "(555)    -    "},
        {"the area code typed", "1234567", "(555) 123-4567"},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(phone, Qt::LeftButton, {}, QPoint(phone->width() - 4, phone->height() / 2));
        QTest::keyClicks(phone, c.typed);
        EXPECT_EQ(phone->displayText(), c.shown) << c.what;
        QTest::keyClick(phone, Qt::Key_Tab);
    }
    EXPECT_EQ(home.session.area("customer").value("phone1").toString().trimmed(), "(555) 123-4567");
}

struct Paper {
    QLocale locale;
    QPageSize::PageSizeId paper;
};
void PrintTo(const Paper &p, std::ostream *os)
{
    *os << p.locale.name().toStdString() << " on " << QPageSize(p.paper).name().toStdString();
}

class PreviewPaper : public FirstDay, public ::testing::WithParamInterface<Paper> {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        reports::forms::setReportOutput(previous_);
        FirstDay::TearDown();
    }
    reports::ReportOutput previous_;
};

TEST_P(PreviewPaper, PrintsOnThePrintersPaperElseTheLocales)
{
    QLocale::setDefault(GetParam().locale);
    home.firstRun();
    start();
    reports::ReportOutput preview;
    preview.mode = platform::report::Listener::Mode::Preview;
    previous_ = reports::forms::setReportOutput(preview);
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    const QPageSize::PageSizeId expected = printer.isNull() ? GetParam().paper : printer.defaultPageSize().id();

    std::optional<QPageSize::PageSizeId> offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            offered = dialog->printer()->pageLayout().pageSize().id();
            dialog->reject();
        } else if (modal && modal->objectName() == "frmReportPreview") {
            // Pressed from the event loop, not from inside this timer, which
            // does not run again while the print dialog waits.
            QPushButton *press = modal->findChild<QPushButton *>(offered ? "cmdClose" : "cmdPrint");
            QTimer::singleShot(0, press, [press] { QTest::mouseClick(press, Qt::LeftButton); });
        }
    });
    answer.start(20);
    click(barButton("cmdPrint"));
    ASSERT_TRUE(offered.has_value()) << "the preview's Print opens the print dialog";
    EXPECT_EQ(QPageSize(*offered).name().toStdString(), QPageSize(expected).name().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Locales, PreviewPaper,
                         ::testing::Values(Paper{QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
                                           Paper{QLocale(QLocale::French, QLocale::Canada), QPageSize::Letter},
                                           Paper{QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
                                           Paper{QLocale(QLocale::German, QLocale::Germany), QPageSize::A4}));

} // namespace
} // namespace programtest
