// The imports and the export as a user reaches them: the menu entries of
// the main window, the windows worked with the keys sent to whatever has
// the focus, the file and folder dialogs answered, and the tables and the
// workbook read back from the disk.

#include "exchangehome.h"
#include "mainwindowhome.h"

#include "common/tools.h"
#include "exchange/forms/importwindows.h"
#include "exchange/forms/setbackupwindows.h"
#include "libraries/forms/librarytools.h"
#include "platform/dbf/table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using exchangetest::write;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

QByteArray importLine(const std::map<int, QString> &given, char delimiter)
{
    QStringList fields;
    for (int c = 1; c <= 45; ++c)
        fields << (given.count(c) ? given.at(c) : QString());
    return fields.join(QChar(delimiter)).toUtf8() + "\r\n";
}

class ImportForms : public ::testing::Test, public formtest::MainWindowHome {
protected:
    void SetUp() override
    {
        exchange::forms::registerImportTools(home.session, home.places);
        exchange::forms::setFilePicker([this](const exchange::forms::FileQuestion &q) {
            asked << q.title + ": " + q.prompt;
            return files.isEmpty() ? QString() : files.takeFirst();
        });
        exchange::forms::setPickers(
            [this](const QString &caption, const QString &, const QString &) {
                asked << caption;
                return folders.isEmpty() ? QString() : folders.takeFirst();
            },
            {});
        exchange::forms::setSpreadsheetOpener([this](const QString &path) {
            opened << path;
            return spreadsheetProgram;
        });
        for (const char *s : {"calc_val", "calc_val1", "calc_val2", "calc_val3", "calc_val4"})
            home.session.area("preferences").replace(s, false);
        home.messages.clear();
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        exchange::forms::setFilePicker({});
        exchange::forms::setPickers({}, {});
        exchange::forms::setSpreadsheetOpener({});
    }
    QStringList files, folders, asked, opened;
    bool spreadsheetProgram = false;
    QStringList shown() const { return testsupport::texts(home.messages); }
    // The own numbers of the sample's live objects on disk.
    QStringList ownNumbers()
    {
        home.session.closeAll();
        QStringList out;
        {
            auto t = Table::open(home.data("sample/object.dbf"), OpenMode::ReadOnly);
            for (uint32_t r = 1; r <= t->recordCount(); ++r)
                if (!t->isDeleted(r))
                    out << t->value(r, "id_own").toString().trimmed();
        }
        reopen();
        return out;
    }
};

const QStringList kImportMenu = {"Utilities", "Import/Export Data"};

TEST_F(ImportForms, ATabFileIsPreviewedWithItsOddLinesAndImportedWithoutItsHeading)
{
    files << home.path("objects.txt");
    write(files.first(), importLine({{1, "Own ID"}, {12, "Description"}}, '\t')
                             + importLine({{1, "T-1"}, {12, "A clock"}, {22, "1,250.00"}}, '\t')
                             + "T-2\tshort\r\n");
    bool worked = false, previewed = false;
    formtest::whenShown("importobjects", [&](QWidget &w) {
        worked = true;
        EXPECT_EQ(w.windowTitle(), "Import Objects");
        EXPECT_FALSE(w.findChild<QPushButton *>("cmdPreview")->isEnabled());
        EXPECT_EQ(formtest::focused()->objectName(), "cmdSelect");
        formtest::key(Qt::Key_Space);
        EXPECT_EQ(w.findChild<QComboBox *>("cboDelimiter")->currentText(), "Tab") << "judged by its extension";
        EXPECT_EQ(w.findChild<QLineEdit *>("txtFile")->text(), QDir::toNativeSeparators(home.path("objects.txt")));
        for (int i = 0; i < 3; ++i)
            formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused()->objectName(), "cmdPreview");
        formtest::whenShown("importobjectspreview", [&](QWidget &p) {
            previewed = true;
            auto *grid = p.findChild<QTableView *>("grdImport");
            EXPECT_EQ(grid->model()->rowCount(), 3);
            EXPECT_EQ(grid->model()->headerData(21, Qt::Horizontal).toString(), "Value");
            EXPECT_EQ(grid->model()->index(1, 21).data().toString(), "$1,250.00");
            EXPECT_EQ(p.findChild<QLineEdit *>("txtRecords")->text(), "3");
            auto *flagged = p.findChild<QPlainTextEdit *>("txtFlagged");
            ASSERT_TRUE(flagged);
            EXPECT_TRUE(flagged->toPlainText().startsWith("Line 3: 2 of 45 fields"));
            EXPECT_EQ(formtest::focused(), grid);
            for (const char *next : {"txtFlagged", "txtRecords", "chkHeader"}) {
                formtest::key(Qt::Key_Tab);
                EXPECT_EQ(formtest::focused()->objectName(), next);
            }
            // The heading is no record once the box says so, and is one again when it is cleared.
            auto *records = p.findChild<QLineEdit *>("txtRecords");
            for (const char *count : {"2", "3", "2"}) {
                formtest::key(Qt::Key_Space);
                EXPECT_EQ(records->text(), count);
            }
            formtest::key(Qt::Key_Tab);
            EXPECT_EQ(formtest::focused()->objectName(), "cmdImport");
            formtest::key(Qt::Key_Space);
        });
        formtest::key(Qt::Key_Space);
    });
    home.messages.answer(common::Answer::Yes); // import the short line all the same
    choose(kImportMenu + QStringList{"Import Objects into Current Appraisal"});
    EXPECT_TRUE(worked && previewed);
    EXPECT_TRUE(shown().contains("One line of the file does not hold 45 fields, so some of its values may be in the "
                                 "wrong columns or left out.  It is listed in the preview.\n\nImport the file anyway?"));
    EXPECT_EQ(asked, QStringList{"Import Objects Entries: Locate the file to import"});
    EXPECT_TRUE(shown().contains("This looks like a tab delimited file so will automatically select the Tab Delimiter below"));
    EXPECT_TRUE(shown().contains("Import of objects is complete...."));
    const QStringList numbers = ownNumbers();
    EXPECT_TRUE(numbers.contains("T-1") && numbers.contains("T-2"));
    EXPECT_FALSE(numbers.contains("Own ID")) << "the heading left out";
    EXPECT_TRUE(workspaceShown());
    EXPECT_TRUE(failures.empty());
}

