#include "exchange/transferset.h"

#include "common/errors.h"
#include "exchange/files.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace exchange {

using platform::dbf::FieldDef;
using platform::dbf::Table;

QString transferZipName(const QString &appraisal, const QDate &day)
{
    return QString("%1-Appraisal-Transfer-Set-%2-%3-%4.zip")
        .arg(appraisal)
        .arg(day.month())
        .arg(day.day())
        .arg(day.year(), 4, 10, QChar('0'));
}

const std::vector<SetTable> &setTables()
{
    static const QStringList all = {"dbf", "cdx", "fpt"};
    static const std::vector<SetTable> tables = {
        {"addendumimages", all, "Updating addendum images.....", 250},
        {"appraisalimages", all, "Updating appraisal images.....", 250},
        {"contacts", all, "Updating contacts.....", 250},
        {"customer", all, "Updating client information.....", 250},
        {"attach", all, "Updating attachments information.....", 250},
        {"attachobj", all, "Updating attachments information.....", 250},
        {"labels", {"dbf"}, "Updating custom field labels.....", 250},
        {"object", all, "Updating objects.....", 1000},
        {"objectset", {"dbf", "cdx"}, "Updating object set details.....", 250},
        {"preferences", {"dbf", "fpt"}, "Updating report preferences.....", 250},
        {"glossary", all, "Updating glossary.....", 250},
        {"maker", all, "Updating makers.....", 250},
        {"comparable", all, "Updating comparables.....", 250},
    };
    return tables;
}

const std::vector<SharedSetTable> &sharedSetTables()
{
    static const std::vector<SharedSetTable> tables = {
        {"category", false},           {"scategory", false},          {"glossarylib", true},
        {"glossarylibtype", true},     {"biblio", false},             {"field_labels_parent", true},
        {"field_labels_child", true},  {"makerlib", true},            {"company", true},
        {"template", true},
    };
    return tables;
}

const QStringList &pictureKinds()
{
    static const QStringList kinds = {"bmp", "dib", "exif", "gif", "gfa", "jpg", "jpeg",
                                      "jpe", "jfif", "ico", "png", "tif", "tiff", "emf"};
    return kinds;
}

bool isPictureKind(const QString &fileName)
{
    return pictureKinds().contains(QFileInfo(fileName).suffix().toLower());
}

QString transferFolder(const QString &datafolder)
{
    const QString folder = QDir(datafolder).filePath("transfer");
    if (!QDir().mkpath(folder))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(folder).toStdString());
    return folder;
}

void clearEarlierTransferFiles(const QString &transfer)
{
    static const QStringList ownNames = {"category", "scategory", "template", "time",    "expense",
                                         "exptype",  "expcat",    "stdtext",  "biblio",  "glossarylib",
                                         "glossarylibtype", "words1", "words2", "words3"};
    for (const QFileInfo &f : filesIn(transfer)) {
        const QString base = f.completeBaseName().toLower();
        if (f.fileName().startsWith("tr", Qt::CaseInsensitive) || ownNames.contains(base))
            QFile::remove(f.absoluteFilePath());
    }
    for (const char *folder : {kObjectPictures, kMakerPictures})
        for (const QFileInfo &d : QDir(transfer).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (d.fileName().compare(folder, Qt::CaseInsensitive) == 0)
                removeFolder(d.absoluteFilePath());
}

void writeManifest(const QString &folder, const Manifest &m)
{
    platform::dbf::CreateOptions replacing;
    replacing.replaceExisting = true;
    auto t = Table::create(QDir(folder).filePath("transfer.dbf"),
                           {FieldDef::date("date"), FieldDef::numeric("objects", 4, 2),
                            FieldDef::character("appraisal", 30), FieldDef::character("desc", 40),
                            FieldDef::memo("pict"), FieldDef::character("ver", 10), FieldDef::memo("artist"),
                            FieldDef::logical("inc_pict"), FieldDef::logical("inc_apict")},
                           {}, platform::dbf::OpenMode::Exclusive, replacing);
    // "9.00" is the most that fits; a larger count is left blank.
    const platform::dbf::Value objects =
        m.objects >= 0 && m.objects <= 9 ? platform::dbf::Value(int64_t(m.objects)) : platform::dbf::Value::null();
    t->append({{"date", platform::dbf::Date::fromQDate(m.date)},
               {"objects", objects},
               {"appraisal", m.appraisal.left(30)},
               {"desc", m.desc.left(40)},
               {"pict", m.pict},
               {"ver", m.ver.left(10)},
               {"artist", m.artist},
               {"inc_pict", m.incPict},
               {"inc_apict", m.incApict}});
}

} // namespace exchange
