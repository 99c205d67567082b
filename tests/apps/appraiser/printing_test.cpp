// The objects page's Print as the appraiser presses it in the real main
// window: the current object alone, laid out by the appraisal's report
// format, read back from the PDF the preview would show.

#include "program.h"

#include "platform/dbf/table.h"
#include "reports/forms/startpage.h"

#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace programtest {
namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

class Printing : public Program {
protected:
    void SetUp() override
    {
        Program::SetUp();
        reports::ReportOutput out;
        out.mode = platform::report::Listener::Mode::Pdf;
        out.options.pdfPath = pdf();
        previous_ = reports::forms::setReportOutput(out);
    }
    void TearDown() override
    {
        reports::forms::setReportOutput(previous_);
        Program::TearDown();
    }
    QString pdf() const { return home.path("object.pdf"); }
    QString printed() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QPushButton *button(const char *name) const
    {
        return workspace()->findChild<QWidget *>("Object")->findChild<QPushButton *>(name);
    }
    // The sample's preferences row, written before the program starts.
    void preferences(const std::vector<std::pair<std::string, platform::dbf::Value>> &values)
    {
        auto t = Table::open(home.data("sample/preferences.dbf"), OpenMode::Exclusive);
        for (const auto &[field, value] : values)
            t->setValue(1, field, value);
    }
    // The objects' types in their automatic-number order.
    QStringList types()
    {
        auto t = Table::open(home.data("sample/object.dbf"), OpenMode::ReadOnly);
        std::map<qint64, QString> byId;
        for (uint32_t r = 1; r <= t->recordCount(); ++r)
            if (!t->isDeleted(r))
                byId[t->value(r, "id").toInt()] = t->value(r, "type").toString().trimmed();
        QStringList out;
        for (const auto &[id, type] : byId)
            out << type;
        return out;
    }

private:
    reports::ReportOutput previous_;
};

struct Format {
    const char *format;
    bool newPage;
    const char *what;
};

class PrintObject : public Printing, public ::testing::WithParamInterface<Format> {};

TEST_P(PrintObject, ShowsTheCurrentObjectAloneInTheAppraisalsFormat)
{
    const Format &c = GetParam();
    home.firstRun();
    preferences({{"report_f", QString::fromLatin1(c.format)}, {"p_newpage", c.newPage}, {"use_number", false},
                 {"use_sort", false}});
    const QStringList objects = types();
    ASSERT_GE(objects.size(), 3) << "the sample has objects to choose from";
    start();
    workspace()->findChild<QTabWidget *>("Pageframe1")->setCurrentIndex(3);
    QTest::mouseClick(button("cmdNext"), Qt::LeftButton);
    QPushButton *print = button("cmdPrint");
    ASSERT_TRUE(print->isEnabled()) << "the program provides the layout";
    QTest::mouseClick(print, Qt::LeftButton);
    const QString text = printed();
    EXPECT_TRUE(text.contains(objects[1])) << text.toStdString();
    for (int i : {0, 2})
        EXPECT_FALSE(text.contains(objects[i])) << "only the current object, not " << objects[i].toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 1")) << text.toStdString();

    QTest::mouseClick(button("cmdNext"), Qt::LeftButton);
    QFile::remove(pdf());
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(printed().contains(objects[2])) << "the page kept its object and moves on from it";
}

INSTANTIATE_TEST_SUITE_P(Formats, PrintObject,
                         ::testing::Values(Format{"Use Report Format A", true, "one object a page"},
                                           Format{"Use Report Format J", false, "continuous, every field"}));

} // namespace
} // namespace programtest
