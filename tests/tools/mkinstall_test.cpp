// The installation folder as the build writes it, checked for what would
// spoil the first run: a sample whose pictures are missing after the paths are
// rewritten, child rows that belong to no object, copies that disagree with
// what they copy, and report settings the program does not recognise.

#include "installation.h"

#include "store/firstrun.h"
#include "store/schema.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

class Installation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        try {
            install::writeInstallation(dir_->path());
        } catch (const std::exception &e) {
            failure_ = e.what();
        }
    }
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override { ASSERT_TRUE(failure_.empty()) << "writeInstallation failed: " << failure_; }

    static QString folder(const char *sub) { return dir_->path() + '/' + sub; }
    static std::shared_ptr<Table> open(const char *sub, const char *table)
    {
        return Table::open(folder(sub) + '/' + table + ".dbf", OpenMode::ReadOnly, store::schema::require(table).tags);
    }
    // The numbers of the rows not marked deleted.
    static std::vector<uint32_t> rows(Table &t)
    {
        std::vector<uint32_t> live;
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            if (!t.isDeleted(r))
                live.push_back(r);
        return live;
    }

    static std::unique_ptr<QTemporaryDir> dir_;
    static std::string failure_;
};

std::unique_ptr<QTemporaryDir> Installation::dir_;
std::string Installation::failure_;

// The sample's objects by serial number: their number and own number, which
// the child rows copy.
struct ObjectKeys {
    int64_t id;
    QString idOwn;
};

std::map<int64_t, ObjectKeys> objectsBySerial(Table &object)
{
    std::map<int64_t, ObjectKeys> keys;
    for (uint32_t r = 1; r <= object.recordCount(); ++r)
        if (!object.isDeleted(r))
            keys[object.value(r, "serialno").toInt()] = {object.value(r, "id").toInt(), object.value(r, "id_own").toString()};
    return keys;
}

TEST_F(Installation, TheProgramsOwnPicturesReadBackAsTheirKinds)
{
    // What the start-up, the main window and the launcher look for at the
    // top of the installation folder; a picture that does not read back
    // would leave the text splash, the default icon and a plain background.
    const struct {
        const char *file;
        const char *format;
        QSize size;
    } cases[] = {
        {"tavr.jpg", "jpeg", QSize(560, 340)},
        {"tavr.ico", "ico", QSize(48, 48)},
        {"tavr.png", "png", QSize(256, 256)},
        {"back2.gif", "gif", QSize(1280, 800)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QImageReader reader(dir_->path() + '/' + c.file);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), c.size);
    }
    // The background's colours survive the GIF coding: its corners are the
    // light wash, not black from a broken code stream.
    const QImage back(dir_->path() + "/back2.gif");
    for (const QPoint &at : {QPoint(2, 2), QPoint(back.width() - 3, back.height() - 3), QPoint(640, 400)})
        EXPECT_GT(qGray(back.pixel(at)), 150) << at.x() << "," << at.y();
}

TEST_F(Installation, SampleBringsItsOwnClientRow)
{
    // First run copies no template `customer` into the sample: without this
    // row the sample opens with no client, and time and expense entries are
    // filed under `customerid`, which must be the sample's short name.
    ASSERT_TRUE(QFileInfo::exists(folder("sampledata") + "/customer.dbf"));
    auto customer = open("sampledata", "customer");
    ASSERT_EQ(rows(*customer).size(), 1u);
    const QString name = customer->value(1, "customerid").toString().trimmed();
    EXPECT_EQ(name.toLower(), "sample");

    auto object = open("sampledata", "object");
    ASSERT_FALSE(rows(*object).empty());
    for (uint32_t r : rows(*object))
        EXPECT_EQ(object->value(r, "app_id").toString().trimmed(), name) << "object row " << r;
}

