#include "objtools/comparablecopy.h"

#include "common/clock.h"
#include "objtools/arearows.h"
#include "platform/os/files.h"
#include "store/places.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;

int64_t nextComparableOrder(Table &comparable, int64_t serial)
{
    const int serialField = comparable.fieldIndex("serialno");
    const int orderField = comparable.fieldIndex("order");
    int64_t top = 0;
    for (uint32_t r : liveRows(comparable))
        if (comparable.value(r, serialField).toInt() == serial)
            top = std::max(top, comparable.value(r, orderField).toInt());
    return top + 1;
}

uint32_t appendComparable(store::Session &session, std::vector<std::pair<std::string, Value>> values)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return 0;
    const int64_t serial = object.value("serialno").toInt();
    values.insert(values.end(), {{"serialno", Value(serial)},
                                 {"id", object.value("id")},
                                 {"id_own", object.text("id_own").trimmed()}});
    Cursor &comparable = session.area("comparable");
    // Under the header lock, so two workstations adding at once never take the same order.
    const uint32_t row = comparable.table().appendComputed([&](Table &t) {
        auto row = values;
        row.emplace_back("order", Value(nextComparableOrder(t, serial)));
        return row;
    });
    comparable.go(row);
    return row;
}

uint32_t copyComparable(store::Session &session, const ComparableCopy &copy)
{
    return appendComparable(session, {{"name", copy.name},
                                      {"desc", copy.desc},
                                      {"valuetype", copy.valuetype},
                                      {"value", copy.value},
                                      {"date", copy.date},
                                      {"image", copy.image},
                                      {"print", copy.print}});
}

ResearchObject researchObject(Cursor &objectarchive)
{
    ResearchObject o;
    if (!objectarchive.atRow())
        return o;
    o.type = objectarchive.text("type");
    o.descriptio = objectarchive.text("descriptio");
    o.nvalue1 = objectarchive.text("nvalue1");
    o.value = objectarchive.value("value").toDecimal();
    o.image1 = objectarchive.text("image1");
    return o;
}

ComparableCopy comparableFromResearch(const ResearchObject &object)
{
    ComparableCopy c;
    c.name = object.type.left(30);
    c.desc = object.descriptio;
    c.valuetype = object.nvalue1.left(20);
    c.value = object.value;
    c.image = object.image1.trimmed();
    c.print = true;
    return c;
}

QString pictureTarget(store::Session &session)
{
    const QString folder = session.area("preferences").text("img_loc").trimmed();
    if (!folder.isEmpty())
        return folder;
    return session.var(QStringLiteral("_picturesfolder")).toString().trimmed();
}

QString newPictureName(const QString &folder, const QString &extension)
{
    // Handed out by this program so far: two copies within one clock tick
    // still get two names.
    static int64_t issued = 0;
    const int64_t stamp = common::clock().now().toMSecsSinceEpoch();
    int64_t n = std::max(stamp, issued + 1);
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int64_t kSpace = 36LL * 36 * 36 * 36 * 36 * 36 * 36 * 36; // eight places
    for (;; ++n) {
        QString name;
        int64_t v = n % kSpace;
        for (int i = 0; i < 8; ++i) {
            name.prepend(QLatin1Char(digits[v % 36]));
            v /= 36;
        }
        if (!extension.isEmpty())
            name += '.' + extension;
        if (!platform::os::existsCaseInsensitive(store::joinPath(folder, name))) {
            issued = n;
            return name;
        }
    }
}

PictureCopied copyWithPicture(store::Session &session, ComparableCopy copy)
{
    PictureCopied out;
    if (!session.area("object").atRow())
        return out;
    QString copied; // the new file, removed again when the row cannot be added
    const QString source = copy.image.trimmed();
    const QString found = source.isEmpty() ? QString() : platform::os::resolveCaseInsensitive(source);
    if (!source.isEmpty() && QFileInfo(found).isFile()) {
        const QString folder = platform::os::resolveCaseInsensitive(pictureTarget(session));
        const QString extension = QFileInfo(QString(source).replace('\\', '/')).suffix();
        const QString target = QDir::toNativeSeparators(store::joinPath(folder, newPictureName(folder, extension)));
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && platform::os::copyFileReplacing(found, target)) {
            copied = target;
            copy.image = target;
        } else {
            out.copyFailed = true;
        }
    }
    try {
        out.row = copyComparable(session, copy);
    } catch (...) {
        if (!copied.isEmpty())
            QFile::remove(copied);
        throw;
    }
    if (out.row == 0 && !copied.isEmpty())
        QFile::remove(copied);
    out.image = copy.image;
    return out;
}

} // namespace objtools
