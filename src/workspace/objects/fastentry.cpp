#include "workspace/objects/fastentry.h"

#include "binding/captions.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "objtools/deletion.h"
#include "platform/dbf/table.h"
#include "workspace/objects/editing.h"
#include "workspace/objects/numbering.h"

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

// Past these a stored width or height is damage, not a layout.
constexpr int kWidestColumn = 10000;
constexpr int kTallestRow = 500;

int sane(const Value &v, int largest, int fallback)
{
    const int64_t n = v.toDecimal().rescaled(0).units();
    return n >= 1 && n <= largest ? int(n) : fallback;
}

} // namespace

const std::array<FastColumn, kFastColumns> &fastColumns()
{
    static const std::array<FastColumn, kFastColumns> columns = {{
        {"category", "category", FastCell::List},
        {"subcat", "subcat", FastCell::List},
        {"type", "type", FastCell::Text},
        {"material", "material", FastCell::Text},
        {"date", "date", FastCell::Text},
        {"origin", "origin", FastCell::Text},
        {"maker", "maker", FastCell::Text},
        {"inscript", "inscript", FastCell::Text},
        {"title", "title", FastCell::Text},
        {"subject", "subject", FastCell::Text},
        {"descriptio", "descriptio", FastCell::Text},
        {"features", "features", FastCell::Text},
        {"provenance", "provenance", FastCell::Text},
        {"condition", "condition", FastCell::Text},
        {"measure", "measure", FastCell::Text},
        {"value", "value", FastCell::Money},
        {"val1", "val1", FastCell::Money},
        {"val2", "val2", FastCell::Money},
        {"val3", "val3", FastCell::Money},
        {"val4", "val4", FastCell::Money},
    }};
    return columns;
}

FastHeaders fastHeaders(store::Session &session, bool allValuations)
{
    FastHeaders h;
    Cursor &labels = session.area("labels");
    Cursor &prefs = session.area("preferences");
    const QString category = labels.text("cat").trimmed();
    h.captions[0] = category.isEmpty() ? QStringLiteral("Category") : category;
    const QString subcategory = labels.text("scat").trimmed();
    h.captions[1] = subcategory.isEmpty() ? QStringLiteral("SubCategory:") : subcategory + ':';
    const auto &fields = frame::descriptiveFields();
    for (size_t i = 0; i < fields.size(); ++i)
        h.captions[i + 2] = frame::caption(session, fields[i]);
    const QString type = prefs.text("appr_type");
    h.captions[15] = frame::isOtherValuation(type) ? prefs.text("appr_typeo").trimmed() : type.trimmed();
    for (int n = 1; n < frame::kValuations; ++n) {
        const bool used = prefs.value(frame::valuationField("use_val", n)).toBool();
        const QString name = prefs.text(frame::valuationField("val", n)).trimmed();
        h.captions[size_t(15 + n)] = used && !name.isEmpty() ? name : QStringLiteral("Value %1").arg(n + 1);
    }
    h.shown.fill(true);
    h.shown[1] = prefs.value("use_sub").toBool();
    if (!allValuations)
        for (int n = 0; n < frame::kValuations; ++n)
            h.shown[size_t(15 + n)] = prefs.value(frame::valuationField("use_val", n)).toBool();
    return h;
}

GridLayout readLayout(store::Session &session)
{
    GridLayout layout;
    if (session.multi)
        return layout;
    Cursor *props = session.find(QStringLiteral("c_props"));
    if (!props)
        return layout;
    Table &t = props->table();
    const std::vector<uint32_t> stored = objtools::liveRows(t);
    for (size_t k = 0; k < stored.size() && k < size_t(kFastColumns); ++k)
        layout.widths[k] = sane(t.value(stored[k], "colwidth"), kWidestColumn, kDefaultColumnWidth);
    if (!stored.empty())
        layout.rowHeight = sane(t.value(stored.front(), "rowheight"), kTallestRow, kDefaultRowHeight);
    return layout;
}

