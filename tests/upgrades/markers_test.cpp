// Markers: how the runner tells a step has run, from the template and shared
// folders alone, and the index file reader behind the one tag marker.

#include "upgradehome.h"

#include "platform/dbf/table.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace upgrades;
using upgradetest::UpgradeHome;

namespace {

QString writeTemp(const QString &folder, const QByteArray &bytes)
{
    const QString path = folder + "/probe.cdx";
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

TEST(CdxTags, TheTagDirectoryIsReadWithItsCompression)
{
    const QStringList cases[] = {
        {"ID"},
        {"ID", "OWN_ID", "OWN_IDSN", "SERIALNO"}, // OWN_IDSN shares six bytes with OWN_ID
        {"CATEGORY", "CATSUB", "ID", "ID_OWN", "SERIALNO", "SORT_KEY"},
        {"ABCDEFGHIJ", "ABCDEFGHIK"}, // keys that fill the whole width, no blanks to drop
    };
    UpgradeHome h;
    for (const QStringList &tags : cases) {
        const std::optional<QStringList> names = cdxTagNames(writeTemp(h.home.path(), upgradetest::cdxWithTags(tags)));
        ASSERT_TRUE(names) << tags.join(',').toStdString();
        QStringList sorted = tags;
        sorted.sort();
        EXPECT_EQ(*names, sorted);
    }
}

TEST(CdxTags, ADamagedFileIsNoIndex)
{
    UpgradeHome h;
    const QByteArray good = upgradetest::cdxWithTags({"ID", "OWN_IDSN"});
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    QByteArray outOfBounds = good;
    outOfBounds[1] = char(0x40); // the root pointer far past the end
    QByteArray noInfo = good;
    noInfo[512 + 23] = 0;
    QByteArray looping = good;
    looping[512] = 0; // an interior node whose first child is itself
    looping[512 + 12 + 10 + 4] = 0;
    looping[512 + 12 + 10 + 5] = 0;
    looping[512 + 12 + 10 + 6] = 2;
    looping[512 + 12 + 10 + 7] = 0;
    QByteArray tooManyKeys = good;
    tooManyKeys[512 + 2] = char(0xFF);
    const Case cases[] = {
        {"empty", {}},
        {"truncated", good.left(700)},
        {"root out of bounds", outOfBounds},
        {"no key info", noInfo},
        {"a node pointing at itself", looping},
        {"more keys than the node holds", tooManyKeys},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(cdxTagNames(writeTemp(h.home.path(), c.bytes))) << c.what;
}

TEST(Markers, EachKindIsFoundOrMissed)
{
    UpgradeHome h;
    h.makeCurrent();
    const QString data = h.home.session.datafolder();
    for (const StepInfo &s : knownSteps())
        if (s.marker)
            EXPECT_EQ(markerState(*s.marker, data), MarkerState::Present) << s.module.toStdString();

    struct Case {
        const char *what;
        Marker marker;
        MarkerState state;
    };
    const Case cases[] = {
        {"a column the template has", Marker::column("company", "backuprem"), MarkerState::Present},
        {"a column it lacks", Marker::column("company", "nosuchcol"), MarkerState::Missing},
        {"column names ignore case", Marker::column("COMPANY", "BACKUPREM"), MarkerState::Present},
        {"a guard table the template lacks", Marker::column("nosuch", "backuprem"), MarkerState::NoGuard},
        {"a type the column has", Marker::columnType("object", "quantity", 'I'), MarkerState::Present},
        {"a type it has not", Marker::columnType("object", "descriptio", 'I'), MarkerState::Missing},
        {"a type on a missing column", Marker::columnType("object", "nosuchcol", 'I'), MarkerState::Missing},
        {"a schema tag without an index file", Marker::tag("objectset", "own_idsn"), MarkerState::Present},
        {"a tag the schema lacks", Marker::tag("objectset", "nosuch"), MarkerState::Missing},
        {"a shared file", Marker::file(Place::Shared, "QUICK.DBF"), MarkerState::Present},
        {"a missing file", Marker::file(Place::Shared, "nosuch.dbf"), MarkerState::Missing},
        {"a folder of the data folder", Marker::folder(Place::DataFolder, "reports"), MarkerState::Present},
        {"a file is not a folder", Marker::folder(Place::Shared, "company.dbf"), MarkerState::Missing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(markerState(c.marker, data), c.state) << c.what;
}

TEST(Markers, AnIndexFileDecidesTheTagMarkerByNameOnly)
{
    UpgradeHome h;
    const QString data = h.home.session.datafolder();
    const Marker own = Marker::tag("objectset", "own_idsn");
    QFile cdx(h.data("default/objectset.cdx"));
    ASSERT_TRUE(cdx.open(QIODevice::WriteOnly));
    cdx.write(upgradetest::cdxWithTags({"ID", "OWN_ID", "SERIALNO"}));
    cdx.close();
    EXPECT_EQ(markerState(own, data), MarkerState::Missing) << "an older index without the tag";
    ASSERT_TRUE(cdx.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cdx.write(upgradetest::cdxWithTags({"ID", "OWN_ID", "own_idsn", "SERIALNO"}));
    cdx.close();
    EXPECT_EQ(markerState(own, data), MarkerState::Present) << "the tag's key is not looked at";
    ASSERT_TRUE(cdx.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cdx.write("not an index");
    cdx.close();
    EXPECT_EQ(markerState(own, data), MarkerState::Missing) << "a damaged index is rebuilt by the step";
}

} // namespace
