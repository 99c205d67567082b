#include "store/firstrun.h"

#include "common/errors.h"
#include "common/messages.h"
#include "common/steps.h"
#include "platform/os/files.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {

QString resolved(const QString &folder, const QString &name)
{
    return platform::os::resolveCaseInsensitive(joinPath(folder, name));
}

void copyFile(const QString &fromFolder, const QString &toFolder, const QString &name)
{
    const QString from = resolved(fromFolder, name);
    if (!QFileInfo(from).isFile())
        throw common::Error("Cannot find " + QDir::toNativeSeparators(joinPath(fromFolder, name)).toStdString());
    const QString to = joinPath(toFolder, QFileInfo(from).fileName());
    if (!platform::os::copyFileReplacing(from, to))
        throw common::Error("Cannot copy " + QDir::toNativeSeparators(from).toStdString() + " to "
                            + QDir::toNativeSeparators(toFolder).toStdString());
}

void copyFolderFiles(const QString &from, const QString &to)
{
    const QString src = platform::os::resolveCaseInsensitive(from);
    if (!QFileInfo(src).isDir())
        throw common::Error("Cannot find the folder " + QDir::toNativeSeparators(from).toStdString());
    for (const QString &name : QDir(src).entryList(QDir::Files))
        copyFile(src, to, name);
}

void makeFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(path).toStdString());
}

QString fileNameOf(const QString &stored)
{
    const int cut = std::max(stored.lastIndexOf('\\'), stored.lastIndexOf('/'));
    return stored.mid(cut + 1);
}

// Points every picture path of the sample's tables into the data folder.
void rewriteSamplePaths(const QString &datafolder, const QString &sample)
{
    using platform::dbf::OpenMode;
    using platform::dbf::Table;
    struct Column {
        const char *table;
        std::vector<const char *> fields;
    };
    const Column columns[] = {
        {"object", {"image1", "image2", "image3", "image4", "image5", "image6"}},
        {"comparable", {"image"}},
        {"addendumimages", {"image_loc"}},
        {"appraisalimages", {"image_loc"}},
    };
    for (const Column &c : columns) {
        const QString path = resolved(sample, QString(c.table) + ".dbf");
        if (!QFileInfo::exists(path))
            continue;
        auto t = Table::open(path, OpenMode::Exclusive);
        const uint32_t n = t->recordCount();
        for (uint32_t r = 1; r <= n; ++r) {
            std::vector<std::pair<int, platform::dbf::Value>> values;
            for (const char *f : c.fields) {
                const int i = t->structure().indexOf(f);
                if (i < 0)
                    continue;
                const QString stored = t->value(r, i).toString();
                if (stored.trimmed().isEmpty())
                    continue;
                const QString now = samplePath(datafolder, stored);
                if (now != stored)
                    values.emplace_back(i, now);
            }
            if (!values.empty())
                t->setValues(r, values);
        }
    }
    const QString prefs = resolved(sample, "preferences.dbf");
    if (QFileInfo::exists(prefs)) {
        auto t = Table::open(prefs, OpenMode::Exclusive);
        const QString folder = joinPath(joinPath(datafolder, "sample"), QString());
        for (uint32_t r = 1; r <= t->recordCount(); ++r)
            if (t->value(r, "img_loc").toString() != folder)
                t->setValue(r, "img_loc", folder);
    }
}

// The sample's tables from the installation's templates, then its own files over them.
void layDownSample(const QString &datafolder, const Places &places, bool announce)
{
    const QString sample = joinPath(datafolder, "sample");
    const QString templates = joinPath(places.installation, "default");
    makeFolder(sample);
    // Every appraisal table but `customer`, which only the sample data supplies,
    // and the shared `template`, which the sample keeps a copy of.
    for (const schema::TableDef &t : schema::appraisalTables())
        if (t.name != "customer")
            common::runStep("copydata", [&] { copyTableFiles(templates, sample, t.name); });
    common::runStep("copydata", [&] { copyTableFiles(templates, sample, "template"); });
    if (announce)
        common::status("Creating Sample Appraisal.......", 2000);
    common::runStep("copydata", [&] { copyFolderFiles(joinPath(places.installation, "sampledata"), sample); });
    common::runStep("copydata", [&] { rewriteSamplePaths(datafolder, sample); });
}

} // namespace

QString samplePath(const QString &datafolder, const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return stored;
    return joinPath(joinPath(datafolder, "sample"), fileNameOf(stored.trimmed()));
}

void copyTableFiles(const QString &fromFolder, const QString &toFolder, const QString &table)
{
    const QString dbf = resolved(fromFolder, table + ".dbf");
    if (!QFileInfo(dbf).isFile())
        throw common::Error("Cannot find the table " + QDir::toNativeSeparators(joinPath(fromFolder, table + ".dbf")).toStdString());
    // The memo file first, so a copy cut short never leaves a table without it.
    for (const char *ext : {".fpt", ".cdx", ".dbf"}) {
        const QString from = resolved(fromFolder, table + ext);
        if (QFileInfo(from).isFile())
            copyFile(fromFolder, toFolder, QFileInfo(from).fileName());
    }
}

