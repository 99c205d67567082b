#include "datafolder.h"

#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace store;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using testsupport::ScratchHome;

namespace {

QStringList entries(const QString &folder, QDir::Filters filters)
{
    QStringList e = QDir(folder).entryList(filters | QDir::NoDotAndDotDot);
    e.sort();
    return e;
}

QStringList tableNames(const QString &folder)
{
    QStringList out;
    for (const QString &f : entries(folder, QDir::Files))
        if (f.endsWith(".dbf"))
            out << f.chopped(4);
    out.sort();
    return out;
}

TEST(FirstRun, AnEmptyHomeGetsTheWholeTreeOnce)
{
    ScratchHome home;
    home.firstRun();
    EXPECT_EQ(home.session.datafolder(),
              QDir::toNativeSeparators(home.path("Documents/Tavrell Software Inc/appraiser/")));
    EXPECT_EQ(entries(home.session.datafolder(), QDir::Dirs),
              (QStringList{"default", "reports", "sample", "sharedfiles", "viewer", "viewerprogs"}));

    QStringList everyTable, shared, appraisal;
    for (const auto &t : schema::sharedTables()) {
        everyTable << t.name;
        if (t.name != "errorlog" && t.name != "updlog" && t.name != "importlog")
            shared << t.name;
    }
    for (const auto &t : schema::appraisalTables()) {
        everyTable << t.name;
        appraisal << t.name;
    }
    // The spell check's word lists, laid down empty beside the tables.
    everyTable << "words1" << "words2" << "words3";
    shared << "words1" << "words2" << "words3";
    everyTable.sort();
    shared.sort();
    EXPECT_EQ(tableNames(home.data("default")), everyTable);
    EXPECT_EQ(tableNames(home.data("sharedfiles")), shared) << "the logs are made by their writers";
    QStringList sample = appraisal;
    sample << "template";
    sample.sort();
    EXPECT_EQ(tableNames(home.data("sample")), sample);
    // Every table with memo columns arrived with its memo file.
    for (const QString &folder : {QString("sharedfiles"), QString("sample")})
        for (const QString &name : tableNames(home.data(folder)))
            if (const auto *def = schema::find(name); def && def->hasMemo())
                EXPECT_TRUE(QFileInfo::exists(home.data(folder + "/" + name + ".fpt"))) << folder.toStdString() << "/" << name.toStdString();

    auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
    ASSERT_GE(db->recordCount(), 1u);
    EXPECT_EQ(db->value(1, "database").toString(), "SAMPLE");
    db->close();
    auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(company->value(1, "sig").toString(), home.data("sharedfiles") + QDir::separator() + "demosig.jpg");
    company->close();

    EXPECT_TRUE(home.messages.shown().size() >= 1);
    EXPECT_EQ(home.messages.shown().front().text, "Creating Sample Appraisal.......");

    // A second start copies nothing, even when a folder of the tree went missing.
    QDir(home.data("viewer")).removeRecursively();
    EXPECT_FALSE(atest(home.session, home.places));
    EXPECT_FALSE(QFileInfo::exists(home.data("viewer")));
}

TEST(FirstRun, SamplePicturePathsPointIntoTheDataFolder)
{
    const QString root = QDir::toNativeSeparators("/data/appraiser/");
    struct Case {
        const char *stored;
        QString expected;
    };
    const Case cases[] = {
        {"C:\\Pictures\\vase1.jpg", root + QDir::toNativeSeparators("sample/vase1.jpg")},
        {"/home/someone/pictures/chair.JPG", root + QDir::toNativeSeparators("sample/chair.JPG")},
        {"teapot.jpg", root + QDir::toNativeSeparators("sample/teapot.jpg")},
        {"", ""},
        {"   ", "   "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(samplePath(root, c.stored), c.expected) << c.stored;

    ScratchHome home;
    home.firstRun();
    auto objects = Table::open(home.data("sample/object.dbf"), OpenMode::Exclusive);
    const QString sample = home.data("sample") + QDir::separator();
    int paths = 0;
    for (uint32_t r = 1; r <= objects->recordCount(); ++r)
        for (int i = 1; i <= 6; ++i) {
            const QString p = objects->value(r, "image" + std::to_string(i)).toString();
            if (p.isEmpty())
                continue;
            ++paths;
            EXPECT_TRUE(p.startsWith(sample)) << p.toStdString();
        }
    objects->close();
    auto prefs = Table::open(home.data("sample/preferences.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(prefs->value(1, "img_loc").toString(), sample);
}

TEST(FirstRun, ANewAppraisalFolderHasEmptyObjectsAndTheTemplateRows)
{
    ScratchHome home;
    home.firstRun();
    create(home.session, home.places, "Smith2026");
    EXPECT_EQ(tableNames(home.data("Smith2026")).size(), 13);
    for (const char *t : {"customer", "object"})
        EXPECT_EQ(Table::open(home.data(QString("Smith2026/") + t + ".dbf"), OpenMode::Exclusive)->recordCount(), 0u) << t;
    auto prefs = Table::open(home.data("Smith2026/preferences.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(prefs->recordCount(), 1u);
    EXPECT_EQ(prefs->value(1, "img_loc").toString(), home.places.pictures);
    prefs->close();
    EXPECT_EQ(Table::open(home.data("Smith2026/labels.dbf"), OpenMode::Exclusive)->recordCount(), 1u);
    EXPECT_THROW(create(home.session, home.places, "SMITH2026"), common::Error)
        << "a folder that exists (whatever its case) is never emptied";
    EXPECT_THROW(create(home.session, home.places, "sample"), common::Error);
    EXPECT_GT(Table::open(home.data("sample/object.dbf"), OpenMode::Exclusive)->recordCount(), 0u);

    // Without a Pictures folder the new appraisal names none.
    QDir(home.places.pictures).removeRecursively();
    create(home.session, home.places, "Jones");
    EXPECT_EQ(Table::open(home.data("Jones/preferences.dbf"), OpenMode::ReadOnly)->value(1, "img_loc").toString(), "");
}

TEST(FirstRun, RecoveringTheSampleRestoresEveryTableAndPath)
{
    ScratchHome home;
    home.firstRun();
    QFile::remove(home.data("sample/comparable.dbf"));
    {
        auto objects = Table::open(home.data("sample/object.dbf"), OpenMode::Exclusive);
        objects->zap();
    }
    recover_sample_appraisal(home.session, home.places);
    EXPECT_TRUE(QFileInfo::exists(home.data("sample/comparable.dbf")));
    auto objects = Table::open(home.data("sample/object.dbf"), OpenMode::Exclusive);
    EXPECT_GT(objects->recordCount(), 0u);
    const QString sample = home.data("sample") + QDir::separator();
    for (uint32_t r = 1; r <= objects->recordCount(); ++r)
        for (int i = 1; i <= 6; ++i) {
            const QString p = objects->value(r, "image" + std::to_string(i)).toString();
            EXPECT_TRUE(p.isEmpty() || p.startsWith(sample)) << p.toStdString();
        }
}

// Tables we lay down must read in an independent xBase reader with the
// columns the schema declares.
TEST(FirstRun, EveryTableReadsInDbfreadWithTheSchemasColumns)
{
    QProcess probe;
    probe.start("/usr/bin/python3", {"-c", "import dbfread"});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        GTEST_SKIP() << "/usr/bin/python3 has no dbfread";
    ScratchHome home;
    home.firstRun();
    const char *script =
        "import sys, json, dbfread\n"
        "out = {}\n"
        "for p in sys.argv[1:]:\n"
        "    t = dbfread.DBF(p, load=True, char_decode_errors='strict')\n"
        "    out[p] = [[f.name.lower(), f.type, f.length, f.decimal_count] for f in t.fields if f.type != '0']\n"
        "print(json.dumps(out))\n";
    QStringList files;
    for (const QString &folder : {QString("sharedfiles"), QString("sample"), QString("default")})
        for (const QString &name : tableNames(home.data(folder)))
            files << home.data(folder + "/" + name + ".dbf");
    QProcess py;
    py.start("/usr/bin/python3", QStringList{"-c", script} + files);
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QByteArray json = py.readAllStandardOutput();
    const QJsonObject all = QJsonDocument::fromJson(json).object();
    ASSERT_EQ(all.size(), files.size());
    for (const QString &file : files) {
        const QJsonArray cols = all.value(file).toArray();
        // The word lists keep a layout of the spell check's own.
        if (QFileInfo(file).completeBaseName().startsWith("words")) {
            EXPECT_EQ(QJsonDocument(cols).toJson(QJsonDocument::Compact), R"([["word","C",60,0]])")
                << file.toStdString();
            continue;
        }
        const auto *def = schema::find(QFileInfo(file).completeBaseName());
        ASSERT_NE(def, nullptr) << file.toStdString();
        ASSERT_EQ(cols.size(), int(def->fields.size())) << file.toStdString();
        for (int i = 0; i < cols.size(); ++i) {
            const QJsonArray c = cols[i].toArray();
            const auto &f = def->fields[size_t(i)];
            EXPECT_EQ(c[0].toString().toStdString(), f.name) << file.toStdString();
            EXPECT_EQ(c[1].toString().toStdString(), std::string(1, f.type)) << file.toStdString() << " " << f.name;
            EXPECT_EQ(c[2].toInt(), f.width) << file.toStdString() << " " << f.name;
            EXPECT_EQ(c[3].toInt(), f.decimals) << file.toStdString() << " " << f.name;
        }
    }
}

} // namespace
