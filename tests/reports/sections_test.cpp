// The section preparations: which rows each cursor gets, in which order, what
// their texts are after the merge, and that the stored texts never change.

#include "qtprinting.h"
#include "workspacehome.h"

#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "platform/rtf/rtf.h"
#include "reports/reportsettings.h"
#include "reports/sections.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTextDocument>

#include <gtest/gtest.h>


namespace {

using wstest::Row;
using wstest::WorkspaceHome;

struct SectionsHome : WorkspaceHome {
    SectionsHome()
    {
        Row blank;
        for (const char *f : {"uspap", "cert", "scope", "cover1", "cover2", "cover3", "cover4", "cover5", "biblio",
                              "resources", "addendum1", "addendum2", "privacy", "limit", "addendum3"})
            blank.push_back({f, ""});
        blank.push_back({"firstname", "Margaret"});
        blank.push_back({"lastname", "Ellison"});
        session.area("customer").replace(blank);
    }
    void texts(const Row &r) { session.area("customer").replace(r); }

    // The rows of a cursor in its order, each as its fields joined by "|".
    QStringList rowsOf(const char *alias, std::initializer_list<const char *> fields)
    {
        QStringList out;
        auto &c = session.area(alias);
        for (c.goTop(); !c.eof(); c.skip()) {
            QStringList row;
            for (const char *f : fields)
                row << c.text(f).trimmed();
            out << row.join('|');
        }
        return out;
    }

    // The appraisal's files, to show they are the same after every preparation.
    QByteArray digest()
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const char *f : {"customer.dbf", "customer.fpt", "preferences.dbf", "preferences.fpt"})
            h.addData(testsupport::readAll(data(QStringLiteral("sample/") + f)));
        return h.result();
    }
};

TEST(Sections, AddendumsComeByPrintPositionKeepingTheAddedOrderForEqualOnes)
{
    struct Case {
        const char *what;
        int positions[7]; // biblio, resources, addendum 1, addendum 2, privacy, limit, profile
        QStringList keys;
    };
    const QStringList added = {"c_biblio", "b_resources", "d_addendum1", "e_addendum2", "g_resources",
                               "h_resources", "f_addendum3"};
    QStringList reversed = added;
    std::reverse(reversed.begin(), reversed.end());
    const Case cases[] = {
        {"all equal: the order they are added in", {1, 1, 1, 1, 1, 1, 1}, added},
        {"7 down to 1 turns it round", {7, 6, 5, 4, 3, 2, 1}, reversed},
        {"ties among others keep theirs", {2, 1, 2, 1, 3, 3, 0},
         {"f_addendum3", "b_resources", "e_addendum2", "c_biblio", "d_addendum1", "g_resources", "h_resources"}},
    };
    SectionsHome home;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const char *orders[] = {"biblio_ord", "resour_ord", "add1_ord", "add2_ord", "priv_ord", "limit_ord", "profil_ord"};
        const char *fields[] = {"biblio", "resources", "addendum1", "addendum2", "privacy", "limit", "addendum3"};
        Row r;
        for (int i = 0; i < 7; ++i) {
            r.push_back({orders[i], c.positions[i]});
            r.push_back({fields[i], QStringLiteral("Text %1 for <lastname>").arg(i)});
        }
        r.push_back({"privacyt", "Privacy"});
        home.texts(r);
        reports::summaryprep(home.session);
        QStringList keys;
        for (const QString &row : home.rowsOf("tempsummary", {"field"}))
            keys << row;
        EXPECT_EQ(keys, c.keys);
        auto &t = home.session.area("tempsummary");
        ASSERT_TRUE(t.locate([](platform::dbf::Cursor &row) { return row.text("field").trimmed() == "g_resources"; }));
        EXPECT_EQ(t.text("memovalue"), "Text 4 for Ellison");
        EXPECT_EQ(t.text("fieldname").trimmed(), "Privacy");
    }
}

TEST(Sections, OnlyAddendumsWithTextPrintWhateverTheirPositions)
{
    struct Case {
        const char *what;
        int positions[7]; // biblio, resources, addendum 1, addendum 2, privacy, limit, profile
        bool text[7];
        QStringList keys;
    };
    const Case cases[] = {
        {"3, 1 and 1 for the three with text",
         {3, 1, 1, 4, 5, 6, 7},
         {true, true, true, false, false, false, false},
         {"b_resources", "d_addendum1", "c_biblio"}},
        {"all 0: the order they are added in",
         {0, 0, 0, 0, 0, 0, 0},
         {true, true, true, true, true, true, true},
         {"c_biblio", "b_resources", "d_addendum1", "e_addendum2", "g_resources", "h_resources", "f_addendum3"}},
        {"a 0 with text before a 1; an empty 0 not at all",
         {1, 0, 0, 1, 1, 1, 1},
         {true, false, true, false, false, false, false},
         {"d_addendum1", "c_biblio"}},
    };
    SectionsHome home;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const char *orders[] = {"biblio_ord", "resour_ord", "add1_ord", "add2_ord", "priv_ord", "limit_ord", "profil_ord"};
        const char *fields[] = {"biblio", "resources", "addendum1", "addendum2", "privacy", "limit", "addendum3"};
        Row r;
        for (int i = 0; i < 7; ++i) {
            r.push_back({orders[i], c.positions[i]});
            r.push_back({fields[i], c.text[i] ? QStringLiteral("Text %1").arg(i) : QString()});
        }
        home.texts(r);
        reports::summaryprep(home.session);
        EXPECT_EQ(home.rowsOf("tempsummary", {"field"}), c.keys);
    }
}

