// Steps 4.3.6 to 4.4.3: the field caption library with its "Default" set,
// cover documents 4 and 5, the sort copies of the descriptive fields, and the
// sample reports of the report formats.

#include "upgrades/stepkit.h"

#include <QFileInfo>

namespace upgrades {

using namespace kit;

namespace {

const Fields kParent = fields({Auto("pk"), C("name", 15)});
const std::vector<TagDef> kParentTags = {on("pk"), on("name")};
const Fields kChild = fields({Auto("pk"), I("fk"), C("old_name", 15), C("new_name", 15)});
const std::vector<TagDef> kChildTags = {on("pk"), on("fk")};

// The key words the "Change Field Labels" page finds each caption by.
QStringList captionKeyWords()
{
    QStringList words = {"Category", "Subcategory", "Type",        "Material",   "Date",
                         "Origin",   "Maker",       "Inscription", "Title",      "Subject",
                         "Description", "Features", "Provenance",  "Condition",  "Measurements"};
    for (int i = 1; i <= 8; ++i)
        words << QString("Flex %1").arg(i);
    return words;
}

// The "Default" set's key. A library that has its sets but lost its
// captions gives them to its own "Default" set, made when it has none.
int64_t defaultSet(StepContext &context, const QString &folder, bool madeParent)
{
    int64_t pk = 0;
    alterTable(context, folder, "field_labels_parent", Presence::Required, [&](Table &t) {
        const int name = t.fieldIndex("name");
        if (!madeParent)
            forEachRow(context, t, [&](uint32_t r) {
                if (pk == 0 && t.value(r, name).toString().trimmed().compare("Default", Qt::CaseInsensitive) == 0)
                    pk = t.value(r, "pk").toInt();
            });
        if (pk == 0)
            pk = t.value(t.append({{"name", "Default"}}), "pk").toInt();
    });
    return pk;
}

// The caption library of one folder, where it is missing. `ownNames`: each
// caption equals its key word (the template's), else blank (the built-in
// captions).
void captionLibrary(StepContext &context, const QString &folder, bool ownNames)
{
    const bool madeParent = makeTable(context, folder, "field_labels_parent", kParent, kParentTags);
    const bool hadChild = QFileInfo(store::tablePath(folder, "field_labels_child")).isFile();
    if (!hadChild && makeTable(context, folder, "field_labels_child", kChild, kChildTags)) {
        const int64_t set = defaultSet(context, folder, madeParent);
        alterTable(context, folder, "field_labels_child", Presence::Required, [&](Table &t) {
            for (const QString &word : captionKeyWords())
                t.append({{"fk", set}, {"old_name", word}, {"new_name", ownNames ? word : QString()}});
        });
    } else if (madeParent) {
        defaultSet(context, folder, true);
    }
}

const Columns kCovers = {M("cover4"), C("cover4t", 50), M("cover5"), C("cover5t", 50)};
const Columns kUseVal = {L("use_val").first(true)};

void upto436(StepContext &context)
{
    const QString templates = context.templateFolder();
    captionLibrary(context, templates, true);
    alterTable(context, templates, "field_labels_parent", Presence::Required,
               [&](Table &t) { rebuildTags(t, kParentTags); });
    alterTable(context, templates, "field_labels_child", Presence::Required,
               [&](Table &t) { rebuildTags(t, kChildTags); });
    captionLibrary(context, context.sharedFolder(), false);
    addColumnsTo(context, templates, "preferences", Presence::Required, kUseVal);
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "customer", Presence::IfPresent, kCovers);
        addColumnsTo(context, folder, "preferences", Presence::IfPresent, kUseVal);
    });
    context.markLast("template customer",
                     [=, &context] { addColumnsTo(context, templates, "customer", Presence::Required, kCovers); });
}

