#include "images/appraisalpictures.h"

#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace images {

using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

bool ownNumbering(store::Session &session)
{
    const Cursor *prefs = session.find(QStringLiteral("preferences"));
    return prefs && prefs->atRow() && prefs->value("use_number").toBool();
}

// A new row of the open appraisal, linked to no object.
std::vector<std::pair<std::string, Value>> unlinked(store::Session &session)
{
    return {{"app_id", session.global}, {"obj_link", Value::null()}, {"obj_linksn", Value::null()}};
}

QString pathKey(const QString &path)
{
    return QDir::toNativeSeparators(path.trimmed());
}

} // namespace

bool linkPicture(store::Session &session, const QString &alias)
{
    Cursor &pictures = session.area(alias);
    const Cursor &object = session.area("object");
    if (!pictures.atRow() || !object.atRow())
        return false;
    std::vector<std::pair<std::string, Value>> link = {{"obj_link", object.value("id")},
                                                       {"obj_linksn", object.value("serialno")}};
    if (ownNumbering(session))
        link.emplace_back("obj_link_o", object.text("id_own").trimmed());
    pictures.replace(link);
    return true;
}

bool clearPictureLink(store::Session &session, const QString &alias)
{
    Cursor &pictures = session.area(alias);
    if (!pictures.atRow())
        return false;
    pictures.replace({{"obj_link_o", QString()}, {"obj_link", Value::null()}, {"obj_linksn", Value::null()}});
    return true;
}

QString linkText(store::Session &session, const QString &alias, uint32_t recno)
{
    Table &t = session.area(alias).table();
    if (ownNumbering(session)) {
        const QString own = t.value(recno, "obj_link_o").toString().trimmed();
        return own.isEmpty() ? QString::fromLatin1(kNotLinked) : own;
    }
    // No object is numbered 0: a row written without its link is not linked either.
    const Value link = t.value(recno, "obj_link");
    return link.isNull() || link.toInt() == 0 ? QString::fromLatin1(kNotLinked) : QString::number(link.toInt());
}

void orderByLink(store::Session &session, const QString &alias)
{
    session.area(alias).setOrder(ownNumbering(session) ? "obj_link_o" : "obj_link");
}

uint32_t appendPicture(store::Session &session, const QString &alias)
{
    Cursor &pictures = session.area(alias);
    const uint32_t row = pictures.append(unlinked(session));
    pictures.go(row);
    return row;
}

bool deletePictureRow(store::Session &session, const QString &alias)
{
    Cursor &pictures = session.area(alias);
    if (!pictures.atRow())
        return false;
    pictures.deleteRow();
    pictures.skip(1);
    if (pictures.eof())
        pictures.goBottom();
    return true;
}

bool deleteAllPictures(store::Session &session, const QString &alias)
{
    Cursor &pictures = session.area(alias);
    Table &t = pictures.table();
    const bool shared = t.mode() == platform::dbf::OpenMode::Shared;
    if (shared && !t.lockTable()) {
        common::info(QStringLiteral("Images in use"),
                     QStringLiteral("The images are being edited by another user try later...."));
        return false;
    }
    std::vector<uint32_t> deleted;
    try {
        for (uint32_t r : objtools::liveRows(t)) {
            t.deleteRow(r);
            deleted.push_back(r);
        }
    } catch (...) {
        for (uint32_t r : deleted)
            t.recall(r);
        if (shared)
            t.unlockTable();
        throw;
    }
    if (shared)
        t.unlockTable();
    pictures.goTop();
    return true;
}

QStringList loadablePictures(const QString &folder)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setNameFilters({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")});
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList files;
    for (const QFileInfo &f : dir.entryInfoList())
        files << QDir::toNativeSeparators(f.absoluteFilePath());
    return files;
}

BulkLoad loadPictures(store::Session &session, const QString &alias, const QStringList &files)
{
    Cursor &pictures = session.area(alias);
    Table &t = pictures.table();
    std::set<QString> linked;
    for (uint32_t r : objtools::liveRows(t))
        linked.insert(pathKey(t.value(r, "image_loc").toString()));
    BulkLoad load;
    load.found = int(files.size());
    for (const QString &file : files) {
        if (!linked.insert(pathKey(file)).second) {
            ++load.skipped;
            continue;
        }
        std::vector<std::pair<std::string, Value>> row = unlinked(session);
        row.emplace_back("image_loc", file);
        t.append(row);
        ++load.added;
    }
    for (uint32_t r : objtools::liveRows(t))
        if (t.value(r, "app_id").toString().trimmed() != session.global.trimmed())
            t.setValue(r, "app_id", session.global);
    pictures.goTop();
    return load;
}

} // namespace images
