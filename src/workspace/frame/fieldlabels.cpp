#include "workspace/frame/fieldlabels.h"

#include "common/messages.h"
#include "platform/os/files.h"
#include "store/places.h"
#include "store/schema.h"
#include "workspace/frame/templates.h"

namespace workspace::frame {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

const std::vector<CaptionField> &captionFields()
{
    static const std::vector<CaptionField> fields = {
        {"cat", "Category"},        {"scat", "SubCategory"},       {"type", "Type"},
        {"material", "Material"},   {"date", "Date"},              {"origin", "Origin"},
        {"maker", "Maker"},         {"inscript", "Inscription"},   {"title", "Title"},
        {"subject", "Subject"},     {"desc", "Description"},       {"features", "Features"},
        {"provenance", "Provenance"}, {"condition", "Condition"}, {"measure", "Measurements"},
        {"flex1", "Flex 1"},        {"flex2", "Flex 2"},           {"flex3", "Flex 3"},
        {"flex4", "Flex 4"},        {"flex5", "Flex 5"},           {"flex6", "Flex 6"},
        {"flex7", "Flex 7"},        {"flex8", "Flex 8"},
    };
    return fields;
}

bool isDefaultSet(const QString &name)
{
    return name.startsWith(QLatin1String("Default"));
}

void useAsDefaults(store::Session &session)
{
    Cursor &labels = session.area("labels");
    std::vector<std::pair<std::string, Value>> values;
    for (const CaptionField &f : captionFields())
        values.emplace_back(f.label, labels.value(f.label));
    setTemplateValues(session, QStringLiteral("labels"), values);
    common::status("These label values set as default for future appraisals.....", 3000);
}

void clearLabels(store::Session &session)
{
    Cursor &labels = session.area("labels");
    Table &t = labels.table();
    std::vector<std::pair<int, Value>> empty;
    for (const CaptionField &f : captionFields())
        empty.emplace_back(t.fieldIndex(f.label), QString());
    const uint32_t rows = t.recordCount();
    for (uint32_t r = 1; r <= rows; ++r)
        if (!t.isDeleted(r))
            t.setValues(r, empty);
    labels.goTop();
}

bool addCaptionSet(store::Session &session, const QString &name)
{
    if (name.trimmed().isEmpty()) {
        common::info("Name Required", "A name is required.  Try again.");
        return false;
    }
    Cursor &sets = session.area("field_labels_parent");
    Cursor &entries = session.area("field_labels_child");
    sets.append({{"name", name}});
    const Value key = sets.value("pk");
    for (const CaptionField &f : captionFields())
        entries.append({{"fk", key}, {"old_name", f.setName}, {"new_name", QString()}});
    sets.setOrder("pk");
    sets.goTop();
    common::info("New Label Library Entry Created",
                 "New label library entry created, select the new entry and change the New Names column to your "
                 "desired labels, then click the Use Selected button to use the new labels for this appraisal.");
    return true;
}

std::vector<uint32_t> currentSetEntries(store::Session &session)
{
    Cursor &sets = session.area("field_labels_parent");
    std::vector<uint32_t> out;
    if (!sets.atRow())
        return out;
    const int64_t key = sets.value("pk").toInt();
    Table &t = session.area("field_labels_child").table();
    const platform::dbf::Tag &fk = t.requireTag("fk");
    for (uint32_t r = fk.lowerBound(t.encodeKey(fk, Value(key))); r; r = fk.next(r)) {
        if (t.value(r, "fk").toInt() != key)
            break;
        if (!t.isDeleted(r))
            out.push_back(r);
    }
    return out;
}

bool deleteCaptionSet(store::Session &session)
{
    Cursor &sets = session.area("field_labels_parent");
    if (!sets.atRow())
        return false;
    if (isDefaultSet(sets.text("name"))) {
        common::status("Cannot delete the default labels", 2000);
        return false;
    }
    Table &entries = session.area("field_labels_child").table();
    for (uint32_t r : currentSetEntries(session))
        entries.deleteRow(r);
    sets.deleteRow();
    sets.goTop();
    return true;
}

void useCaptionSet(store::Session &session)
{
    Cursor &labels = session.area("labels");
    if (!labels.atRow())
        return;
    Table &entries = session.area("field_labels_child").table();
    const std::vector<uint32_t> rows = currentSetEntries(session);
    std::vector<std::pair<std::string, Value>> captions;
    for (const CaptionField &f : captionFields()) {
        const QString wanted = QString::fromLatin1(f.setName).toUpper();
        for (uint32_t r : rows)
            if (entries.value(r, "old_name").toString().trimmed().toUpper().startsWith(wanted)) {
                captions.emplace_back(f.label, entries.value(r, "new_name").toString().trimmed());
                break;
            }
    }
    if (!captions.empty())
        labels.replace(captions);
    // A caption that only repeats the standard name is the standard name.
    captions.clear();
    for (const CaptionField &f : captionFields())
        if (labels.text(f.label).trimmed().toUpper() == QString::fromLatin1(f.setName).toUpper())
            captions.emplace_back(f.label, QString());
    if (!captions.empty())
        labels.replace(captions);
    labels.goTop();
    common::info("Field Labels setup complete", "Field labels setup complete.");
}

} // namespace workspace::frame
