// The comparables library over a catalogue of several appraisals: what it
// gathers and leaves out, its search, the copy to an object of the open
// appraisal with its picture, and the open appraisal's work areas left as
// they stood.

#include "otherappraisals.h"

#include "common/clock.h"
#include "objtools/comparablelibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using objtest::addAppraisal;
using objtest::addTo;
using objtest::openAppraisal;
using objtest::tableOf;
using objtools::LibraryRow;
using platform::dbf::Date;
using wstest::money;
using wstest::WorkspaceHome;

namespace {

std::vector<QString> names(const std::vector<LibraryRow> &rows)
{
    std::vector<QString> out;
    for (const LibraryRow &r : rows)
        out.push_back(r.appraisal + ':' + r.name);
    return out;
}

// "house" open, with two objects; "estate" and "SampleHouse" beside it.
struct LibraryFixture {
    common::FixedClock clock{QDateTime(QDate(2024, 5, 2), QTime(9, 0))};
    common::Clock *previousClock = common::setClock(&clock);
    WorkspaceHome home;
    QString picture;

    LibraryFixture()
    {
        addAppraisal(home, "house");
        addAppraisal(home, "estate");
        addAppraisal(home, "SampleHouse");
        picture = home.file("oak.jpg", 100);
        addTo(home, "estate", "comparable",
              {{"id", 3}, {"serialno", 3}, {"name", "Oak table"}, {"desc", "A small oak table"},
               {"value", money("250.00")}, {"valuetype", "Auction"}, {"date", Date::fromQDate(QDate(2020, 1, 5))},
               {"image", picture}});
        addTo(home, "estate", "comparable", {{"id", 1}, {"name", "Pine chest"}, {"desc", "Pine chest, painted"}});
        const uint32_t gone = addTo(home, "estate", "comparable", {{"id", 2}, {"name", "Deleted"}, {"desc", "oak"}});
        tableOf(home, "estate", "comparable")->deleteRow(gone);
        addTo(home, "SampleHouse", "comparable", {{"id", 1}, {"name", "From a sample"}, {"desc", "oak"}});
        openAppraisal(home, "house");
        home.addObject(1, {{"app_id", "house"}});
        home.addObject(2, {{"app_id", "house"}});
        for (int order = 1; order <= 3; ++order)
            home.add("comparable", {{"serialno", 2}, {"id", 2}, {"name", QStringLiteral("Own %1").arg(order)},
                                    {"desc", "An OAK chair, carved back"}, {"order", order}});
        home.session.area("preferences").replace("img_loc", home.path("appraisalpictures"));
        QDir().mkpath(home.path("appraisalpictures"));
    }
    ~LibraryFixture() { common::setClock(previousClock); }
};

TEST(ComparableLibrary, GathersEveryAppraisalButTheSamplesAndLeavesTheOpenOneAsItWas)
{
    LibraryFixture f;
    addAppraisal(f.home, "../house", false, false); // a damaged row
    ASSERT_TRUE(f.home.goToObject(1));
    f.home.session.area("comparable").goTop();
    const auto before = objtest::areaStates(f.home.session);

    const objtools::Library library = objtools::buildLibrary(f.home.session);
    EXPECT_EQ(objtest::areaStates(f.home.session), before) << "no alias, order, filter or current row changed";
    EXPECT_EQ(names(library.rows), (std::vector<QString>{"estate:Oak table", "estate:Pine chest", "house:Own 1",
                                                         "house:Own 2", "house:Own 3"}))
        << "by appraisal, each in the order gathered; no sample, no deleted row, the open appraisal included";
    EXPECT_TRUE(library.unreadable.isEmpty());
    const LibraryRow &oak = library.rows.front();
    EXPECT_EQ(oak.valuetype, "Auction");
    EXPECT_EQ(oak.value, money("250.00"));
    EXPECT_EQ(oak.date.toQDate(), QDate(2020, 1, 5));
    EXPECT_EQ(oak.image, f.picture);

    QFile damaged(f.home.data("estate/comparable.dbf"));
    damaged.open(QIODevice::WriteOnly | QIODevice::Truncate);
    damaged.write("damaged");
    damaged.close();
    const objtools::Library without = objtools::buildLibrary(f.home.session);
    EXPECT_EQ(without.unreadable, QStringList{"estate"});
    EXPECT_EQ(without.rows.size(), 3u) << "the others are still there";
}

TEST(ComparableLibrary, SearchesTheDescriptionsForAWordOrAWholePhrase)
{
    LibraryFixture f;
    const objtools::Library library = objtools::buildLibrary(f.home.session);
    struct Case {
        const char *text;
        std::vector<QString> found;
    } cases[] = {
        {"OAK", {"house:Own 1", "house:Own 2", "house:Own 3", "estate:Oak table"}}, // by object id: 2, 2, 2, 3
        {"  oak table ", {"estate:Oak table"}},
        {"oak chest", {}},
        {"chest, painted", {"estate:Pine chest"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        std::vector<LibraryRow> hits;
        for (int i : objtools::searchLibrary(library.rows, QString::fromLatin1(c.text)))
            hits.push_back(library.rows[size_t(i)]);
        EXPECT_EQ(names(hits), c.found) << c.text;
    }
}

TEST(ComparableLibrary, CopiesTakeTheNextOrderAndEachItsOwnPictureFile)
{
    LibraryFixture f;
    const objtools::Library library = objtools::buildLibrary(f.home.session);
    ASSERT_TRUE(f.home.goToObject(2));
    const objtools::ComparableCopy copy = objtools::libraryCopy(library.rows.front());

    // A file where the first name would go: the copy takes another.
    const QString taken = objtools::newPictureName(f.home.path("appraisalpictures"), "jpg");
    QFile(f.home.file("taken", 3)).copy(f.home.path("appraisalpictures/" + taken));

    const objtools::PictureCopied one = objtools::copyWithPicture(f.home.session, copy);
    const objtools::PictureCopied two = objtools::copyWithPicture(f.home.session, copy);
    ASSERT_NE(one.row, 0u);
    ASSERT_NE(two.row, 0u);
    auto comparable = tableOf(f.home, "house", "comparable");
    EXPECT_EQ(comparable->value(one.row, "order").toInt(), 4);
    EXPECT_EQ(comparable->value(two.row, "order").toInt(), 5);
    EXPECT_EQ(comparable->value(one.row, "serialno").toInt(), 2);
    EXPECT_EQ(comparable->value(one.row, "name").toString().trimmed(), "Oak table");
    EXPECT_EQ(comparable->value(one.row, "valuetype").toString().trimmed(), "Auction");
    EXPECT_TRUE(comparable->value(one.row, "print").toBool());
    const QString first = comparable->value(one.row, "image").toString();
    const QString second = comparable->value(two.row, "image").toString();
    EXPECT_NE(first, second);
    EXPECT_NE(QFileInfo(first).fileName(), taken) << "an existing file is never replaced";
    EXPECT_EQ(QFileInfo(f.home.path("appraisalpictures/" + taken)).size(), 3) << "and stays as it was";
    for (const QString &file : {first, second}) {
        EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(f.home.path("appraisalpictures")).absoluteFilePath());
        EXPECT_EQ(QFileInfo(file).size(), 100);
        EXPECT_TRUE(QFileInfo(file).fileName().contains(QRegularExpression("^[0-9A-Z]{8}\\.jpg$"))) << file.toStdString();
    }
}

TEST(ComparableLibrary, APictureThatCannotBeCopiedLeavesTheRowWithTheOriginal)
{
    LibraryFixture f;
    ASSERT_TRUE(f.home.goToObject(1));
    objtools::ComparableCopy copy;
    copy.name = "Gone";
    copy.image = f.home.path("nowhere.jpg");
    objtools::PictureCopied made = objtools::copyWithPicture(f.home.session, copy);
    EXPECT_FALSE(made.copyFailed) << "a picture that is gone is no failure";
    EXPECT_EQ(made.image, copy.image);

    copy.image = f.picture;
    f.home.session.area("preferences").replace("img_loc", f.home.path("no such folder"));
    made = objtools::copyWithPicture(f.home.session, copy);
    EXPECT_TRUE(made.copyFailed);
    EXPECT_EQ(made.image, f.picture) << "the row keeps a path that works";
    EXPECT_FALSE(QFileInfo::exists(f.home.path("no such folder")));

    f.home.session.area("preferences").replace("img_loc", "");
    made = objtools::copyWithPicture(f.home.session, copy);
    EXPECT_EQ(QFileInfo(made.image).absolutePath(), QFileInfo(f.home.places.pictures).absoluteFilePath())
        << "without a picture folder, the user's Pictures folder";
}

TEST(ComparableLibrary, AResearchObjectBecomesAComparableWithoutADate)
{
    objtools::ResearchObject o;
    o.type = QString(35, QLatin1Char('T'));
    o.descriptio = "Carved oak";
    o.nvalue1 = "Replacement Value-Comparable";
    o.value = money("10.00");
    o.image1 = " /p/a.jpg ";
    const objtools::ComparableCopy c = objtools::comparableFromResearch(o);
    EXPECT_EQ(c.name, QString(30, QLatin1Char('T')));
    EXPECT_EQ(c.valuetype, "Replacement Value-Co");
    EXPECT_EQ(c.desc, "Carved oak");
    EXPECT_TRUE(c.date.empty());
    EXPECT_TRUE(c.print);
    EXPECT_EQ(c.image, "/p/a.jpg");
}

} // namespace
