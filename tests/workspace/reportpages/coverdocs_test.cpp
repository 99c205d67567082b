// The Cover Docs tab's own rules without widgets: loading a title page from
// an RTF file, the defaults for future appraisals, and the signature picture.

#include "qtprinting.h"
#include "workspacehome.h"

#include "platform/dbf/table.h"
#include "platform/rtf/codepage.h"
#include "workspace/frame/statistics.h"
#include "workspace/reportpages/coverdocs.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>


namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using wstest::WorkspaceHome;

QByteArray fixture()
{
    return testsupport::readAll(QStringLiteral(TV_REPORTPAGES_FIXTURES "/titlepage.rtf"));
}

QString write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

TEST(TitleFile, AReadOnlyDocumentLoadsAndIsNeverOpenedForWriting)
{
    WorkspaceHome home;
    const QString path = write(home.path("title.rtf"), fixture());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QDateTime modified = QFileInfo(path).lastModified();

    EXPECT_TRUE(workspace::reportpages::loadTitleFile(home.session, path));
    EXPECT_EQ(platform::rtf::encodeCp1252(home.session.area("preferences").text("titlepg")), fixture())
        << "a document read whole is kept as its author saved it";
    EXPECT_EQ(home.stored("preferences", "titlepg").toString(), home.session.area("preferences").text("titlepg"));
    EXPECT_EQ(testsupport::readAll(path), fixture());
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Loading document..."});
}

TEST(TitleFile, WhatCannotBeLoadedIsRefusedAndTheTitleKept)
{
    struct Case {
        const char *what;
        QString path;
        const char *title;
        const char *text;
        int timeout;
    };
    WorkspaceHome home;
    const Case cases[] = {
        {"no file chosen", QString(), "No File Selected", "No file selected..", 2000},
        {"a file that cannot be read", home.path("gone.rtf"), "Could not open file",
         "Cannot Open the file selected, check to see if you have it open in another program..", 0},
        {"a folder", home.path(), "Could not open file",
         "Cannot Open the file selected, check to see if you have it open in another program..", 0},
        {"a letter that is no RTF", write(home.path("letter.txt"), "Dear client,"), "Could not open file",
         "The file selected is not a rich text document. Save the Word document as RTF and load that file..", 0},
    };
    home.session.area("preferences").replace("titlepg", "{\\rtf1 Kept}");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        home.messages.clear();
        EXPECT_FALSE(workspace::reportpages::loadTitleFile(home.session, c.path));
        ASSERT_EQ(home.messages.shown().size(), 1u);
        EXPECT_EQ(home.messages.shown().front().title, c.title);
        EXPECT_EQ(home.messages.shown().front().text, c.text);
        EXPECT_EQ(home.messages.shown().front().timeoutMs, c.timeout);
        EXPECT_EQ(home.session.area("preferences").text("titlepg"), "{\\rtf1 Kept}");
    }
}

TEST(TitleFile, ADamagedDocumentLoadsWhatCouldBeReadAndSaysSo)
{
    WorkspaceHome home;
    const QByteArray whole = fixture();
    const QByteArray cut = whole.left(whole.indexOf("Prepared for") + 8); // "Prepared", then nothing
    EXPECT_TRUE(workspace::reportpages::loadTitleFile(home.session, write(home.path("cut.rtf"), cut)));
    const QString stored = home.session.area("preferences").text("titlepg");
    EXPECT_TRUE(stored.startsWith("{\\rtf1")) << "stored as RTF we wrote, which reads whole";
    EXPECT_TRUE(stored.contains("Fine Art, Antiques and Silver"));
    EXPECT_TRUE(stored.contains("Prepared"));
    EXPECT_TRUE(stored.trimmed().endsWith("}"));
    ASSERT_EQ(home.messages.shown().size(), 2u);
    EXPECT_EQ(home.messages.shown()[1].kind, common::Kind::Warning);
    EXPECT_EQ(home.messages.shown()[1].title, "Title page loaded in part");
}

TEST(Defaults, TheTitleAndTenContentsEntriesGoToTheTemplate)
{
    WorkspaceHome home;
    auto &prefs = home.session.area("preferences");
    std::vector<std::pair<std::string, platform::dbf::Value>> mine;
    for (const auto &e : workspace::reportpages::contentsEntries())
        mine.emplace_back(e.field, QStringLiteral("Mine %1").arg(QLatin1String(e.field)));
    prefs.replace(mine);
    prefs.replace("titlepg", "{\\rtf1 My title}");
    const QString templatePath = home.data("default/preferences.dbf");
    auto before = Table::open(templatePath, OpenMode::ReadOnly);
    std::map<std::string, QString> kept;
    for (const char *f : {"ti_cert", "ti_valsum", "ti_com", "ti_index"})
        kept[f] = before->value(1, f).toString();
    before->close();

    workspace::reportpages::contentsAsDefaults(home.session);
    workspace::reportpages::titleAsDefault(home.session);

    auto after = Table::open(templatePath, OpenMode::ReadOnly);
    for (const auto &e : workspace::reportpages::contentsEntries()) {
        SCOPED_TRACE(e.field);
        const QString value = after->value(1, e.field).toString().trimmed();
        if (e.copiedAsDefault)
            EXPECT_EQ(value, QStringLiteral("Mine %1").arg(QLatin1String(e.field)));
        else
            EXPECT_EQ(value, kept[e.field].trimmed()) << "not copied";
    }
    EXPECT_EQ(after->value(1, "titlepg").toString(), "{\\rtf1 My title}");
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"These values set as default for future appraisals.....",
                           "Current title document set as default for future appraisals..."}));
    int copied = 0;
    for (const auto &e : workspace::reportpages::contentsEntries())
        copied += e.copiedAsDefault;
    EXPECT_EQ(copied, 10);
}

TEST(Signature, APickReplacesItACancelKeepsItAndRemoveEmptiesIt)
{
    WorkspaceHome home;
    const QString picture = home.path("sig.png");
    QImage(468, 60, QImage::Format_RGB32).save(picture);
    workspace::reportpages::signatureChosen(home.session, picture);
    EXPECT_EQ(home.stored("company", "sig").toString(), picture);
    EXPECT_EQ(home.session.var("_sig").toString(), picture);

    workspace::reportpages::signatureChosen(home.session, QString()); // the dialog was cancelled
    EXPECT_EQ(home.stored("company", "sig").toString(), picture);
    EXPECT_EQ(home.session.var("_sig").toString(), picture);

    workspace::reportpages::removeSignatureGraphic(home.session);
    EXPECT_EQ(home.stored("company", "sig").toString(), "");
    EXPECT_EQ(home.session.var("_sig").toString(), "");
    EXPECT_TRUE(QFileInfo::exists(picture)) << "the picture file is not touched";
}

} // namespace
