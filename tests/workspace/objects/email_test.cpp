#include "workspacehome.h"

#include "workspace/objects/email.h"

#include <gtest/gtest.h>

using namespace workspace::objects;
using platform::dbf::Decimal;
using wstest::WorkspaceHome;

namespace {

class RecordingDesktop : public platform::mail::Desktop {
public:
    std::vector<platform::mail::Message> messages;
    bool succeed = true;
    platform::mail::Result openLink(const QUrl &) override { return {succeed, {}}; }
    platform::mail::Result compose(const platform::mail::Message &m) override
    {
        messages.push_back(m);
        return {succeed, succeed ? QString() : QStringLiteral("refused")};
    }
    bool available() const override { return true; }
};

struct Mailed {
    WorkspaceHome home;
    QString picture1, picture3, picture4;
    Mailed()
    {
        home.session.area("company").replace({{"firstname", " Pat "},
                                              {"lastname", "Quill"},
                                              {"orgname", "Quill Appraisals"},
                                              {"emailname", "pat@example.com"}});
        auto &labels = home.session.area("labels");
        for (const char *f : {"type", "material", "date", "origin", "maker", "inscript", "title", "subject", "desc",
                              "features", "provenance", "condition", "measure", "flex1", "flex2", "flex3", "flex4"})
            labels.replace(f, QString());
        labels.replace({{"maker", "Artist"}, {"flex2", "Finish"}});
        home.session.area("preferences").replace({{"appr_type", "Replacement Value"}});
        picture1 = home.file("front.jpg", 100);
        picture3 = home.file("Back.JPG", 100);
        picture4 = home.file("detail.jpg", 100);
        home.addObject(1, {{"type", " Tea service "},
                           {"maker", "Gorham"},
                           {"descriptio", "Five pieces"},
                           {"flex2", "Bright"},
                           {"flex5", "never mailed"},
                           {"value", Decimal::currency(123456750)},
                           {"image1", picture1},
                           {"image2", home.path("missing.jpg")},
                           {"image3", home.path("back.jpg")},
                           {"image4", picture4}});
    }
};

TEST(ObjectMail, SubjectBlocksValueAndSignature)
{
    Mailed m;
    const platform::mail::Message mail = objectMail(m.home.session);
    EXPECT_EQ(mail.subject, "Information from Pat Quill-Quill Appraisals");
    EXPECT_EQ(mail.body.toStdString(), "Type: Tea service\n\n"
                                       "Artist: Gorham\n\n"
                                       "Description: Five pieces\n\n"
                                       "Finish: Bright\n\n"
                                       "Replacement Value: $ 12345.68\n\n\n"
                                       "Pat Quill\nQuill Appraisals\npat@example.com");
    EXPECT_EQ(mail.attachments, QStringList({m.picture1, m.picture3}))
        << "pictures 1 to 3 whose files exist (found without regard to case); never 4 to 6";
}

TEST(ObjectMail, ValuesKeepToNineCharacters)
{
    struct Case {
        int64_t tenThousandths;
        const char *text;
        const char *guards;
    };
    const Case cases[] = {
        {12345000, "$  1234.50", "right-aligned in nine characters"},
        {9999999900, "$999999.99", "exactly nine"},
        {12345678900, "$1234567.9", "one decimal gives way, rounded"},
        {123456785000, "$ 12345679", "both decimals give way, rounded"},
        {9999999990000, "$999999999", "the widest whole amount"},
        {10000000000000, "$*********", "a billion does not fit"},
        {-12345678900, "$ -1234568", "the sign takes a place"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mailValueText(Decimal::currency(c.tenThousandths)).toStdString(), c.text) << c.guards;
}

TEST(ObjectMail, NoValueLineForZeroAndTheValuationTypeNamesTheValue)
{
    Mailed m;
    auto &object = m.home.session.area("object");
    object.replace("value", Decimal::currency(0));
    EXPECT_FALSE(objectMail(m.home.session).body.contains("Replacement Value"));
    object.replace("value", Decimal::currency(50000));
    m.home.session.area("preferences").replace({{"appr_type", "Other"}, {"appr_typeo", "Probate Value"}});
    EXPECT_TRUE(objectMail(m.home.session).body.contains("\n\nOther: $     5.00\n\n\n"))
        << "the valuation type as stored, not the page's caption for it";
}

TEST(ObjectMail, AFailedHandOffIsReportedNeverShownAsSent)
{
    Mailed m;
    RecordingDesktop desktop;
    platform::mail::Desktop *previous = platform::mail::setDesktop(&desktop);
    EXPECT_TRUE(emailObject(m.home.session));
    desktop.succeed = false;
    EXPECT_FALSE(emailObject(m.home.session));
    platform::mail::setDesktop(previous);
    EXPECT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(testsupport::texts(m.home.messages), QStringList{"Email not sent........"});
    EXPECT_EQ(m.home.messages.shown().front().title, "Message not sent");
}

} // namespace
