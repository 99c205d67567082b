// The printout of a quick appraisal: which layouts are queued, the covers
// merged in their copy only, and page numbers that run on across the chain.

#include "quickhome.h"

#include "platform/report/forms/previewwindow.h"
#include "quick/printout.h"
#include "quick/quickbook.h"

#include <gtest/gtest.h>

using namespace quicktest;

namespace {

struct Printed {
    QStringList queued;
    std::vector<QStringList> pages; // the texts of each page
};

Printed print(QuickHome &home)
{
    Printed out;
    platform::report::ListenerOptions options;
    options.showPreview = [&](platform::report::forms::PreviewWindow &w) {
        for (const platform::report::Page &page : w.pages()) {
            QStringList texts;
            for (const platform::report::DrawOp &op : page.ops)
                if (op.kind == platform::report::DrawOp::Text)
                    texts << op.text;
            out.pages.push_back(texts);
        }
    };
    home.rows().goTop("quick");
    out.queued = quick::printQuick(home.rows(), options);
    return out;
}

QString allText(const Printed &p)
{
    QStringList all;
    for (const QStringList &page : p.pages)
        all << page.join(' ');
    return all.join('\n');
}

} // namespace

TEST(QuickPrintout, OnlyAFilledCoverIsQueuedAndTheChainEndsWithTheClosingLayout)
{
    struct Case {
        const char *cover1;
        const char *cover2;
        QStringList queued;
        const char *why;
    };
    const Case cases[] = {
        {"", "Dear <clientname>", {"quickcover2", "quickesig", "quick", "AppraisalReport"}, "only cover 2"},
        {"   ", "  ", {"quickesig", "quick", "AppraisalReport"}, "blank covers start at the signature"},
        {"One", "Two", {"quickcover", "quickcover2", "quickesig", "quick", "AppraisalReport"}, "both covers"},
    };
    for (const Case &c : cases) {
        QuickHome home;
        home.addQuick({{{"cname", "Avery"}, {"mcover", c.cover1}, {"mcover2", c.cover2}}});
        const Printed p = print(home);
        EXPECT_EQ(p.queued, c.queued) << c.why;
        EXPECT_FALSE(p.pages.empty()) << c.why << ": one preview";
        EXPECT_FALSE(home.session.isOpen("covercur")) << c.why;
        EXPECT_FALSE(home.session.hasVar("_quickid")) << c.why;
    }
}

TEST(QuickPrintout, CodesAreMergedInTheCopyAndThePageNumbersRunOn)
{
    QuickHome home;
    home.setCompany({{"firstname", "Ann"}, {"lastname", ""}, {"sigd", "Signed in good faith"}});
    QString longCover = "Dear <clientname> of <clientcity>, from <appraisername>";
    for (int i = 0; i < 70; ++i)
        longCover += "\nLine " + QString::number(i);
    home.addQuick({{{"cname", "Avery"}, {"ccity", "Ottawa"}, {"mcover", longCover}, {"cotype", "Vase"},
                    {"cvaltype", "Other"}, {"cvaltypeo", "Estate Value"}, {"luseval2", true},
                    {"cvaltype2", "Market Value"}, {"luseesig", true}, {"title", "Valuation Report"},
                    {"mesigdiscl", "Signed in good faith"}}});
    home.messages.clear();
    const Printed p = print(home);
    const QString text = allText(p);
    EXPECT_TRUE(text.contains("Dear Avery of Ottawa, from <appraisername>")) << "no last name: the code stays";
    EXPECT_EQ(home.session.area("quick").text("mcover"), longCover) << "the stored cover keeps its codes";
    ASSERT_GE(p.pages.size(), 4u);
    EXPECT_TRUE(p.pages[2].contains("Signed in good faith")) << "the signature page follows the two cover pages";
    EXPECT_TRUE(p.pages[2].contains("Page 3"));
    EXPECT_TRUE(text.contains("Estate Value")) << "the first valuation's name";
    EXPECT_TRUE(text.contains("Market Value")) << "the second valuation prints while it is in use";
    const QStringList said = testsupport::texts(home.messages);
    EXPECT_EQ(said, QStringList({"Checking for merge codes to enter into cover documents",
                                 "Finished checking for merge codes to enter into cover documents",
                                 "Creating cover pages....", "Creating signature pages....",
                                 "Creating object report...."}));
}

// The client's block leaves out what is empty: no blank line for a missing
// second address line, no comma or blank before a missing state or postal code.
TEST(QuickPrintout, TheClientsAddressLeavesOutItsEmptyParts)
{
    struct Case {
        const char *addr2, *city, *state, *postal;
        QString cityLine;
    };
    const Case cases[] = {
        {"", "Amherst", "MA", "01002", "Amherst, MA 01002"},
        {"Apartment 4", "Amherst", "", "", "Amherst"},
        {"", "Amherst", "MA", "", "Amherst, MA"},
        {"", "Amherst", "", "01002", "Amherst, 01002"},
        {"", "", "MA", "01002", "MA 01002"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cityLine.toStdString());
        QuickHome home;
        home.addQuick({{{"cname", "Avery"}, {"caddr1", "12 Elm Street"}, {"caddr2", c.addr2}, {"ccity", c.city},
                        {"cstate", c.state}, {"cpostal", c.postal}, {"cotype", "Vase"}}});
        platform::report::ListenerOptions options;
        std::vector<platform::report::DrawOp> texts;
        options.showPreview = [&](platform::report::forms::PreviewWindow &w) {
            for (const platform::report::Page &page : w.pages())
                for (const platform::report::DrawOp &op : page.ops)
                    if (op.kind == platform::report::DrawOp::Text && texts.empty() == (op.text == "12 Elm Street"))
                        texts.push_back(op);
        };
        home.rows().goTop("quick");
        quick::printQuick(home.rows(), options);
        // The lines from the first address line on, as they stand one under the other.
        ASSERT_GE(texts.size(), 3u);
        const QString wantSecond = *c.addr2 ? QString::fromLatin1(c.addr2) : c.cityLine;
        EXPECT_EQ(texts[1].text, wantSecond);
        EXPECT_LT(texts[1].rect.top() - texts[0].rect.top(), texts[0].rect.height() * 1.5) << "no blank line between";
        if (*c.addr2)
            EXPECT_EQ(texts[2].text, c.cityLine);
    }
}