TEST_F(ImportForms, SpreadsheetFilesWithQuotedFieldsGiveOneObjectEachRow)
{
    // Saved as a spreadsheet saves them: a field holding the delimiter, a
    // quotation mark or a line break is quoted; amounts as they are shown.
    struct Case {
        const char *fixture;
        const char *delimiter;
    } cases[] = {
        {"objects-utf8-bom.csv", "Comma"}, // UTF-8 with a byte-order mark, LF
        {"objects-cp1252.csv", "Comma"},   // Windows-1252, CR LF
        {"objects-tab.txt", "Tab"},        // tab-separated UTF-8
    };
    struct Expected {
        const char *own, *field, *value;
    } values[] = {
        {"CSV-1", "category", "Furniture"},
        {"CSV-1", "descriptio", "Chest, oak, three drawers"},
        {"CSV-1", "acq_date", "2024-03-07"},
        {"CSV-1", "value", "1200.00"},
        {"CSV-1", "val_each", "1200.00"},
        {"CSV-2", "maker", "M\u00fcller Fr\u00e8res"},
        {"CSV-2", "descriptio", "Vase, 12\" high"},
        {"CSV-2", "value", "4800.00"},
        {"CSV-2", "weight", "1.50"},
        {"CSV-2", "wmeas", "lb"},
        {"CSV-3", "descriptio", "First line\nSecond line"},
        {"CSV-3", "condition", "Caf\u00e9 au lait stain; \u20ac 20 repair"},
        {"CSV-4", "title", "\"The Harvest\""},
        {"CSV-4", "descriptio", "Oil on canvas\tsigned"},
        {"CSV-4", "value", "12500.00"},
        {"CSV-4", "image1", "C:\\Pictures\\harvest.jpg"},
    };
    for (const Case &c : cases) {
        const QString file = home.path(c.fixture);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TV_IMPORT_FIXTURES "/") + c.fixture, file)) << c.fixture;
        files << file;
        const int before = int(ownNumbers().size());
        bool previewed = false;
        formtest::whenShown("importobjects", [&](QWidget &w) {
            formtest::key(Qt::Key_Space);
            EXPECT_EQ(w.findChild<QComboBox *>("cboDelimiter")->currentText(), c.delimiter) << c.fixture;
            for (int i = 0; i < 3; ++i)
                formtest::key(Qt::Key_Tab);
            formtest::whenShown("importobjectspreview", [&](QWidget &p) {
                previewed = true;
                auto *grid = p.findChild<QTableView *>("grdImport");
                EXPECT_EQ(grid->model()->rowCount(), 5) << c.fixture << ": the heading and four objects";
                EXPECT_EQ(grid->model()->index(1, 21).data().toString(), "$1,200.00") << c.fixture;
                // Only the heading is odd, "Acq. Date" being no date and "Weight
                // Measure" too long, and it is listed until the box says it is a heading.
                auto *flagged = p.findChild<QPlainTextEdit *>("txtFlagged");
                ASSERT_TRUE(flagged) << c.fixture;
                EXPECT_EQ(flagged->toPlainText(),
                          "Line 1: acq_date: \"Acq. Date\" is not a date that can be read; the date was left empty\n"
                          "Line 1: wmeas: \"Weight Measure\" is longer than the column's 7 characters; \"Weight \" was "
                          "kept")
                    << c.fixture;
                for (const char *next : {"txtFlagged", "txtRecords", "chkHeader"}) {
                    formtest::key(Qt::Key_Tab);
                    EXPECT_EQ(formtest::focused()->objectName(), next) << c.fixture;
                }
                formtest::key(Qt::Key_Space);
                EXPECT_FALSE(flagged->isVisible()) << c.fixture << ": no line is odd";
                formtest::key(Qt::Key_Tab);
                EXPECT_EQ(formtest::focused()->objectName(), "cmdImport");
                formtest::key(Qt::Key_Space);
            });
            formtest::key(Qt::Key_Space);
        });
        choose(kImportMenu + QStringList{"Import Objects into Current Appraisal"});
        EXPECT_TRUE(previewed) << c.fixture;
        EXPECT_EQ(home.messages.unanswered(), 0u) << c.fixture << ": nothing was asked";

        home.session.closeAll();
        {
            auto t = Table::open(home.data("sample/object.dbf"), OpenMode::ReadOnly);
            std::map<QString, uint32_t> rows; // the newest row of each own number
            int live = 0;
            for (uint32_t r = 1; r <= t->recordCount(); ++r)
                if (!t->isDeleted(r)) {
                    ++live;
                    rows[t->value(r, "id_own").toString().trimmed()] = r;
                }
            EXPECT_EQ(live, before + 4) << c.fixture << ": one object a row";
            for (const Expected &v : values) {
                ASSERT_TRUE(rows.count(v.own)) << c.fixture << " " << v.own;
                const platform::dbf::Value stored = t->value(rows[v.own], v.field);
                QString text = stored.toString().trimmed();
                if (stored.isDate())
                    text = stored.toDate().toQDate().toString(Qt::ISODate);
                else if (stored.isDecimal())
                    text = QString::fromStdString(stored.toDecimal().toString(2));
                EXPECT_EQ(text, QString::fromUtf8(v.value)) << c.fixture << " " << v.own << " " << v.field;
            }
        }
        reopen();
    }
    EXPECT_TRUE(failures.empty());
}