TEST_F(Installation, EveryStoredPictureIsShippedInSampledata)
{
    // First run rewrites each stored path to the sample folder and the file
    // name after the last separator, and copies sampledata there: so each
    // such file name must be a readable picture in sampledata. Names are
    // found without regard to letter case, as the program finds them.
    QSet<QString> shipped;
    for (const QString &f : QDir(folder("sampledata")).entryList(QDir::Files))
        shipped.insert(f.toLower());
    const QString datafolder = dir_->path() + "/data/";
    const struct {
        const char *table;
        std::vector<const char *> fields;
    } columns[] = {
        {"object", {"image1", "image2", "image3", "image4", "image5", "image6"}},
        {"comparable", {"image"}},
        {"appraisalimages", {"image_loc"}},
        {"addendumimages", {"image_loc"}},
    };
    int pictures = 0;
    for (const auto &c : columns) {
        auto t = open("sampledata", c.table);
        for (uint32_t r : rows(*t))
            for (const char *f : c.fields) {
                const QString stored = t->value(r, f).toString();
                if (stored.trimmed().isEmpty())
                    continue;
                const QString name = QFileInfo(store::samplePath(datafolder, stored)).fileName();
                ++pictures;
                ASSERT_TRUE(shipped.contains(name.toLower()))
                    << c.table << " row " << r << " " << f << " names " << stored.toStdString()
                    << ", which sampledata does not hold";
                QImageReader reader(folder("sampledata") + '/' + name);
                EXPECT_TRUE(reader.canRead() && reader.size().isValid() && !reader.read().isNull())
                    << name.toStdString() << " is not a picture the program can show";
            }
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(Installation, SetLinesAndComparablesBelongToObjects)
{
    // Child rows find their object by serial number, and the set details and
    // comparables sections order and count them by the copied numbers.
    auto object = open("sampledata", "object");
    const auto objects = objectsBySerial(*object);
    ASSERT_EQ(objects.size(), rows(*object).size()) << "two objects share a serial number";
    QSet<int64_t> ids;
    for (const auto &[serial, keys] : objects) {
        EXPECT_NE(serial, 0) << "the pack deletes every child row of serial number 0";
        EXPECT_FALSE(ids.contains(keys.id)) << "two objects share the number " << keys.id;
        ids.insert(keys.id);
    }
    const struct {
        const char *table;
        const char *ownField;
    } children[] = {{"objectset", "own_id"}, {"comparable", "id_own"}};
    for (const auto &c : children) {
        auto t = open("sampledata", c.table);
        for (uint32_t r : rows(*t)) {
            const int64_t serial = t->value(r, "serialno").toInt();
            const auto it = objects.find(serial);
            ASSERT_NE(it, objects.end()) << c.table << " row " << r << " points at serial number " << serial;
            EXPECT_EQ(t->value(r, "id").toInt(), it->second.id) << c.table << " row " << r;
            EXPECT_EQ(t->value(r, c.ownField).toString(), it->second.idOwn) << c.table << " row " << r;
        }
    }
}

TEST_F(Installation, PictureLinksAreWholeAndPointAtObjects)
{
    // A picture is either linked, with all three copies of its object's keys,
    // or unlinked, with null numbers ("Not Linked") and no own number.
    auto object = open("sampledata", "object");
    const auto objects = objectsBySerial(*object);
    for (const char *table : {"appraisalimages", "addendumimages"}) {
        auto t = open("sampledata", table);
        for (uint32_t r : rows(*t)) {
            const Value link = t->value(r, "obj_link"), serial = t->value(r, "obj_linksn");
            const QString own = t->value(r, "obj_link_o").toString();
            if (link.isNull() && serial.isNull()) {
                EXPECT_TRUE(own.isEmpty()) << table << " row " << r << " is unlinked but names " << own.toStdString();
                continue;
            }
            ASSERT_FALSE(link.isNull() || serial.isNull()) << table << " row " << r << " is half linked";
            const auto it = objects.find(serial.toInt());
            ASSERT_NE(it, objects.end()) << table << " row " << r << " links serial number " << serial.toInt();
            EXPECT_EQ(link.toInt(), it->second.id) << table << " row " << r;
            EXPECT_EQ(own, it->second.idOwn) << table << " row " << r;
        }
    }
}

TEST_F(Installation, SortCopiesAreTheFirst200CharactersOfTheirMemos)
{
    // The search tags order by the copies; a copy that disagrees with its
    // memo finds or orders the object by text it no longer has.
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"type", "itype"},         {"material", "imat"},      {"date", "idate"},        {"origin", "iorigin"},
        {"maker", "imaker"},       {"inscript", "iinsc"},     {"title", "ititle"},      {"subject", "isubject"},
        {"descriptio", "idesc"},   {"features", "ifeature"},  {"provenance", "iprov"},  {"condition", "icond"},
        {"measure", "imeas"}};
    for (int i = 1; i <= 8; ++i)
        pairs.emplace_back("flex" + std::to_string(i), "iflex" + std::to_string(i));
    auto object = open("sampledata", "object");
    auto trimmedRight = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return s;
    };
    for (uint32_t r : rows(*object))
        for (const auto &[memo, copy] : pairs)
            EXPECT_EQ(trimmedRight(object->value(r, copy).toString()),
                      trimmedRight(object->value(r, memo).toString().left(200)))
                << "object row " << r << ": " << copy << " against " << memo;
}

