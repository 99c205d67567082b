#include "objtools/guid.h"

#include "store/session.h"

#include <QRegularExpression>
#include <QUuid>

#include <gtest/gtest.h>

using objtools::GuidBytes;

namespace {

GuidBytes counting()
{
    GuidBytes b{};
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(i);
    return b;
}

TEST(Guid, TheBytesOfTheGuidStructureGiveTheBraceForm)
{
    struct Case {
        GuidBytes bytes;
        const char *text;
        const char *guards;
    };
    const Case cases[] = {
        {counting(), "{03020100-0504-0706-0809-0A0B0C0D0E0F}",
         "the three numbers lowest byte first, the last eight bytes in order, each byte two digits"},
        {GuidBytes{0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10},
         "{89ABCDEF-4567-0123-FEDC-BA9876543210}", "upper-case letters"},
        {GuidBytes{0x05, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0, 0x0F},
         "{00000005-0001-0000-000A-00000000000F}", "a small first number and small bytes keep their leading zeros"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(objtools::guidText(c.bytes).toStdString(), c.text) << c.guards;
}

TEST(Guid, StrtolongReadsTheFirstByteLowest)
{
    const uint8_t b[] = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(objtools::strtolong(b, 1), 0x01u);
    EXPECT_EQ(objtools::strtolong(b, 2), 0x0201u);
    EXPECT_EQ(objtools::strtolong(b, 4), 0x04030201u);
}

TEST(Guid, TheSystemGuidIsWrittenAsTheSystemWritesIt)
{
    for (int i = 0; i < 20; ++i) {
        const std::optional<GuidBytes> bytes = objtools::systemGuid();
        ASSERT_TRUE(bytes);
        const QString text = objtools::guidText(*bytes);
        const QUuid back(text);
        EXPECT_FALSE(back.isNull());
        EXPECT_EQ(text, back.toString(QUuid::WithBraces).toUpper())
            << "the same text as the platform's brace form in capitals";
    }
}

TEST(Guid, GuidCreateLeavesANewIdentifierInObjGuid)
{
    store::Session session;
    ASSERT_TRUE(objtools::guid_create(session));
    const QString first = session.var("obj_guid").toString();
    ASSERT_TRUE(objtools::guid_create(session));
    const QString second = session.var("obj_guid").toString();
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    for (const QString &g : {first, second}) {
        EXPECT_EQ(g.size(), 38);
        for (int position : {10, 15, 20, 25})
            EXPECT_EQ(g.at(position - 1), QLatin1Char('-')) << "a hyphen at position " << position;
        EXPECT_TRUE(form.match(g).hasMatch()) << g.toStdString();
    }
    EXPECT_NE(first, second) << "two runs give two identifiers";
}

TEST(Guid, ARefusedGuidLeavesObjGuidAsItWas)
{
    store::Session session;
    session.setVar("obj_guid", "{kept}");
    EXPECT_FALSE(objtools::guid_create(session, [] { return std::optional<GuidBytes>(); }));
    EXPECT_EQ(session.var("obj_guid").toString(), "{kept}");
}

} // namespace