// Previews `fixture` from the menu, checks the odd lines listed, ticks the
// heading box and presses Import.
void previewAndImport(ImportForms *, const QString &fixture, const QString &listed, bool *previewed)
{
    formtest::whenShown("importobjects", [=](QWidget &) {
        formtest::key(Qt::Key_Space);
        for (int i = 0; i < 3; ++i)
            formtest::key(Qt::Key_Tab);
        formtest::whenShown("importobjectspreview", [=](QWidget &p) {
            *previewed = true;
            auto *flagged = p.findChild<QPlainTextEdit *>("txtFlagged");
            EXPECT_EQ(flagged ? flagged->toPlainText() : QString(), listed) << fixture.toStdString();
            p.findChild<QCheckBox *>("chkHeader")->setChecked(true);
            p.findChild<QPushButton *>("cmdImport")->setFocus();
            formtest::key(Qt::Key_Space);
        });
        formtest::key(Qt::Key_Space);
    });
}

TEST_F(ImportForms, CalcDatesWithTwoDigitYearsAreReadAndWhatCannotBeKeptIsListed)
{
    // Calc's own display of dates in the United States: MM/DD/YY.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString file = home.path("calc.csv");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TV_IMPORT_FIXTURES "/objects-calc-two-digit-years.csv"), file));
    files << file;
    bool previewed = false;
    const QStringList before = ownNumbers();
    previewAndImport(this, file,
                     "Line 1: acq_date: \"Acq. Date\" is not a date that can be read; the date was left empty\n"
                     "Line 1: wmeas: \"Weight Measure\" is longer than the column's 7 characters; \"Weight \" was "
                     "kept\n"
                     "Line 3: id_own: \"Victorian walnut chest of drawers\" is longer than the column's 20 characters; "
                     "\"Victorian walnut che\" was kept\n"
                     "Line 4: acq_date: \"13/45/2024\" is not a date that can be read; the date was left empty",
                     &previewed);
    choose(kImportMenu + QStringList{"Import Objects into Current Appraisal"});
    EXPECT_TRUE(previewed);
    EXPECT_EQ(home.messages.unanswered(), 0u) << "every line holds its 45 fields: nothing asked";
    EXPECT_EQ(ownNumbers().size(), before.size() + 3);

    home.session.closeAll();
    auto t = Table::open(home.data("sample/object.dbf"), OpenMode::ReadOnly);
    std::map<QString, uint32_t> rows;
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        if (!t->isDeleted(r))
            rows[t->value(r, "id_own").toString().trimmed()] = r;
    struct Expected {
        const char *own, *acquired, *descriptio;
    } expected[] = {
        {"C-1", "2024-02-29", "Victorian walnut chest of drawers"}, // a memo keeps the whole text
        {"Victorian walnut che", "1999-12-31", ""},
        {"C-3", "", ""}, // 13/45/2024: empty, as listed
    };
    for (const Expected &e : expected) {
        ASSERT_TRUE(rows.count(e.own)) << e.own;
        EXPECT_EQ(t->value(rows[e.own], "acq_date").toDate().toQDate().toString(Qt::ISODate), e.acquired) << e.own;
        EXPECT_EQ(t->value(rows[e.own], "descriptio").toString(), e.descriptio) << e.own;
    }
    t.reset();
    reopen();
    EXPECT_TRUE(failures.empty());
}