bool atest(Session &session, const Places &places)
{
    if (QFileInfo::exists(resolved(joinPath(session.datafolder(), "sample"), "object.dbf")))
        return false;
    copydata(session, places);
    return true;
}

void copydata(Session &session, const Places &places)
{
    const QString root = session.datafolder();
    const QString install = places.installation;
    const QString templates = joinPath(install, "default");
    auto step = [](const std::function<void()> &fn) { common::runStep("copydata", fn); };

    step([&] { makeFolder(root); });
    const QString defaults = joinPath(root, "default");
    step([&] { makeFolder(defaults); });
    step([&] { copyFolderFiles(templates, defaults); });
    const QString reports = joinPath(root, "reports");
    step([&] { makeFolder(reports); });
    step([&] { copyFolderFiles(joinPath(install, "reports"), reports); });

    const QString shared = joinPath(root, "sharedfiles");
    step([&] { makeFolder(shared); });
    // Every shared table of the schema, with all of its files: a memo file left
    // behind would make the table unreadable at the next start.
    // The logs are made by their writers when they first write.
    for (const schema::TableDef &t : schema::sharedTables())
        if (t.name != "errorlog" && t.name != "updlog" && t.name != "importlog"
            && QFileInfo::exists(resolved(templates, t.name + ".dbf")))
            step([&] { copyTableFiles(templates, shared, t.name); });
    // Files of other components travel when the installation has them.
    for (const char *optional : {"tvstart.wav", "verify.dbf", "words1.dbf", "words1.cdx", "words2.dbf",
                                 "words2.cdx", "words3.dbf", "words3.cdx"})
        if (QFileInfo::exists(resolved(templates, optional)))
            step([&] { copyFile(templates, shared, optional); });
    const QString tdir = platform::os::resolveCaseInsensitive(templates);
    for (const QString &pdf : QDir(tdir).entryList({"*.pdf", "*.PDF"}, QDir::Files))
        step([&] { copyFile(tdir, shared, pdf); });
    for (const char *picture : {"sigmissing.jpg", "bannermissing.jpg", "imagemissing.jpg", "demosig.jpg"})
        step([&] { copyFile(templates, shared, picture); });

    const QString viewerprogs = joinPath(root, "viewerprogs");
    step([&] { makeFolder(viewerprogs); });
    step([&] { copyFolderFiles(joinPath(install, "viewerprogs"), viewerprogs); });
    step([&] { makeFolder(joinPath(root, "viewer")); });

    layDownSample(root, places, true);
    step([&] {
        auto company = platform::dbf::Table::open(resolved(shared, "company.dbf"), platform::dbf::OpenMode::Exclusive);
        const QString sig = joinPath(shared, "demosig.jpg");
        for (uint32_t r = 1; r <= company->recordCount(); ++r)
            company->setValue(r, "sig", sig);
    });
}

void create(Session &session, const Places &places, const QString &na)
{
    const QString name = na.trimmed();
    const QString folder = joinPath(session.datafolder(), name);
    session.closeAll();
    if (QFileInfo::exists(platform::os::resolveCaseInsensitive(folder)))
        throw common::Error("The folder " + QDir::toNativeSeparators(folder).toStdString()
                            + " exists already; a new appraisal needs a folder of its own");
    makeFolder(folder);
    const QString templates = joinPath(session.datafolder(), "default");
    for (const char *t : {"customer", "object", "objectset", "labels", "preferences"})
        copyTableFiles(templates, folder, t);
    {
        // A Pictures folder that is not there is no place to look for pictures.
        const QString pictures = !places.pictures.isEmpty() && QFileInfo(places.pictures).isDir() ? places.pictures
                                                                                                   : QString();
        auto prefs = platform::dbf::Table::open(resolved(folder, "preferences.dbf"), platform::dbf::OpenMode::Exclusive);
        for (uint32_t r = 1; r <= prefs->recordCount(); ++r)
            prefs->setValue(r, "img_loc", pictures);
    }
    for (const char *t : {"appraisalimages", "addendumimages", "contacts", "glossary", "maker", "attach",
                          "attachobj", "comparable"})
        copyTableFiles(templates, folder, t);
    for (const char *t : {"customer", "object"}) {
        auto table = platform::dbf::Table::open(resolved(folder, QString(t) + ".dbf"), platform::dbf::OpenMode::Exclusive);
        if (table->recordCount() > 0)
            table->zap();
    }
}

void recover_sample_appraisal(Session &session, const Places &places)
{
    session.closeAll();
    layDownSample(session.datafolder(), places, false);
    session.closeAll();
}

} // namespace store