TEST_F(Installation, SampleValuesAgreeWithTheirParts)
{
    // The set details tab and the quantity-times-value switches recompute
    // these the moment the appraiser touches them; a sample whose stored
    // figures differ would change its own totals on the first click.
    auto object = open("sampledata", "object");
    auto sets = open("sampledata", "objectset");
    auto prefs = open("sampledata", "preferences");
    const bool calc = prefs->value(1, "calc_val").toBool(), calc1 = prefs->value(1, "calc_val1").toBool();
    for (uint32_t r : rows(*object)) {
        const int64_t serial = object->value(r, "serialno").toInt();
        const int64_t quantity = object->value(r, "quantity").toInt();
        if (object->value(r, "use_set").toBool()) {
            int64_t pieces = 0;
            Decimal total = Decimal::currency(0);
            for (uint32_t s : rows(*sets))
                if (sets->value(s, "serialno").toInt() == serial) {
                    const int64_t q = sets->value(s, "quantity").toInt();
                    pieces += q;
                    total = total + (sets->value(s, "priceeach").toDecimal() * Decimal::fromInt(q));
                }
            EXPECT_GT(pieces, 0) << "object row " << r << " is a set without lines";
            EXPECT_EQ(quantity, pieces) << "object row " << r;
            EXPECT_EQ(object->value(r, "value").toDecimal(), total) << "object row " << r;
        }
        if (calc && object->value(r, "use_calc").toBool()) {
            EXPECT_EQ(object->value(r, "value").toDecimal(),
                      object->value(r, "val_each").toDecimal() * Decimal::fromInt(quantity))
                << "object row " << r;
        }
        if (calc1 && object->value(r, "use_calc1").toBool()) {
            EXPECT_EQ(object->value(r, "val1").toDecimal(),
                      object->value(r, "val_each1").toDecimal() * Decimal::fromInt(quantity))
                << "object row " << r;
        }
    }
}

TEST_F(Installation, ReportSettingsAreChoicesTheProgramKnows)
{
    // Each reader takes the first row of these one-row tables. The report
    // compares the format with its eleven captions exactly and queues no
    // object detail at all for anything else; the font and the first
    // valuation's name come from fixed drop-down lists.
    QStringList formats;
    for (char c = 'A'; c <= 'K'; ++c)
        formats << QString("Use Report Format %1").arg(c);
    const QStringList fonts = {"Arial",        "Calibri",  "Century Regular", "Gil Sans MT", "Lucinda Sans",
                               "Old English Text MT Regular", "Rockwell", "Times New Roman", "Tw Cen MT"};
    const QStringList valuations = {"Fair Market Value",         "Market Value",
                                    "Marketable Cash Value",     "Replacement Value",
                                    "Replacement Value-Comparable", "Replacement Value-Cost New",
                                    "Forced Liquidation Value",  "Orderly Liquidation Value",
                                    "Other"};
    for (const char *sub : {"default", "sampledata"}) {
        SCOPED_TRACE(sub);
        auto labels = open(sub, "labels");
        EXPECT_EQ(rows(*labels).size(), 1u);
        auto prefs = open(sub, "preferences");
        ASSERT_EQ(rows(*prefs).size(), 1u);
        EXPECT_TRUE(formats.contains(prefs->value(1, "report_f").toString().trimmed()))
            << prefs->value(1, "report_f").toString().toStdString();
        EXPECT_TRUE(fonts.contains(prefs->value(1, "rep_font").toString().trimmed()))
            << prefs->value(1, "rep_font").toString().toStdString();
        EXPECT_TRUE(valuations.contains(prefs->value(1, "appr_type").toString().trimmed()))
            << prefs->value(1, "appr_type").toString().toStdString();
    }
}

TEST_F(Installation, GlossaryAndMakerEntriesAreUsedAndSurviveARebuild)
{
    // Building these sections from the libraries first deletes every entry
    // not marked manual, and a new installation's libraries are empty; an
    // entry is only in its place when the appraisal's texts use its term.
    QString texts;
    auto object = open("sampledata", "object");
    for (uint32_t r : rows(*object))
        for (const char *f : {"type", "material", "date", "origin", "maker", "inscript", "title", "subject",
                              "descriptio", "features", "provenance", "condition", "measure"})
            texts += object->value(r, f).toString() + '\n';
    auto customer = open("sampledata", "customer");
    for (const char *f : {"cpurp", "cint_use", "cpremise", "scope", "limit", "uspap", "cert"})
        texts += customer->value(1, f).toString() + '\n';
    for (const char *table : {"glossary", "maker"}) {
        auto t = open("sampledata", table);
        EXPECT_FALSE(rows(*t).empty()) << table;
        for (uint32_t r : rows(*t)) {
            const QString term = t->value(r, "term").toString().trimmed();
            EXPECT_TRUE(t->value(r, "manual").toBool()) << table << " entry " << term.toStdString();
            EXPECT_TRUE(texts.contains(term, Qt::CaseInsensitive))
                << table << " entry " << term.toStdString() << " is used by no text of the sample";
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing the pictures needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