TEST_F(ImportForms, ASemicolonFileIsNamedSoInTheQuestionAndNothingIsImportedOnNo)
{
    const QString file = home.path("semicolons.csv");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TV_IMPORT_FIXTURES "/objects-calc-semicolons.csv"), file));
    files << file;
    const QStringList before = ownNumbers();
    bool previewed = false;
    formtest::whenShown("importobjects", [&](QWidget &) {
        formtest::key(Qt::Key_Space);
        for (int i = 0; i < 3; ++i)
            formtest::key(Qt::Key_Tab);
        formtest::whenShown("importobjectspreview", [&](QWidget &p) {
            previewed = true;
            p.findChild<QPushButton *>("cmdImport")->setFocus();
            formtest::key(Qt::Key_Space);
        });
        formtest::key(Qt::Key_Space);
    });
    home.messages.answer(common::Answer::No);
    choose(kImportMenu + QStringList{"Import Objects into Current Appraisal"});
    EXPECT_TRUE(previewed);
    const common::Message *question = nullptr;
    for (const common::Message &m : home.messages.shown())
        if (m.title == "Lines Not As Expected")
            question = &m;
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->text.startsWith("4 lines of the file do not hold 45 fields")) << question->text.toStdString();
    EXPECT_TRUE(question->text.contains("The lines look separated by semicolons, not by commas.  Save the file again "
                                        "with commas between the fields, or as tab-separated text (.txt), and import "
                                        "that."))
        << question->text.toStdString();
    EXPECT_EQ(ownNumbers(), before) << "no object from the misread lines";
    EXPECT_TRUE(failures.empty());
}

