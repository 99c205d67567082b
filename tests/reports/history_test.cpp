// The appraisal history report over a data folder made the way the program
// makes one: appraisals created from the template, their end dates, objects,
// valuation types and time entries written to their tables.

#include "appraisals.h"

#include "platform/dbf/table.h"
#include "reports/history.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

class History : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    History()
    {
        addAppraisal("alpha");
        addAppraisal("beta");
        addAppraisal("gamma");
        home.session.closeAll();
        ended("alpha", QDate(2024, 5, 10));
        ended("beta", QDate(2024, 5, 2));
        ended("sample", QDate(2024, 5, 5));
        ended("gamma", QDate());
        {
            auto object = Table::open(home.data("alpha/object.dbf"), OpenMode::Exclusive);
            object->append({{"id", 0}, {"value", dec("10")}});
            object->append({{"id", 1}, {"value", dec("5")}});
            object->append({{"id", 2}, {"value", dec("100")}});
            object->deleteRow(3);
            auto prefs = Table::open(home.data("alpha/preferences.dbf"), OpenMode::Exclusive);
            prefs->setValue(1, "appr_type", Value(QString("Other")));
            prefs->setValue(1, "appr_typeo", Value(QString("Estate Planning")));
            auto time = Table::open(home.data("sharedfiles/time.dbf"), OpenMode::Exclusive);
            time->append({{"app_id", "ALPHA"}, {"hours", 2.0}, {"billable", false}});
            time->append({{"app_id", "alpha"}, {"hours", 1.5}, {"billable", true}});
            time->append({{"app_id", "beta"}, {"hours", 4.0}, {"billable", true}});
            auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
            db->append({{"database", ".."}});
        }
        reopen();
    }
    static platform::dbf::Decimal dec(const char *t)
    {
        platform::dbf::Decimal d;
        platform::dbf::Decimal::parse(t, d);
        return d.rescaled(4);
    }
    void ended(const char *appraisal, const QDate &day)
    {
        auto customer = Table::open(home.data(QStringLiteral("%1/customer.dbf").arg(appraisal)), OpenMode::Exclusive);
        if (customer->recordCount() == 0)
            customer->append({});
        customer->setValue(1, "dateend", Value(platform::dbf::Date::fromQDate(day)));
        customer->setValue(1, "customerid", Value(QString::fromLatin1(appraisal)));
    }
    // The selection for a range: each row's name and figures.
    QStringList rows(const QDate &b, const QDate &e)
    {
        home.session.closeAll();
        reports::historyTable(home.session);
        reports::historySelection(home.session, b, e);
        QStringList out;
        Cursor &c = home.session.area("recert");
        for (c.goTop(); !c.eof(); c.skip())
            out << (QStringLiteral("%1 %2h %3 %4 %5")
                              .arg(c.text("customerid").trimmed())
                              .arg(c.value("hbilled").toDouble())
                              .arg(c.value("no_obj").toDouble())
                              .arg(QString::fromStdString(c.value("app_value").toDecimal().toString(2)))
                              .arg(c.text("app_type").trimmed()));
        home.session.close("recert");
        home.session.close("customer_temp");
        reopen();
        return out;
    }
    QStringList sharedFiles() const { return QDir(home.data("sharedfiles")).entryList(QDir::Files); }
};

TEST_F(History, TheFiguresOfEachAppraisalInTheRangeByEndDate)
{
    EXPECT_EQ(rows(QDate(2024, 5, 1), QDate(2024, 5, 31)),
              (QStringList{"beta 4h 0 0.00 Replacement Value", "alpha 3.5h 1 15.00 Estate Planning"}))
        << "time in any letter case and not billable counts; objects numbered 0 count in the value only; "
           "no end date and the sample never";
    EXPECT_EQ(rows(QDate(2024, 5, 10), QDate(2024, 5, 10)), (QStringList{"alpha 3.5h 1 15.00 Estate Planning"}))
        << "a one-day range";
    EXPECT_TRUE(rows(QDate(2024, 5, 11), QDate(2024, 5, 1)).empty()) << "start after end";
}

TEST_F(History, TheRunLeavesNothingInTheSharedFolderAndReopensTheTables)
{
    const QStringList before = sharedFiles();
    const QString appraisal = home.session.global;
    struct Case {
        QDate b, e;
        bool notice;
    };
    for (const Case &c : {Case{QDate(2024, 5, 1), QDate(2024, 5, 31), false}, Case{QDate(2024, 6, 1), QDate(2024, 5, 1), true}}) {
        home.messages.clear();
        home.session.setVar("b", c.b);
        home.session.setVar("e", c.e);
        reports::ReportOutput out;
        out.mode = platform::report::Listener::Mode::Pdf;
        out.options.pdfPath = home.path("history.pdf");
        QFile::remove(out.options.pdfPath);
        reports::recert_report(home.session, home.places, out);
        EXPECT_EQ(sharedFiles(), before);
        EXPECT_EQ(home.session.global, appraisal);
        EXPECT_NE(home.session.find("object"), nullptr) << "the tables are open again";
        EXPECT_EQ(home.session.find("customer_temp"), nullptr);
        if (c.notice) {
            ASSERT_EQ(shown(), QStringList{"No appraisals found in the date range....."});
            EXPECT_EQ(home.messages.shown().back().timeoutMs, 2000);
            EXPECT_FALSE(QFile::exists(out.options.pdfPath));
        } else {
            QProcess p;
            p.start("pdftotext", {"-layout", out.options.pdfPath, "-"});
            p.waitForFinished(30000);
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_LT(text.indexOf("beta"), text.indexOf("alpha"));
            EXPECT_TRUE(text.contains("Estate Planning"));
        }
    }
}

} // namespace
