#include "workspace/objects/heldfield.h"

#include "binding/captions.h"
#include "binding/variables.h"
#include "common/errors.h"
#include "platform/os/files.h"

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::Table;

bool isZoomField(const std::string &field)
{
    for (const auto *fields : {&frame::descriptiveFields(), &frame::flexFields()})
        for (const frame::LabelledField &f : *fields)
            if (field == f.object)
                return true;
    return false;
}

HeldField::HeldField(store::Session &session, const QString &reference) : session_(session)
{
    QString name = reference.trimmed().toLower();
    if (name.startsWith(QLatin1String("object.")))
        name = name.mid(7);
    field_ = name.toStdString();
    if (!isZoomField(field_))
        throw common::Error("The zoom editor cannot edit " + reference.toStdString());
    Cursor &object = session.area("object");
    if (!object.atRow())
        throw common::Error("There is no object to edit " + reference.toStdString() + " of");
    table_ = object.tablePtr();
    recno_ = object.recno();
    serial_ = object.value("serialno").toInt();
}

Table *HeldField::table(uint32_t &row) const
{
    row = 0;
    Cursor *object = session_.find(QStringLiteral("object"));
    if (!object)
        return nullptr;
    Table &now = object->table();
    if (table_.lock().get() != &now) {
        // Opened again since: the same object by its serial number.
        table_ = object->tablePtr();
        recno_ = 0;
        const int serialField = now.fieldIndex("serialno");
        const uint32_t n = now.recordCount();
        for (uint32_t r = 1; r <= n && recno_ == 0; ++r)
            if (!now.isDeleted(r) && now.value(r, serialField).toInt() == serial_)
                recno_ = r;
    }
    if (recno_ == 0 || recno_ > now.recordCount() || now.isDeleted(recno_))
        return nullptr;
    row = recno_;
    return &now;
}

uint32_t HeldField::recno() const
{
    uint32_t row = 0;
    table(row);
    return row;
}

bool HeldField::isCurrent() const
{
    uint32_t row = 0;
    if (!table(row))
        return false;
    Cursor &object = session_.area("object");
    return object.atRow() && object.recno() == row;
}

QString HeldField::text() const
{
    uint32_t row = 0;
    Table *t = table(row);
    return t ? t->value(row, field_).toString() : QString();
}

bool HeldField::write(const QString &text)
{
    uint32_t row = 0;
    Table *t = table(row);
    if (!t)
        return false;
    if (t->value(row, field_).toString() != text)
        t->setValue(row, field_, text);
    return true;
}

std::array<HeldField::Picture, 3> HeldField::pictures() const
{
    std::array<Picture, 3> out;
    uint32_t row = 0;
    Table *t = table(row);
    if (!t)
        return out;
    for (int slot = 1; slot <= 3; ++slot) {
        Picture &p = out[size_t(slot - 1)];
        p.path = t->value(row, "image" + std::to_string(slot)).toString().trimmed();
        p.caption = t->value(row, "image" + std::to_string(slot) + "c").toString().trimmed();
        if (p.path.isEmpty()) {
            p.state = Picture::State::Empty;
        } else if (frame::fileExists(p.path)) {
            p.state = Picture::State::Shown;
            p.file = platform::os::resolveCaseInsensitive(p.path);
        } else {
            p.state = Picture::State::Missing;
        }
    }
    return out;
}

} // namespace workspace::objects
