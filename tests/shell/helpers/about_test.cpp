#include "datafolder.h"
#include "recorders.h"

#include "shell/helpers/about.h"
#include "store/opening.h"

#include <gtest/gtest.h>

using namespace shell::helpers;
using platform::dbf::Table;

namespace {

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        home.session.global = "sample";
        store::use(home.session, home.places);
        home.messages.clear();
    }
    void setCompany(const char *field, const platform::dbf::Value &value)
    {
        home.session.area("company").replace(field, value);
    }
    testsupport::ScratchHome home;
};

TEST_F(AboutTest, GathersItsValuesWhileOpenAndReleasesThemAfter)
{
    setCompany("firstname", "Ann ");
    setCompany("lastname", " Lee");
    setCompany("orgname", "Lee Appraisals");
    setCompany("reporte", true);
    home.session.setVar("_iswordinstalled", true);
    home.session.setVar("_wordversion", "libreoffice-writer.desktop");
    home.session.setVar("_isexcelinstalled", false);
    home.session.setVar("_excelversion", 0);
    home.session.setVar("_build", "kept by someone else");
    {
        AboutInfo about(home.session, 96);
        EXPECT_EQ(about.appVersion(), programVersion());
        EXPECT_FALSE(about.appVersion().isEmpty()) << "the version comes from the build";
        EXPECT_EQ(about.build(), programBuild());
        EXPECT_EQ(about.osName(), operatingSystemName());
        EXPECT_FALSE(about.osName().isEmpty());
        EXPECT_EQ(about.screenDpi(), 96);
        EXPECT_EQ(about.registeredName(), "Ann Lee");
        EXPECT_EQ(about.registeredCompany(), "Lee Appraisals");
        EXPECT_EQ(about.reportEngine(), "80") << "the older report behaviour when `reporte` is set";
        EXPECT_EQ(about.wordInstalled(), "Yes");
        EXPECT_EQ(about.wordVersion(), "libreoffice-writer.desktop");
        EXPECT_EQ(about.excelInstalled(), "No");
        EXPECT_EQ(about.excelVersion(), "0");
        EXPECT_EQ(about.outlookInstalled(), "No") << "a probe that never ran counts as not found";
        EXPECT_EQ(about.outlookVersion(), "0");
        for (const char *var : {"app_version", "_about_osv", "iscreendpi", "gcregname", "gcregcomp", "_reporteng",
                                "_ro", "_rp"})
            EXPECT_TRUE(home.session.hasVar(var)) << var;
    }
    for (const char *var : {"app_version", "_about_osv", "iscreendpi", "gcregname", "gcregcomp", "_reporteng",
                            "_ro", "_rp"})
        EXPECT_FALSE(home.session.hasVar(var)) << var << " is released when the window closes";
    EXPECT_EQ(home.session.var("_build").toString(), "kept by someone else");
}

TEST_F(AboutTest, TheMultiUserLabelAndTheReportEngineFollowCompany)
{
    for (bool multi : {false, true}) {
        setCompany("multi", multi);
        setCompany("reporte", false);
        AboutInfo about(home.session, 120);
        EXPECT_EQ(about.multiUser(), multi);
        EXPECT_EQ(about.reportEngine(), "90");
    }
}

TEST_F(AboutTest, TheMakerComesFromTheSettings)
{
    testsupport::Settings settings;
    {
        AboutInfo about(home.session, 96);
        EXPECT_TRUE(about.makerSite().isEmpty()) << "nothing of the maker is built in";
        EXPECT_TRUE(about.socialPage("facebook").isEmpty());
    }
    settings.set("maker/name", "Tavrell Software Inc");
    settings.set("maker/website", "www.tavrell.example");
    settings.set("maker/linkedin", "https://linkedin.example/tavrell");
    settings.set("support/email", "support@tavrell.example");
    AboutInfo about(home.session, 96);
    EXPECT_EQ(about.makerName(), "Tavrell Software Inc");
    EXPECT_EQ(about.makerSite(), "www.tavrell.example");
    EXPECT_EQ(about.socialPage("linkedin"), "https://linkedin.example/tavrell");
    EXPECT_EQ(about.supportEmail(), "support@tavrell.example");
}

TEST_F(AboutTest, DiagnosticsShowTheSessionAndTheAppraisalsSettings)
{
    home.session.setVar("cprinter", "Office Laser");
    home.session.setVar("_autocomptablename", "/data/sharedfiles/autocomp.dbf");
    home.session.area("preferences").replace("rep_font", "Garamond");
    home.session.area("preferences").replace("report_f", "Use Report Format C");
    home.session.area("preferences").replace("p_newpage", true);
    std::vector<Diagnostics::Line> lines;
    {
        Diagnostics diags(home.session);
        lines = diags.lines();
        EXPECT_EQ(home.session.var("_build").toString(), programBuild());
    }
    EXPECT_FALSE(home.session.hasVar("_build"));
    QStringList labels, values;
    for (const Diagnostics::Line &l : lines) {
        labels << l.label;
        values << l.value;
    }
    EXPECT_EQ(labels, QStringList({"Global Variable:", "Report Previewer:", "Report Output:", "Version:",
                                   "Data folder:", "Auto complete table:", "Multi User:", "Printer:", "Font:",
                                   "Report Format:", "Page Setting:"}));
    EXPECT_EQ(values[0], "sample");
    EXPECT_EQ(values[3], programBuild());
    EXPECT_EQ(values[4], home.session.datafolder());
    EXPECT_EQ(values[5], "/data/sharedfiles/autocomp.dbf");
    EXPECT_EQ(values[6], ".F.");
    EXPECT_EQ(values[7], "Office Laser");
    EXPECT_EQ(values[8], "Garamond");
    EXPECT_EQ(values[9], "Use Report Format C");
    EXPECT_EQ(values[10], ".T.");
}

} // namespace
