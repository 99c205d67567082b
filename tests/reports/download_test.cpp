// The layout download from a folder given as a file address, over a scratch
// copy of the data folder: which zips replace layouts and which replace
// nothing, and what each step says.

#include "workspacehome.h"

#include "platform/zip/zip.h"
#include "reports/download.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

namespace {

using reports::Downloaded;

class DownloadHome : public wstest::WorkspaceHome {
public:
    DownloadHome() : server(path("server")) { QDir().mkpath(server); }
    QString layouts() const { return session.datafolder() + "reports"; }
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> out;
        for (const QString &f : QDir(layouts()).entryList(QDir::Files | QDir::Hidden))
            out[f] = testsupport::readAll(QDir(layouts()).filePath(f));
        return out;
    }
    // A zip of the server's, entries named as given, holding the texts given.
    void zip(const QString &name, const std::vector<std::pair<QString, QByteArray>> &entries)
    {
        std::vector<platform::zip::Entry> list;
        int i = 0;
        for (const auto &[entry, text] : entries) {
            const QString source = path(QStringLiteral("src%1").arg(i++));
            QFile f(source);
            f.open(QIODevice::WriteOnly);
            f.write(text);
            list.push_back({source, entry, {}});
        }
        platform::zip::write(QDir(server).filePath(name), list);
    }
    Downloaded run(const QString &version = "6.0.1")
    {
        messages.clear();
        return reports::ftp_reports(session, {QUrl::fromLocalFile(server).toString(), {}, {}}, version);
    }
    QByteArray layout(const char *marker) const
    {
        return QByteArray(R"({"format": "tavrell-layout", "version": 1, "bands": {"detail": {"height": 10, "items": [)"
                          R"({"type": "text", "name": "txtA", "x": 0, "y": 0, "width": 100, "height": 10, "expr": "')") +
               marker + R"('", "font": {"face": "Arial"}}]}}})";
    }
    QStringList titles() const
    {
        QStringList t;
        for (const auto &m : messages.shown())
            if (!m.title.isEmpty())
                t << m.title;
        return t;
    }
    QString server;
};

TEST(Download, AZipOfTwoLayoutsReplacesThoseTwoAndNothingElse)
{
    DownloadHome home;
    home.zip("6.0.1.zip", {{"toc.tvl", home.layout("NEW TOC")}, {"cert.tvl", home.layout("NEW CERT")}});
    const auto before = home.files();
    ASSERT_TRUE(before.count("toc.tvl") && before.count("cert.tvl"));
    EXPECT_EQ(home.run(), Downloaded::Installed);
    const auto after = home.files();
    EXPECT_EQ(after.at("toc.tvl"), home.layout("NEW TOC"));
    EXPECT_EQ(after.at("cert.tvl"), home.layout("NEW CERT"));
    ASSERT_TRUE(after.count("6.0.1.zip")) << "the zip stays beside the layouts it brought";
    EXPECT_EQ(after.at("6.0.1.zip"), testsupport::readAll(QDir(home.server).filePath("6.0.1.zip")));
    auto others = [](std::map<QString, QByteArray> m) {
        m.erase("toc.tvl");
        m.erase("cert.tvl");
        m.erase("6.0.1.zip");
        return m;
    };
    EXPECT_TRUE(others(after) == others(before)) << "every other layout as it was, and nothing else left beside them";
    EXPECT_EQ(home.titles(), (QStringList{"Connection Successful", "Download complete", "Install complete"}));
    EXPECT_EQ(home.messages.shown().back().text, "New reports installed");
}

TEST(Download, AnInstallThatFailsMidwayLeavesEveryOldLayout)
{
    DownloadHome home;
    // The second entry's name is a folder of the layouts' folder: it cannot
    // be replaced, after the first entry was already swapped in.
    QDir(home.layouts()).mkpath("zz.tvl/inside");
    home.zip("6.0.1.zip", {{"toc.tvl", home.layout("NEW TOC")}, {"zz.tvl", home.layout("NEW ZZ")}});
    const auto before = home.files();
    EXPECT_EQ(home.run(), Downloaded::Refused);
    EXPECT_TRUE(home.files() == before) << "the layout swapped first has its old text back; no zip kept";
    EXPECT_TRUE(QFileInfo(QDir(home.layouts()).filePath("zz.tvl/inside")).isDir());
    EXPECT_EQ(home.messages.shown().back().title, "Install Failed");
    EXPECT_FALSE(home.titles().contains("Install complete"));
}

TEST(Download, ADamagedOrHostileZipReplacesNothing)
{
    struct Case {
        const char *what;
        std::vector<std::pair<QString, QByteArray>> entries;
        bool truncate;
    };
    DownloadHome fixture;
    const QByteArray good = fixture.layout("NEW");
    const Case cases[] = {
        {"a truncated zip", {{"toc.tvl", good}, {"cert.tvl", good}}, true},
        {"a way out of the folder", {{"toc.tvl", good}, {"../x.tvl", good}}, false},
        {"an absolute path", {{"toc.tvl", good}, {"/tmp/tavrell-x.tvl", good}}, false},
        {"a folder", {{"toc.tvl", good}, {"sub/x.tvl", good}}, false},
        {"a file that is no layout", {{"toc.tvl", good}, {"cert.tvl", "REPORT FORM cert"}}, false},
        {"another kind of file", {{"toc.tvl", good}, {"readme.txt", "hello"}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DownloadHome home;
        home.zip("6.0.1.zip", c.entries);
        if (c.truncate) {
            QFile f(QDir(home.server).filePath("6.0.1.zip"));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.resize(f.size() / 2);
        }
        const auto before = home.files();
        EXPECT_EQ(home.run(), Downloaded::Refused);
        EXPECT_TRUE(home.files() == before);
        EXPECT_FALSE(QFile::exists("/tmp/tavrell-x.tvl"));
        ASSERT_FALSE(home.messages.shown().empty());
        EXPECT_EQ(home.messages.shown().back().title, "Install Failed");
        EXPECT_EQ(home.messages.shown().back().text, "Could not install the new report files...");
        EXPECT_EQ(home.messages.shown().back().kind, common::Kind::Stop);
    }
}

TEST(Download, TheZipAskedForFollowsTheVersionAndNoServerIsNoConnection)
{
    DownloadHome home;
    home.zip("6.0.1.zip", {{"toc.tvl", home.layout("NEW")}});
    EXPECT_EQ(reports::updateFileName("6.0.1"), "6.0.1.zip");
    EXPECT_EQ(home.run("6.0.2"), Downloaded::NoUpdate);
    EXPECT_EQ(home.titles(), (QStringList{"Connection Successful", "No new report files"}));
    EXPECT_EQ(home.messages.shown().back().text, "Could not find any new report files...");

    for (const char *url : {"", "http://example.invalid/reports", "ftp://example.invalid/reports"}) {
        SCOPED_TRACE(url);
        home.messages.clear();
        const auto before = home.files();
        EXPECT_EQ(reports::ftp_reports(home.session, {url, "reports", "secret*Pass1234"}, "6.0.1"), Downloaded::NoConnection);
        EXPECT_EQ(home.titles(), QStringList{"Connection Failed"});
        EXPECT_EQ(home.messages.shown().back().text, "Could not connect to report server. Try again later....");
        EXPECT_EQ(home.messages.shown().back().timeoutMs, 0) << "stays until closed";
        for (const auto &m : home.messages.shown())
            EXPECT_FALSE(m.text.contains("secret")) << "the password is never shown";
        EXPECT_TRUE(home.files() == before);
    }
}

} // namespace