bool writeLayout(store::Session &session, const GridLayout &layout, const std::array<int, kFastColumns> &positions)
{
    if (session.multi)
        return false;
    Cursor *props = session.find(QStringLiteral("c_props"));
    if (!props)
        return false;
    Table &t = props->table();
    // Emptying goes through the engine's rewrite, so a failure leaves the old layout whole.
    t.zap();
    for (int k = 0; k < kFastColumns; ++k)
        t.append({{"colname", QString::fromLatin1(fastColumns()[size_t(k)].name)},
                  {"colwidth", Value(int64_t(layout.widths[size_t(k)]))},
                  {"colorder", Value(int64_t(positions[size_t(k)]))},
                  {"rowheight", Value(int64_t(layout.rowHeight))}});
    props->goTop();
    return true;
}

FastEntry::Outcome FastEntry::addNew()
{
    if (session_.noadd) {
        common::info(
            QStringLiteral("Adding Objects Not Allowed"),
            QStringLiteral("This appraisal is set to not allow adding of objects.  Check with your administrator."));
        return Outcome::Refused;
    }
    added_ = addObject(session_).recno;
    changing_ = true;
    return Outcome::Done;
}

FastEntry::Outcome FastEntry::edit()
{
    if (session_.multi) {
        if (session_.noadd) {
            common::info(QStringLiteral("Editing Objects Not Allowed"),
                         QStringLiteral("This appraisal is set to not allow editing of objects.  Check with your "
                                        "administrator."));
            return Outcome::Refused;
        }
        Cursor &object = session_.area("object");
        if (!object.atRow())
            return Outcome::Refused;
        const uint32_t row = object.recno();
        const bool heldAlready = object.table().hasRecordLock(row);
        if (!lockForEdit(session_)) {
            objtools::objectInEditMode();
            return Outcome::Locked;
        }
        // A lock this program held before (the objects page's Edit) is not ours to let go.
        releaseOwnLock();
        locked_ = heldAlready ? 0 : row;
        if (heldAlready)
            added_ = row; // the row takes typing, under the other Edit's lock
    }
    changing_ = true;
    return Outcome::Done;
}

void FastEntry::releaseOwnLock()
{
    if (locked_ == 0)
        return;
    if (Cursor *object = session_.find(QStringLiteral("object")); object && object->table().hasRecordLock(locked_))
        object->table().unlockRecord(locked_);
    locked_ = 0;
}

void FastEntry::save()
{
    if (kind_ == Kind::Tab) {
        Cursor &object = session_.area("object");
        if (object.table().mode() == OpenMode::Shared)
            object.table().unlockAll();
        locked_ = 0;
    } else {
        releaseOwnLock();
    }
    changing_ = false;
    added_ = 0;
}

void FastEntry::close()
{
    releaseOwnLock();
    changing_ = false;
    added_ = 0;
}

bool FastEntry::mayDelete()
{
    if (session_.multi && session_.noadd) {
        common::info(QStringLiteral("Deleting Objects Not Allowed"),
                     QStringLiteral("This appraisal is set to not allow deleting of objects.  Check with your "
                                    "administrator."));
        return false;
    }
    return true;
}

bool FastEntry::mayType(uint32_t recno) const
{
    if (!session_.multi)
        return true;
    return changing_ && recno != 0 && (recno == locked_ || recno == added_);
}

void fastPrevious(store::Session &session)
{
    Cursor &object = session.area("object");
    if (object.bof()) {
        common::status(QStringLiteral("You are on the first object"), 2000);
        return;
    }
    object.skip(-1);
}

bool sortByColumn(store::Session &session, int column)
{
    const char *tag = column == 0 ? "category" : column == 1 ? "subcat" : nullptr;
    if (!tag)
        return false;
    session.area("object").setOrder(tag);
    return true;
}

} // namespace workspace::objects
