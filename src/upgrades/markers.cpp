#include "upgrades/markers.h"

#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/places.h"
#include "store/schema.h"
#include "upgrades/batch.h"

#include <QFile>
#include <QFileInfo>

namespace upgrades {

using platform::dbf::OpenMode;
using platform::dbf::Table;

Marker Marker::column(const QString &table, const QString &column)
{
    return {Kind::Column, Place::Template, table, column, 0, 0, {}};
}

Marker Marker::tag(const QString &table, const QString &tag)
{
    return {Kind::Tag, Place::Template, table, tag, 0, 0, {}};
}

Marker Marker::columnType(const QString &table, const QString &column, char type)
{
    return {Kind::Type, Place::Template, table, column, type, 0, {}};
}

Marker Marker::file(Place place, const QString &name)
{
    return {Kind::File, place, {}, name, 0, 0, {}};
}

Marker Marker::folder(Place place, const QString &name)
{
    return {Kind::Folder, place, {}, name, 0, 0, {}};
}

Marker Marker::columnWidth(Place place, const QStringList &tables, const QString &column, int width)
{
    return {Kind::Width, place, {}, column, 0, width, tables};
}

namespace {

QString placeFolder(Place place, const QString &datafolder)
{
    switch (place) {
    case Place::Template: return store::joinPath(datafolder, "default");
    case Place::Shared: return store::joinPath(datafolder, "sharedfiles");
    case Place::DataFolder: break;
    }
    return datafolder;
}

constexpr qint64 kNode = 512;
// A tag directory lists a few dozen tags at most; a longer walk is a damaged file.
constexpr int kMostNodes = 4096;

uint32_t little(const QByteArray &b, qint64 at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

uint32_t big(const QByteArray &b, qint64 at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

bool nodeAt(const QByteArray &file, uint32_t pointer)
{
    return pointer >= kNode && pointer % kNode == 0 && qint64(pointer) + kNode <= file.size();
}

// The keys of one leaf node of a compact index, each rebuilt from the bytes
// it shares with the key before it and the bytes stored for it.
bool leafKeys(const QByteArray &file, qint64 at, int keyLength, QStringList &out)
{
    const int keys = int(little(file, at + 2, 2));
    const int recBits = uint8_t(file[at + 20]);
    const int dupBits = uint8_t(file[at + 21]);
    const int trailBits = uint8_t(file[at + 22]);
    const int infoBytes = uint8_t(file[at + 23]);
    if (infoBytes < 1 || infoBytes > 4 || recBits + dupBits + trailBits > infoBytes * 8 || dupBits > 8
        || trailBits > 8)
        return false;
    const uint32_t dupMask = (1u << dupBits) - 1;
    const uint32_t trailMask = (1u << trailBits) - 1;
    constexpr qint64 kInfoStart = 24;
    if (kInfoStart + qint64(keys) * infoBytes > kNode)
        return false;
    QByteArray previous(keyLength, ' ');
    qint64 end = kNode; // key bytes are stored from the node's end backwards
    for (int k = 0; k < keys; ++k) {
        const uint32_t info = little(file, at + kInfoStart + qint64(k) * infoBytes, infoBytes);
        const int dup = int((info >> recBits) & dupMask);
        const int trail = int((info >> (recBits + dupBits)) & trailMask);
        const int stored = keyLength - dup - trail;
        if (dup > keyLength || trail > keyLength || stored < 0 || end - stored < kInfoStart + qint64(keys) * infoBytes)
            return false;
        end -= stored;
        QByteArray key = previous.left(dup) + file.mid(at + end, stored) + QByteArray(trail, ' ');
        previous = key;
        while (!key.isEmpty() && (key.endsWith(' ') || key.endsWith('\0')))
            key.chop(1);
        out << QString::fromLatin1(key).toUpper();
    }
    return true;
}

bool hasTag(const QString &folder, const QString &table, const QString &tag)
{
    const QString cdx = platform::os::resolveCaseInsensitive(store::joinPath(folder, table + ".cdx"));
    if (QFileInfo(cdx).isFile()) {
        const std::optional<QStringList> names = cdxTagNames(cdx);
        return names && names->contains(tag.toUpper());
    }
    // No index file: the engine gives the table the schema's tags.
    if (const store::schema::TableDef *def = store::schema::find(table))
        for (const platform::dbf::TagDef &t : def->tags)
            if (QString::fromStdString(t.name).compare(tag, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

} // namespace

std::optional<QStringList> cdxTagNames(const QString &path)
{
    QFile f(path);
    // A tag directory of a few dozen names never comes near this size.
    if (!f.open(QIODevice::ReadOnly) || f.size() < 2 * kNode || f.size() > (qint64(kMostNodes) + 1) * kNode)
        return std::nullopt;
    const QByteArray file = f.readAll();
    const int keyLength = int(little(file, 12, 2));
    if (keyLength < 1 || keyLength > 240)
        return std::nullopt;
    uint32_t pointer = little(file, 0, 4);
    QStringList names;
    int visited = 0;
    // Down the first children to the leftmost leaf, then along the leaves.
    while (pointer != 0xFFFFFFFFu) {
        if (!nodeAt(file, pointer) || ++visited > kMostNodes)
            return std::nullopt;
        const qint64 at = pointer;
        const uint32_t attributes = little(file, at, 2);
        if (attributes & 2u) {
            if (!leafKeys(file, at, keyLength, names))
                return std::nullopt;
            pointer = little(file, at + 8, 4);
            continue;
        }
        if (little(file, at + 2, 2) == 0 || 12 + qint64(keyLength) + 8 > kNode)
            return std::nullopt;
        pointer = big(file, at + 12 + keyLength + 4);
    }
    return names;
}

MarkerState markerState(const Marker &marker, const QString &datafolder, const Batch *batch)
{
    const QString folder = placeFolder(marker.place, datafolder);
    switch (marker.kind) {
    case Marker::Kind::File:
        return QFileInfo(platform::os::resolveCaseInsensitive(store::joinPath(folder, marker.name))).isFile()
                   ? MarkerState::Present
                   : MarkerState::Missing;
    case Marker::Kind::Folder:
        return QFileInfo(platform::os::resolveCaseInsensitive(store::joinPath(folder, marker.name))).isDir()
                   ? MarkerState::Present
                   : MarkerState::Missing;
    case Marker::Kind::Width: {
        bool guarded = false;
        for (const QString &table : marker.tables) {
            const QString path = store::tablePath(folder, table);
            if (!QFileInfo(path).isFile())
                continue;
            guarded = true;
            const platform::dbf::Structure structure = Table::open(path, OpenMode::ReadOnly)->structure();
            const int column = structure.indexOf(marker.name);
            if (column >= 0 && structure.field(column).width < marker.width)
                return MarkerState::Missing;
        }
        return guarded ? MarkerState::Present : MarkerState::NoGuard;
    }
    case Marker::Kind::Column:
    case Marker::Kind::Tag:
    case Marker::Kind::Type: break;
    }
    const QString guard = store::tablePath(folder, marker.table);
    if (!QFileInfo(guard).isFile())
        return MarkerState::NoGuard;
    // The guard is opened and its structure read, as the step itself will open it.
    const platform::dbf::Structure structure = Table::open(guard, OpenMode::ReadOnly)->structure();
    const int column = structure.indexOf(marker.name);
    switch (marker.kind) {
    case Marker::Kind::Column:
        return column >= 0 || (batch && batch->waitingColumn(guard, marker.name)) ? MarkerState::Present
                                                                                  : MarkerState::Missing;
    case Marker::Kind::Type:
        return (column >= 0 && structure.field(column).type == marker.type)
                       || (batch && batch->waitingColumn(guard, marker.name, marker.type))
                   ? MarkerState::Present
                   : MarkerState::Missing;
    case Marker::Kind::Tag: return hasTag(folder, marker.table, marker.name) ? MarkerState::Present : MarkerState::Missing;
    default: break;
    }
    return MarkerState::Missing;
}

} // namespace upgrades
