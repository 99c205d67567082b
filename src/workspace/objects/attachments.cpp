#include "workspace/objects/attachments.h"

#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/embed/copies.h"

#include <QFileInfo>

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;
namespace embed = platform::embed;

namespace {

const QString kCannotAttach = QStringLiteral("Cannot attach document");
const QString kCannotOpen = QStringLiteral("Cannot open document");

QString kindsSentence()
{
    return QStringLiteral("Only PDF, Word (doc), Excel (xls, xlsx) and picture (jpg, bmp, png) documents can be "
                          "attached.");
}

} // namespace

const QStringList &attachmentKinds()
{
    static const QStringList kinds = {"pdf", "doc", "xls", "xlsx", "jpg", "bmp", "png"};
    return kinds;
}

QString documentsFilter()
{
    QStringList patterns;
    for (const QString &k : attachmentKinds())
        patterns << "*." + k << "*." + k.toUpper();
    return QStringLiteral("Documents (%1)").arg(patterns.join(' '));
}

Attachments::Attachments(store::Session &session, const QString &alias)
    : session_(session), alias_(alias), byObject_(alias.compare(QLatin1String("attachobj"), Qt::CaseInsensitive) == 0)
{
}

Cursor &Attachments::area() const
{
    return session_.area(alias_);
}

void Attachments::follow()
{
    if (!byObject_) {
        area().goTop();
        return;
    }
    Cursor *object = session_.find(QStringLiteral("object"));
    owner_ = object && object->atRow() ? object->value("serialno").toInt() : 0;
    Cursor &c = area();
    const int serialField = c.table().fieldIndex("serialno");
    const int64_t serial = owner_;
    // No object: no row is the object's, so the list is empty.
    c.setFilter([serial, serialField](Cursor &row) {
        return serial != 0 && row.table().value(row.recno(), serialField).toInt() == serial;
    });
    c.goTop();
}

void Attachments::release()
{
    if (byObject_ && session_.isOpen(alias_))
        area().clearFilter();
}

void Attachments::first()
{
    area().goTop();
}

void Attachments::last()
{
    area().goBottom();
}

void Attachments::next()
{
    Cursor &c = area();
    if (!c.eof())
        c.skip(1);
    if (c.eof()) {
        c.goBottom();
        common::status(QString::fromLatin1(kLastDocument), 2000);
    }
}

void Attachments::previous()
{
    Cursor &c = area();
    if (c.bof() && c.atRow()) {
        c.goBottom();
        return;
    }
    if (!c.atRow() && !c.eof())
        return;
    c.skip(-1);
}

bool Attachments::add(const QString &path)
{
    if (byObject_ && owner_ == 0) {
        common::info(QStringLiteral("No Object Selected"),
                     QStringLiteral("There is no object to attach this document to.  Add an object first, then "
                                    "attach the document to it."));
        return false;
    }
    if (!attachmentKinds().contains(embed::extensionOf(path))) {
        common::info(kCannotAttach, QStringLiteral("The file %1 was not attached.  ").arg(path) + kindsSentence());
        return false;
    }
    embed::Document document;
    try {
        document = embed::readFile(path);
    } catch (const embed::DocumentError &e) {
        common::stop(kCannotAttach,
                     QString::fromStdString(e.what()) + QStringLiteral("  The document was not attached."));
        return false;
    }
    std::vector<std::pair<std::string, Value>> values = {{"file", embed::pack(document)}, {"desc", QString()}};
    if (byObject_)
        values.push_back({"serialno", Value(owner_)});
    Cursor &c = area();
    const uint32_t recno = c.append(values);
    c.go(recno);
    return true;
}

std::optional<embed::Document> Attachments::document() const
{
    Cursor &c = area();
    if (!c.atRow())
        return std::nullopt;
    const QByteArray stored = c.value("file").toBytes();
    if (stored.isEmpty())
        return std::nullopt;
    return embed::unpack(stored);
}

QString Attachments::documentName() const
{
    try {
        const std::optional<embed::Document> d = document();
        return d ? d->fileName : QString();
    } catch (const embed::DocumentError &) {
        return QString();
    }
}

QString Attachments::keyOf(uint32_t recno) const
{
    Table &t = area().table();
    return QFileInfo(t.path()).absoluteFilePath() + '#' + QString::number(t.value(recno, "id").toInt());
}

QString Attachments::privateCopy()
{
    std::optional<embed::Document> d;
    try {
        d = document();
    } catch (const embed::DocumentError &e) {
        common::stop(kCannotOpen, QString::fromStdString(e.what()));
        return QString();
    }
    if (!d) {
        common::info(kCannotOpen, QStringLiteral("There is no document here to open."));
        return QString();
    }
    if (!attachmentKinds().contains(embed::extensionOf(d->fileName))) {
        common::stop(kCannotOpen,
                     QStringLiteral("The document %1 is not of a kind this program opens.").arg(d->fileName));
        return QString();
    }
    try {
        return embed::privateCopies().write(keyOf(area().recno()), *d);
    } catch (const embed::DocumentError &e) {
        common::stop(kCannotOpen, QString::fromStdString(e.what()));
        return QString();
    }
}

int Attachments::takeBackChanges()
{
    if (!session_.isOpen(alias_))
        return 0;
    Table &t = area().table();
    const QString prefix = QFileInfo(t.path()).absoluteFilePath() + '#';
    int stored = 0;
    for (const embed::PrivateCopies::Change &change : embed::privateCopies().changed()) {
        if (!change.key.startsWith(prefix))
            continue;
        const int64_t id = change.key.mid(prefix.size()).toLongLong();
        uint32_t row = 0;
        for (uint32_t r : objtools::liveRows(t))
            if (t.value(r, "id").toInt() == id)
                row = r;
        if (row == 0) {
            // The attachment was deleted since: nothing to store it in.
            embed::privateCopies().forget(change.key);
            continue;
        }
        const common::Answer answer = common::ask(
            QStringLiteral("Document changed"),
            QStringLiteral("The document %1 was changed after it was opened from this appraisal.  Do you want to "
                           "store the changed document in the appraisal?")
                .arg(change.document.fileName));
        if (answer == common::Answer::Yes) {
            embed::Document document = change.document;
            try {
                document.fileName = embed::unpack(t.value(row, "file").toBytes()).fileName;
            } catch (const embed::DocumentError &) {
            }
            t.setValue(row, "file", embed::pack(document));
            ++stored;
        }
        embed::privateCopies().settle(change.key);
    }
    return stored;
}

} // namespace workspace::objects