TEST(Sections, EmptyTextsGiveNoRowsAndLettersLoseTheirTrailingLines)
{
    SectionsHome home;
    home.texts({{"scope", "Scope for <firstname>"},
                {"scopet", "Scope of Work"},
                {"cover1", "One  \r\n\r\n  "},
                {"cover1t", "First"},
                {"cover2", " \r\n\t "},
                {"cover3", "Three"},
                {"uspap", "Dear <firstname>,\r\n\r\nYours.\r\n\r\n   \r\n"},
                {"cert", "\r\n  \r\n"},
                {"addendum1", "Kept lines\r\n\r\n  "},
                {"resources", "\n \n"}});
    reports::coverprep(home.session);
    EXPECT_EQ(home.rowsOf("coversummary", {"field", "title", "fieldname"}),
              QStringList({"b_scope|Scope of Work|Scope", "b_cover1|First|Cover1", "b_cover3||Cover3"}))
        << "an empty cover 2 leaves no gap";
    auto &cover = home.session.area("coversummary");
    cover.goTop();
    EXPECT_EQ(cover.text("memovalue"), "Scope for Margaret");
    cover.skip();
    EXPECT_EQ(cover.text("memovalue"), "One  \r\n\r\n") << "a cover keeps its line ends, losing only the last blanks";

    reports::transmittalprep(home.session);
    EXPECT_EQ(home.rowsOf("transsummary", {"memovalue"}), QStringList{"Dear Margaret,\r\n\r\nYours."});
    reports::certprep(home.session);
    EXPECT_EQ(home.session.area("certsummary").count(), 0u) << "a letter of blanks and line ends is empty";

    reports::summaryprep(home.session);
    EXPECT_EQ(home.rowsOf("tempsummary", {"field"}), QStringList{"d_addendum1"});
    home.session.area("tempsummary").goTop();
    EXPECT_EQ(home.session.area("tempsummary").text("memovalue"), "Kept lines\r\n\r\n");

    home.texts({{"addendum1", ""}});
    reports::summaryprep(home.session);
    EXPECT_EQ(home.session.area("tempsummary").count(), 0u) << "blanks and line feeds only: no addendum at all";
}

TEST(Sections, TheTitlePageIsOneRowMergedInMemory)
{
    SectionsHome home;
    home.session.area("preferences").replace({{"titlepg", ""}});
    reports::titleprep(home.session);
    reports::titlerichtext(home.session);
    EXPECT_EQ(home.session.area("titlesummary").count(), 1u) << "an empty title page still has its row";
    EXPECT_EQ(home.session.area("titlesummary").value("gtitlepg").toBytes(), QByteArray());

    home.texts({{"firstname", "Smith {Jr.} \\"}, {"lastname", QString::fromUtf8("Söhne")}});
    home.session.area("preferences").replace(
        {{"titlepg", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\qc Prepared for <fullname>\\par\r\n}\r\n \r\n"}});
    const QStringList before = QDir(home.data("sharedfiles")).entryList(QDir::Files);
    reports::titleprep(home.session);
    reports::titlerichtext(home.session);
    EXPECT_EQ(QDir(home.data("sharedfiles")).entryList(QDir::Files), before) << "no file in the shared folder";
    auto &title = home.session.area("titlesummary");
    title.goTop();
    const QByteArray document = title.value("gtitlepg").toBytes();
    EXPECT_TRUE(document.endsWith("}")) << "trailing line ends dropped";
    QTextDocument doc;
    const platform::rtf::ReadResult r = platform::rtf::read(document, doc);
    EXPECT_TRUE(r.complete) << r.problem.toStdString();
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Prepared for Smith {Jr.} \\ Söhne"));

    // The title layout prints it, with the page and the footer of a report run.
    home.session.setVar("_alt_date", QDate(2025, 4, 14));
    home.session.setVar("startpn1", 2);
    home.session.setVar("_grandtotal", 9);
    home.session.area("preferences").replace("footer", "Typed footer");
    reports::reportsettings(home.session);
    const QString pdf = home.path("title.pdf");
    platform::report::Callbacks callbacks;
    platform::report::ListenerOptions options;
    options.pdfPath = pdf;
    platform::report::Listener listener(platform::report::Listener::Mode::Pdf, home.session, callbacks, options);
    listener.queue(reports::titleLayout());
    listener.run();
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Prepared for Smith {Jr.} \\ Söhne")));
    EXPECT_TRUE(printed.contains("Page 3 of 9")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Typed footer")) << printed.toStdString();
}

TEST(Sections, StoredTextsKeepTheirCodes)
{
    SectionsHome home;
    home.texts({{"uspap", "<firstname>"},  {"cert", "<lastname>"},    {"scope", "<city>"},
                {"cover2", "<zip>\r\n"},   {"biblio", "<email>"},     {"addendum3", "<fullname>"}});
    home.session.area("preferences").replace({{"titlepg", "{\\rtf1 <fullname>}"}});
    const QByteArray before = home.digest();
    for (auto prep : {reports::titleprep, reports::titlerichtext, reports::transmittalprep, reports::certprep,
                      reports::coverprep, reports::summaryprep})
        prep(home.session);
    EXPECT_EQ(home.digest(), before);
    EXPECT_EQ(home.rowsOf("transsummary", {"memovalue"}), QStringList{"Margaret"});
    EXPECT_EQ(home.session.area("customer").text("uspap"), "<firstname>");
}

} // namespace