TEST_F(ImportForms, GlossaryLinesOfMoreFieldsAreListedAndKeptOnlyWhenTheUserSaysSo)
{
    libraries::forms::registerLibraryTools(home.session, home.places);
    struct Case {
        common::Answer answer;
        QStringList terms; // the library's terms after the import
        const char *definition;
    } cases[] = {
        {common::Answer::No, {}, nullptr},
        {common::Answer::Yes, {"Art Deco", "Spelter"}, "A style of the 1920s"},
    };
    for (const Case &c : cases) {
        home.session.area("glossarylib").table().zap();
        const QString file = home.path("glossary.csv");
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TV_IMPORT_FIXTURES "/glossary-unquoted-commas.csv"), file));
        files << file;
        home.messages.clear();
        home.messages.answer(c.answer);
        bool worked = false;
        formtest::whenShown("importglossary", [&](QWidget &w) {
            worked = true;
            formtest::key(Qt::Key_Space);
            w.findChild<QPushButton *>("cmdImport")->setFocus();
            formtest::key(Qt::Key_Space);
        });
        choose({"Setup", "Setup Glossary Library"});
        QWidget *library = nullptr;
        QTest::qWaitFor([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "glossaryentryedit" && w->isVisible())
                    library = w;
            return library != nullptr;
        });
        ASSERT_TRUE(library);
        library->activateWindow();
        QTest::mouseClick(library->findChild<QPushButton *>("cmdImport"), Qt::LeftButton);
        EXPECT_TRUE(worked);
        library->close();
        const common::Message *question = nullptr;
        for (const common::Message &m : home.messages.shown())
            if (m.title == "Lines Not As Expected")
                question = &m;
        ASSERT_TRUE(question);
        const common::Message &asked = *question;
        EXPECT_TRUE(asked.text.contains("One line of the file does not hold 3 fields")) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.contains("Line 1: 4 fields, 1 more than the 3 columns; they were left out"))
            << asked.text.toStdString();

        home.session.closeAll();
        {
            auto t = Table::open(home.data("sharedfiles/glossarylib.dbf"), OpenMode::ReadOnly);
            QStringList terms;
            for (uint32_t r = 1; r <= t->recordCount(); ++r)
                if (!t->isDeleted(r))
                    terms << t->value(r, "term").toString().trimmed();
            EXPECT_EQ(terms, c.terms);
            if (c.definition)
                EXPECT_EQ(t->value(1, "define").toString(), c.definition);
        }
        reopen();
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(ImportForms, AFileOfAnotherKindIsRefusedAndPreviewStaysDisabled)
{
    files << home.path("notes.doc");
    write(files.first(), "x");
    bool worked = false;
    formtest::whenShown("importobjects", [&](QWidget &w) {
        worked = true;
        formtest::key(Qt::Key_Space);
        EXPECT_FALSE(w.findChild<QPushButton *>("cmdPreview")->isEnabled());
        EXPECT_TRUE(w.findChild<QLineEdit *>("txtFile")->text().isEmpty());
        EXPECT_EQ(formtest::focused()->objectName(), "cmdSelect");
        formtest::key(Qt::Key_Escape);
    });
    choose(kImportMenu + QStringList{"Import Objects into Current Appraisal"});
    EXPECT_TRUE(worked);
    ASSERT_FALSE(home.messages.shown().empty());
    EXPECT_EQ(home.messages.shown().back().title, "Not a correct file");
    EXPECT_EQ(home.messages.shown().back().timeoutMs, 3000);
    EXPECT_TRUE(workspaceShown());
}

TEST_F(ImportForms, TheLastImportIsUndoneFromTheMenuAndThenThereIsNoneLeft)
{
    choose(kImportMenu + QStringList{"Undo Last Object Import"});
    EXPECT_EQ(shown().back(), "No imports in import log to undo...");
    EXPECT_EQ(home.messages.shown().back().title, "No imports in the log");

    const QStringList before = ownNumbers();
    exchange::ImportObjects i(home.session, home.places);
    i.file = home.path("objects.csv");
    write(i.file, importLine({{1, "U-1"}}, ',') + importLine({{1, "U-2"}}, ','));
    ASSERT_TRUE(i.preview());
    const auto imported = i.import(false);
    ASSERT_TRUE(imported);

    bool worked = false;
    formtest::whenShown("importobjectsundo", [&](QWidget &w) {
        worked = true;
        EXPECT_EQ(w.findChild<QLineEdit *>("txtAppraisal")->text(), "sample");
        EXPECT_EQ(w.findChild<QLineEdit *>("txtObjects")->text(), "2");
        EXPECT_EQ(w.findChild<QLineEdit *>("txtStart")->text(), QString::number(imported->startsn));
        EXPECT_EQ(w.findChild<QLineEdit *>("txtEnd")->text(), QString::number(imported->endsn));
        EXPECT_EQ(formtest::focused()->objectName(), "cmdUndo");
        formtest::key(Qt::Key_Space);
    });
    choose(kImportMenu + QStringList{"Undo Last Object Import"});
    EXPECT_TRUE(worked);
    EXPECT_TRUE(shown().contains("Last imported objects deleted....."));
    EXPECT_EQ(ownNumbers(), before);
    EXPECT_TRUE(workspaceShown());
    EXPECT_TRUE(failures.empty());
}

