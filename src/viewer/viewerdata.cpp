#include "viewer/viewerdata.h"

#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/places.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace viewer {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::TagDef;

namespace {

struct Needed {
    const char *table;
    std::vector<const char *> columns;
};

// The columns the windows read, so a table that lacks one is refused at
// start-up rather than failing in the middle of a window.
const std::vector<Needed> &needed()
{
    static const std::vector<Needed> all = {
        {"preferences",
         {"appr_type", "appr_typeo", "val1", "val2", "use_val1", "use_val2", "use_sub", "use_number", "p_qty",
          "disclaimer"}},
        {"customer",
         {"firstname", "lastname", "eff_date", "glossary", "resources", "biblio", "limit", "privacy", "addendum1",
          "addendum2", "addendum3"}},
        {"appraisalimagescd", {"image_loc", "caption", "obj_link", "obj_link_o"}},
        {"labels", {}},
        {"company",
         {"orgname", "firstname", "lastname", "suffix", "affiliate", "address", "city", "state", "postalcode",
          "country", "workphone", "homephone", "fax", "emailname", "website", "sig", "sigd"}},
        {"viewer",
         {"id", "id_own", "app_id", "type", "descriptio", "category", "subcat", "value", "val1", "val2", "quantity",
          "serialno", "use_set", "info", "p1", "p2", "p3", "image1c", "image2c", "image3c", "video", "video1"}},
        {"objectset", {"serialno", "desc", "priceeach", "quantity"}},
    };
    return all;
}

std::vector<TagDef> tagsOf(const QString &table)
{
    if (table == "viewer")
        return {{"id", "id"}, {"serialno", "serialno"}};
    if (table == "objectset")
        return {{"id", "id"}, {"serialno", "serialno"}};
    return {};
}

QString trimmed(Cursor *c, const char *field)
{
    return c && c->atRow() ? c->value(field).toString().trimmed() : QString();
}

Decimal decimal(Table &t, uint32_t r, const char *field)
{
    return t.value(r, field).toDecimal();
}

} // namespace

const QStringList &tableNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Needed &t : needed())
            n << t.table;
        return n;
    }();
    return names;
}

QString folderToRead(Build build, const QString &programFolder, const QString &currentFolder)
{
    if (build == Build::Preview)
        return currentFolder;
    return QFileInfo::exists(store::tablePath(programFolder, "viewer")) ? programFolder : currentFolder;
}

void openFolder(store::Session &session, const QString &folder, Build build)
{
    session.closeAll();
    session.setDatafolder(folder);
    const OpenMode mode = build == Build::Preview ? OpenMode::Exclusive : OpenMode::ReadOnly;
    for (const Needed &n : needed()) {
        const QString name = n.table;
        const QString path = store::tablePath(folder, name);
        const QString file = QDir::toNativeSeparators(QDir(folder).filePath(name + ".dbf"));
        if (!QFileInfo(path).isFile())
            throw FolderError(file, "The file " + file.toStdString() + " is missing.");
        std::vector<TagDef> tags = tagsOf(name);
        try {
            Cursor &c = session.open(path, mode, tags, name);
            for (const char *column : n.columns)
                if (c.table().structure().indexOf(column) < 0)
                    throw FolderError(file, "The file " + file.toStdString() + " is damaged: it has no column "
                                                + column + ".");
        } catch (const FolderError &) {
            session.closeAll();
            throw;
        } catch (const std::exception &e) {
            session.closeAll();
            throw FolderError(file, "The file " + file.toStdString() + " cannot be read: " + e.what());
        }
    }
    Cursor &objects = session.area("viewer");
    // The CD build keeps the order the appraiser's program wrote the objects in.
    objects.setOrder(build == Build::Preview ? "id" : "");
    objects.goTop();
    session.area("objectset").setOrder("serialno");
    for (const QString &name : tableNames())
        if (name != "viewer" && name != "objectset")
            session.area(name).goTop();
}

QString inFolder(const store::Session &session, const QString &name)
{
    if (name.trimmed().isEmpty())
        return {};
    return platform::os::resolveCaseInsensitive(QDir(session.datafolder()).filePath(name.trimmed()));
}

QString mainValuationName(store::Session &session)
{
    Cursor *prefs = session.find("preferences");
    const QString type = trimmed(prefs, "appr_type");
    return type.toUpper() == "OTHER" ? trimmed(prefs, "appr_typeo") : type;
}

Totals totals(store::Session &session)
{
    Table &t = session.area("viewer").table();
    Totals out;
    out.value = out.val1 = out.val2 = Decimal::currency(0);
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.isDeleted(r))
            continue;
        ++out.objects;
        out.value = out.value + decimal(t, r, "value");
        out.val1 = out.val1 + decimal(t, r, "val1");
        out.val2 = out.val2 + decimal(t, r, "val2");
    }
    return out;
}

QString amount(const Decimal &d)
{
    return QLocale().toCurrencyString(d.toDouble(), QLocale().currencySymbol(), 2);
}

Cursor &ObjectSteps::objects() const
{
    return session_.area(table_);
}

void ObjectSteps::first()
{
    startMark_ = false;
    objects().goTop();
}

void ObjectSteps::next()
{
    startMark_ = false;
    Cursor &c = objects();
    if (!c.atRow())
        c.goTop();
    else
        c.skip(1);
}

void ObjectSteps::previous()
{
    Cursor &c = objects();
    if (startMark_ || !c.atRow()) {
        startMark_ = false;
        c.goBottom();
        return;
    }
    c.skip(-1);
    if (c.bof())
        startMark_ = true;
}

void ObjectSteps::toSerial(int serialno)
{
    startMark_ = false;
    Cursor &c = objects();
    for (c.goTop(); c.atRow(); c.skip(1))
        if (serialno != 0 && c.value("serialno").toInt() == serialno)
            return;
}

bool ObjectSteps::atEnd() const
{
    return !objects().atRow();
}

Listed goToList(store::Session &session)
{
    Cursor &c = session.area("viewer");
    Table &t = c.table();
    Listed out;
    const uint32_t keep = c.atRow() ? c.recno() : 0;
    for (c.goTop(); c.atRow(); c.skip(1)) {
        const uint32_t r = c.recno();
        out.lines << QString::number(t.value(r, "id").toInt()).rightJustified(10) + ' '
                         + t.value(r, "type").toString().left(25);
        out.rows.push_back(r);
    }
    if (keep)
        c.go(keep);
    return out;
}

std::vector<uint32_t> search(store::Session &session, const QString &term)
{
    const QString wanted = term.trimmed();
    std::vector<uint32_t> found;
    if (wanted.isEmpty())
        return found;
    Table &t = session.area("viewer").table();
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!t.isDeleted(r) && t.value(r, "info").toString().contains(wanted, Qt::CaseInsensitive))
            found.push_back(r);
    std::stable_sort(found.begin(), found.end(),
                     [&](uint32_t a, uint32_t b) { return t.value(a, "id").toInt() < t.value(b, "id").toInt(); });
    return found;
}

QStringList resultColumns(store::Session &session, uint32_t row)
{
    Table &t = session.area("viewer").table();
    Cursor *prefs = session.find("preferences");
    const bool own = prefs && prefs->atRow() && prefs->value("use_number").toBool();
    return {t.value(row, "app_id").toString().trimmed(),
            own ? t.value(row, "id_own").toString().trimmed() : QString::number(t.value(row, "id").toInt()),
            t.value(row, "type").toString().trimmed(), t.value(row, "descriptio").toString().left(50)};
}

} // namespace viewer
