#include "reportdata.h"

#include "platform/dbf/table.h"
#include "workspace/objects/comparables.h"
#include "workspace/objects/numbering.h"
#include "workspace/objects/setdetails.h"

#include <QColor>
#include <QDir>
#include <QImage>

namespace wstest {

using platform::dbf::Cursor;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::Value;

namespace {

Decimal cents(qint64 c)
{
    return Decimal::currency(c * 100);
}

void clear(store::Session &session, const char *alias)
{
    platform::dbf::Table &t = session.area(QString::fromLatin1(alias)).table();
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!t.isDeleted(r))
            t.deleteRow(r);
}

QString picture(const QString &folder, const char *name, int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    image.save(path);
    return path;
}

struct Group {
    const char *category, *subcat;
};
const Group kGroups[] = {
    {"Silver", "Flatware"},     {"Silver", "Hollowware"},  {"Furniture", "Seating"}, {"Furniture", "Case Pieces"},
    {"Paintings", "Oils"},      {"Paintings", "Watercolours"}, {"Ceramics", "Porcelain"}, {"Jewelry", "Rings"},
};

} // namespace

ReportData fillReportData(store::Session &session, const QString &pictureFolder)
{
    ReportData d;
    for (const char *alias : {"object", "objectset", "comparable", "appraisalimages", "addendumimages"})
        clear(session, alias);
    QDir().mkpath(pictureFolder);
    d.tallPicture = picture(pictureFolder, "tall.png", 300, 900, QColor(40, 90, 160));
    d.widePicture = picture(pictureFolder, "wide.jpg", 1200, 300, QColor(160, 90, 40));
    d.signature = picture(pictureFolder, "signature.png", 468, 60, Qt::black);
    d.missingPicture = QDir(pictureFolder).filePath(QStringLiteral("gone.jpg"));

    session.area(QStringLiteral("preferences"))
        .replace({{"appr_type", ReportData::kValuations[0]}, {"use_val", true},
                  {"val1", ReportData::kValuations[1]}, {"use_val1", true},
                  {"val2", ReportData::kValuations[2]}, {"use_val2", true},
                  {"use_val3", false}, {"use_val4", false},
                  {"report_f", "Use Report Format A"}, {"p_newpage", true}, {"use_number", false},
                  {"use_sort", false}, {"use_sub", true}, {"indx_ord", false}});
    session.area(QStringLiteral("company"))
        .replace({{"firstname", "Margaret"}, {"lastname", "Ellison"}, {"suffix", "ASA"},
                  {"orgname", "Ellison Fine Art Appraisals"}, {"affiliate", "American Society of Appraisers"},
                  {"address", "12 Harbour Street"}, {"city", "Portland"}, {"state", "ME"}, {"postalcode", "04101"},
                  {"workphone", "207-555-0142"}, {"fax", "207-555-0143"}, {"emailname", "margaret@ellison.example"},
                  {"website", "www.ellison.example"}, {"sig", d.signature},
                  {"sigd", "Signed electronically by the appraiser."}});
    session.area(QStringLiteral("customer"))
        .replace({{"firstname", "Avery"}, {"lastname", "Lindqvist"}, {"customerid", "LIND-2025"},
                  {"uspap", "Dear <firstname> <lastname>,\n\nThe report describes <numberofobjects> objects. Their "
                            "total <valuationtype> is <totalvalue>; their total <valuationtype1> is <totalvalue1>; "
                            "their total <valuationtype2> is <totalvalue2>. It runs to <totalpages> pages.\n\n"
                            "Sincerely,"},
                  {"cert", "I certify that, to the best of my knowledge and belief, the statements of fact in this "
                           "report are true and correct."},
                  {"scope", "Each object was inspected, measured and photographed at the client's home."},
                  {"privacy", "What the client tells the appraiser is kept in confidence."}});

    QString longText;
    for (int i = 1; i <= 120; ++i)
        longText += QStringLiteral("Paragraph %1 of the long description: the carcase is of figured mahogany with "
                                   "boxwood stringing, the drawers oak-lined and dovetailed by hand. ")
                        .arg(i);
    d.longDescription = longText.trimmed();

    Cursor &object = session.area(QStringLiteral("object"));
    for (int i = 1; i <= ReportData::kObjects; ++i) {
        workspace::objects::addObject(session);
        const Group &g = kGroups[(i - 1) % std::size(kGroups)];
        // Amounts that differ in every place, so a column taken for another shows.
        const qint64 first = qint64(i) * 13579 + (i % 7) * 101;
        Decimal value = cents(first), val1 = cents(first * 3 / 2 + 17), val2 = cents(first * 3 / 5 + 3);
        if (i == 1) {
            value = val1 = val2 = cents(0);
        }
        if (i == 2)
            value = cents(1234567890);
        object.replace({{"category", g.category},
                        {"subcat", g.subcat},
                        {"type", QStringLiteral("Object %1 %2").arg(i).arg(QString::fromLatin1(g.subcat))},
                        {"descriptio", QStringLiteral("Description of object %1.").arg(i)},
                        {"idxentry", QStringLiteral("Index name %1").arg(i, 2, 10, QChar('0'))},
                        {"quantity", 1 + i % 3},
                        {"value", value},
                        {"val1", val1},
                        {"val2", val2},
                        {"val3", cents(100)},
                        {"val4", cents(200)}});
        if (i == 3) {
            object.replace({{"image1", d.tallPicture}, {"image1c", "Tall picture"}});
        } else if (i == 4) {
            object.replace({{"image1", d.widePicture}, {"image1c", "Wide picture"}, {"image2", d.tallPicture}});
        } else if (i == 5) {
            object.replace({{"image1", d.missingPicture}});
        } else if (i == 6) {
            object.replace({{"descriptio", d.longDescription}});
        } else if (i % 5 == 0) {
            object.replace({{"image1", i % 10 ? d.widePicture : d.tallPicture}});
        }
        // Two sets, their value and quantity from their lines.
        if (i == 7 || i == 8) {
            workspace::objects::SetDetails sets(session);
            sets.becomeSet();
            Cursor &lines = session.area(QStringLiteral("objectset"));
            const char *items[] = {"Teaspoon", "Dinner fork", "Dessert knife"};
            for (int k = 0; k < (i == 7 ? 3 : 2); ++k) {
                sets.addItem(i == 7 ? QStringLiteral("Flatware service") : QStringLiteral("Pair of salts"));
                lines.replace({{"desc", QString::fromLatin1(items[k])}, {"quantity", 6 + k},
                               {"priceeach", cents(2500 + 125 * k + i)}});
            }
            sets.rollUp(true);
        }
        // Comparables for two objects, one of them not for the report.
        if (i == 9 || i == 10) {
            for (int k = 0; k < 2; ++k) {
                workspace::objects::addComparable(session);
                session.area(QStringLiteral("comparable"))
                    .replace({{"name", QStringLiteral("Comparable %1-%2").arg(i).arg(k + 1)},
                              {"desc", QStringLiteral("A like piece sold at auction, lot %1.").arg(100 * i + k)},
                              {"valuetype", "Auction hammer price"},
                              {"value", cents(380000 + 1000 * k + i)},
                              {"date", Date(2024, 3, 10 + k)},
                              {"print", !(i == 10 && k == 1)}});
            }
        }
    }
    // The appraisal's own pictures, one of them linked to an object, and an
    // addendum picture; an unlinked row holds null links, as the picture pages write it.
    session.area(QStringLiteral("appraisalimages"))
        .append({{"image_loc", d.widePicture}, {"caption", "The drawing room"}, {"app_id", "sample"},
                 {"obj_link", Value::null()}, {"obj_linksn", Value::null()}});
    session.area(QStringLiteral("appraisalimages"))
        .append({{"image_loc", d.tallPicture}, {"caption", "Maker's mark"}, {"app_id", "sample"}, {"obj_link", 3},
                 {"obj_linksn", 3}});
    session.area(QStringLiteral("addendumimages"))
        .append({{"image_loc", d.tallPicture}, {"caption", "Floor plan"}, {"app_id", "sample"},
                 {"obj_link", Value::null()}, {"obj_linksn", Value::null()}});
    object.goTop();
    return d;
}

} // namespace wstest

#include <QProcess>

namespace wstest {

QStringList pdfPageTexts(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(120000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace wstest
