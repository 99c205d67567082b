#include "platform/mail/mail.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MailLinks, UserTextIsPercentEncodedSoItCannotChangeTheLink)
{
    struct Case {
        QString text;
        QString encoded;
    } cases[] = {
        {"a&b", "a%26b"},           // would start another header field
        {"#3", "%233"},             // would start a fragment
        {"why?", "why%3F"},         // would start another query
        {"a=b", "a%3Db"},
        {"100%", "100%25"},
        {"two words", "two%20words"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"café", "caf%C3%A9"},      // UTF-8, as RFC 6068 asks
        {"a-b.c_d~e", "a-b.c_d~e"}, // unreserved characters stay
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::mail::percentEncode(c.text), c.encoded) << c.text.toStdString();
}

TEST(MailLinks, HeaderFieldsFollowTheAddressInTheirOrder)
{
    const QUrl link = platform::mail::mailtoLink("support@tavrell.example", {{"subject", "A & B"}, {"body", "x\r\ny"}});
    EXPECT_EQ(link.toEncoded(), "mailto:support@tavrell.example?subject=A%20%26%20B&body=x%0D%0Ay");
    EXPECT_EQ(platform::mail::mailtoLink("", {{"subject", "s"}}).toEncoded(), "mailto:?subject=s")
        << "without an address the user picks the recipient";
}

TEST(MailHandOff, TheMessageGoesToTheMailProgramAsArgumentsNeverAsCommandText)
{
    platform::mail::Message m;
    m.subject = "Error log from Ann Lee-Lee & Co; rm -rf ~";
    m.body = "Error Log Attached";
    m.attachments = {"/data/errorlog.dbf", "/data/errorlog.fpt"};
    EXPECT_EQ(platform::mail::xdgEmailArguments(m),
              (QStringList{"--utf8", "--subject", m.subject, "--body", "Error Log Attached", "--attach",
                           "/data/errorlog.dbf", "--attach", "/data/errorlog.fpt"}));
}

// A stand-in mail program: records its arguments and exits with `code`.
QString fakeMailProgram(const QTemporaryDir &dir, int code)
{
    const QString path = dir.filePath(QString("mail%1.sh").arg(code));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"%1\"\nexit %2\n")
                .arg(dir.filePath("args"))
                .arg(code)
                .toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

TEST(MailHandOff, AFailedHandOffIsReportedAsFailed)
{
    QTemporaryDir dir;
    QFile attachment(dir.filePath("errorlog.dbf"));
    attachment.open(QIODevice::WriteOnly);
    attachment.write("x");
    attachment.close();
    platform::mail::Message m;
    m.subject = "s";
    m.attachments = {attachment.fileName()};

    struct Case {
        const char *guards;
        QString program;
        QStringList attachments;
        bool ok;
    } cases[] = {
        {"the mail program took it", fakeMailProgram(dir, 0), {attachment.fileName()}, true},
        {"the mail program refused it", fakeMailProgram(dir, 4), {attachment.fileName()}, false},
        {"there is no mail program", dir.filePath("no-such-program"), {attachment.fileName()}, false},
        {"an attachment is missing", fakeMailProgram(dir, 0), {dir.filePath("gone.dbf")}, false},
    };
    for (const Case &c : cases) {
        platform::mail::SystemDesktop desktop(c.program);
        m.attachments = c.attachments;
        const platform::mail::Result r = desktop.compose(m);
        EXPECT_EQ(r.ok, c.ok) << c.guards;
        EXPECT_EQ(r.error.isEmpty(), c.ok) << c.guards << ": a failure says why";
    }
    QFile args(dir.filePath("args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_TRUE(args.readAll().contains("--attach\n" + attachment.fileName().toUtf8()));
}

} // namespace