// Each sort copy holds the first 200 characters of its descriptive field;
// its tag is named after the field, but for `feature`.
struct SortCopy {
    const char *column;
    const char *source;
    const char *tag;
};
const SortCopy kSortCopies[] = {
    {"itype", "type", "type"},
    {"imat", "material", "material"},
    {"idate", "date", "date"},
    {"iorigin", "origin", "origin"},
    {"imaker", "maker", "maker"},
    {"iinsc", "inscript", "inscript"},
    {"ititle", "title", "title"},
    {"isubject", "subject", "subject"},
    {"idesc", "descriptio", "descriptio"},
    {"ifeature", "features", "feature"},
    {"iprov", "provenance", "provenance"},
    {"icond", "condition", "condition"},
    {"imeas", "measure", "measure"},
    {"iflex1", "flex1", "flex1"},
    {"iflex2", "flex2", "flex2"},
    {"iflex3", "flex3", "flex3"},
    {"iflex4", "flex4", "flex4"},
    {"iflex5", "flex5", "flex5"},
    {"iflex6", "flex6", "flex6"},
    {"iflex7", "flex7", "flex7"},
    {"iflex8", "flex8", "flex8"},
};
constexpr int kSortWidth = 200;

QString trimmedRight(QString s)
{
    while (s.endsWith(' '))
        s.chop(1);
    return s;
}

bool hasSortCopies(const QString &folder)
{
    const QString path = store::tablePath(folder, "object");
    if (!QFileInfo(path).isFile())
        return false;
    const platform::dbf::Structure st = Table::open(path, platform::dbf::OpenMode::ReadOnly)->structure();
    for (const SortCopy &s : kSortCopies)
        if (st.indexOf(s.column) >= 0)
            return true;
    return false;
}

// The copies a table gains start from their fields; those it had are filled
// again on every run from the fields as they stand, a row whose copies are
// current left unwritten.
void sortCopies(StepContext &context, const QString &folder, Presence presence)
{
    Columns columns;
    std::vector<TagDef> tags;
    for (const SortCopy &s : kSortCopies) {
        columns.push_back(C(s.column, kSortWidth).copyOf(s.source, kSortWidth));
        tags.push_back(tag(s.tag, s.column));
    }
    bool had = false;
    if (!context.attempt(folder + " object", [&] { had = hasSortCopies(folder); }))
        return;
    addColumnsTo(context, folder, "object", presence, columns);
    if (!had)
        return;
    alterTable(context, folder, "object", presence, [&](Table &t) {
        std::vector<std::pair<int, int>> pairs; // copy, source
        for (const SortCopy &s : kSortCopies)
            if (const int source = t.structure().indexOf(s.source); source >= 0)
                pairs.emplace_back(t.fieldIndex(s.column), source);
        forEachRow(context, t, [&](uint32_t r) {
            std::vector<std::pair<int, Value>> values;
            for (const auto &[copy, source] : pairs) {
                const QString wanted = trimmedRight(t.value(r, source).toString().left(kSortWidth));
                if (trimmedRight(t.value(r, copy).toString()) != wanted)
                    values.emplace_back(copy, wanted);
            }
            if (!values.empty())
                t.setValues(r, values);
        });
        rebuildTags(t, tags);
    });
}

void upto437(StepContext &context)
{
    context.forEachAppraisal([&](const QString &folder) { sortCopies(context, folder, Presence::Required); });
    context.markLast("template object", [=, &context] { sortCopies(context, context.templateFolder(), Presence::IfPresent); });
}

void upto443(StepContext &context)
{
    const QString shared = context.sharedFolder();
    for (char format = 'a'; format < 'j'; ++format)
        copyInstalled(context, "default", QString("samplereport%1.pdf").arg(format), shared);
    context.markLast("samplereportj.pdf", [=, &context] { copyInstalled(context, "default", "samplereportj.pdf", shared); });
}

} // namespace

void registerSteps43()
{
    registerStep("upto436", upto436);
    registerStep("upto437", upto437);
    registerStep("upto443", upto443);
}

} // namespace upgrades