TEST_F(ImportForms, ALockedAppraisalRefusesTheImportsBeforeAnyWindow)
{
    {
        home.session.closeAll();
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        for (uint32_t r = 1; r <= db->recordCount(); ++r)
            if (db->value(r, "database").toString().trimmed().compare("sample", Qt::CaseInsensitive) == 0)
                db->setValue(r, "noadd", true);
    }
    reopen();
    ASSERT_TRUE(home.session.noadd);
    for (const QStringList &entry : {kImportMenu + QStringList{"Import Objects into Current Appraisal"},
                                     kImportMenu + QStringList{"Undo Last Object Import"},
                                     QStringList{"Utilities", "Data Maintenance", "Import a Prior Version Appraisal"}}) {
        home.messages.clear();
        choose(entry);
        ASSERT_EQ(home.messages.shown().size(), 1u) << entry.last().toStdString();
        EXPECT_EQ(home.messages.shown()[0].title, "Adding Objects Not Allowed");
    }
    EXPECT_TRUE(asked.isEmpty()) << "no dialog was opened";
}

TEST_F(ImportForms, TheObjectsAreExportedToTheChosenWorkbookAndTheSavedFileIsNamed)
{
    files << home.path("Documents/sample objects.xlsx");
    bool worked = false;
    formtest::whenShown("exportobjects", [&](QWidget &w) {
        worked = true;
        EXPECT_EQ(w.windowTitle(), "Export Objects to Excel");
        EXPECT_EQ(formtest::focused()->objectName(), "cmdExport");
        formtest::key(Qt::Key_Space);
    });
    choose(kImportMenu + QStringList{"Export Objects to Excel"});
    EXPECT_TRUE(worked);
    EXPECT_EQ(asked, QStringList{"Export Objects to Excel: Save the workbook as"});
    EXPECT_TRUE(QFileInfo(home.path("Documents/sample objects.xlsx")).size() > 0);
    EXPECT_EQ(opened, QStringList{home.path("Documents/sample objects.xlsx")});
    EXPECT_TRUE(shown().back().startsWith("Export to Excel Complete\nThe workbook was saved as "
                                          + QDir::toNativeSeparators(home.path("Documents/sample objects.xlsx"))))
        << "no program to open it: the saved file is named";
    EXPECT_TRUE(workspaceShown());
    EXPECT_TRUE(failures.empty());
}

TEST_F(ImportForms, APriorAppraisalIsImportedFromTheMenu)
{
    QDir().mkpath(home.path("old"));
    {
        auto t = Table::create(home.path("old/object.dbf"),
                               {platform::dbf::FieldDef::numeric("serialno", 5), platform::dbf::FieldDef::character("id_own", 20)});
        t->append({{"serialno", 1}, {"id_own", "OLD-1"}});
    }
    folders << home.path("old") << QString(); // the old folder, then no picture folder
    bool worked = false;
    formtest::whenShown("importv2appraisal", [&](QWidget &w) {
        worked = true;
        EXPECT_EQ(w.windowTitle(), "Import a Tavrell previous version appraisal");
        auto *import = w.findChild<QPushButton *>("cmdImport");
        EXPECT_FALSE(import->isEnabled());
        formtest::key(Qt::Key_Space);
        EXPECT_EQ(w.findChild<QLineEdit *>("txtFolder")->text(), QDir::toNativeSeparators(home.path("old")));
        EXPECT_TRUE(import->isEnabled());
        formtest::key(Qt::Key_Tab);
        formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused(), import);
        formtest::key(Qt::Key_Space);
    });
    choose({"Utilities", "Data Maintenance", "Import a Prior Version Appraisal"});
    EXPECT_TRUE(worked);
    EXPECT_EQ(asked, QStringList({"Locate Appraisal", "Select folder"}));
    EXPECT_TRUE(shown().contains("Re-index complete"));
    EXPECT_TRUE(ownNumbers().contains("OLD-1"));
    EXPECT_TRUE(workspaceShown());
    EXPECT_TRUE(failures.empty());
}

TEST_F(ImportForms, GlossaryEntriesAreImportedFromTheirWindow)
{
    files << home.path("glossary.csv");
    write(files.first(), "Zinc,Spelter,A zinc alloy\r\n");
    bool worked = false;
    formtest::whenShown("importglossary", [&](QWidget &w) {
        worked = true;
        EXPECT_FALSE(w.findChild<QPushButton *>("cmdImport")->isEnabled());
        formtest::key(Qt::Key_Space);
        formtest::key(Qt::Key_Tab);
        formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused()->objectName(), "cmdImport");
        formtest::key(Qt::Key_Space);
    });
    common::runTool("importglossary");
    EXPECT_TRUE(worked);
    EXPECT_EQ(asked, QStringList{"Import Glossary Entries: Locate the file to import"});
    Table &library = home.session.area("glossarylib").table();
    EXPECT_EQ(library.value(library.recordCount(), "term").toString(), "Spelter");
}

} // namespace
