#include "research/building.h"

#include "common/clock.h"
#include "common/messages.h"
#include "platform/dbf/cursor.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/places.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace research {

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::TagDef;
using platform::dbf::Value;

namespace {

using Values = std::vector<std::pair<std::string, Value>>;

struct CaptionColumn {
    const char *column, *label, *builtIn;
};

const CaptionColumn kCaptions[] = {
    {"nlabflex1", "flex1", "Flex Field 1"}, {"nlabflex2", "flex2", "Flex Field 2"},
    {"nlabflex3", "flex3", "Flex Field 3"}, {"nlabflex4", "flex4", "Flex Field 4"},
    {"nlabflex5", "flex5", "Flex Field 5"}, {"nlabflex6", "flex6", "Flex Field 6"},
    {"nlabflex7", "flex7", "Flex Field 7"}, {"nlabflex8", "flex8", "Flex Field 8"},
    {"nlabtype", "type", "Type"},           {"nlabmat", "material", "Material"},
    {"nlabdate", "date", "Date"},           {"nlaborigin", "origin", "Origin"},
    {"nlabmaker", "maker", "Maker"},        {"nlabinsc", "inscript", "Inscription"},
    {"nlabtitle", "title", "Title"},        {"nlabsub", "subject", "Subject"},
    {"nlabdesc", "desc", "Description"},    {"nlabfeat", "features", "Features"},
    {"nlabprov", "provenance", "Provenance"}, {"nlabcond", "condition", "Condition"},
    {"nlabmeas", "measure", "Measurements"}, {"nlabcat", "cat", "Category"},
    {"nlabscat", "scat", "SubCategory"},
};

// The comparable's own columns the research copy takes.
const char *const kComparableColumns[] = {"id",    "id_own", "serialno", "name",  "desc", "valuetype",
                                          "value", "date",   "image",    "print", "order"};

const char *const kOwnerKey = "UPPER(ALLTRIM(app_id)) + STR(serialno, 10)";

bool isSample(const QString &name)
{
    return name.trimmed().compare(QLatin1String("sample"), Qt::CaseInsensitive) == 0;
}

std::vector<FieldDef> columnsOf(const QString &path)
{
    auto source = Table::open(path, OpenMode::ReadOnly);
    std::vector<FieldDef> fields = source->structure().fields();
    source->close();
    return fields;
}

std::shared_ptr<Table> openIfThere(const QString &folder, const char *table)
{
    const QString path = store::tablePath(folder, QString::fromLatin1(table));
    return QFileInfo(path).isFile() ? Table::open(path, OpenMode::ReadOnly) : nullptr;
}

// The first live row of a one-row table; 0 when it has none.
uint32_t firstLive(Table &t)
{
    for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r)
        if (!t.isDeleted(r))
            return r;
    return 0;
}

// The columns a source row gives a research row, matched by name once per table.
struct ColumnMap {
    std::vector<std::pair<int, std::string>> columns; // source index, research name

    // `only`: just these columns; `given`: columns the research row takes from elsewhere.
    ColumnMap(Table &source, Table &target, const std::vector<const char *> &only, const Values &given)
    {
        for (int i = 0; i < source.structure().count(); ++i) {
            const std::string &name = source.structure().field(i).name;
            if (target.structure().indexOf(name) < 0 || name == "cappserial")
                continue;
            if (std::any_of(given.begin(), given.end(), [&](const auto &g) { return g.first == name; }))
                continue;
            if (!only.empty() && std::none_of(only.begin(), only.end(), [&](const char *o) { return name == o; }))
                continue;
            columns.emplace_back(i, name);
        }
    }
    Values of(Table &source, uint32_t row) const
    {
        Values values;
        values.reserve(columns.size() + 32);
        for (const auto &[i, name] : columns)
            values.emplace_back(name, source.value(row, i));
        return values;
    }
};

// One catalogue row to gather: its name, and its folder once the name passed the check.
struct Appraisal {
    QString name;
    QString folder; // empty: the name was refused
};

// One of the three passes over the catalogue, with its status texts.
struct Pass {
    const char *starting, *during, *finished;
    int finishedMs;
};

class Builder {
public:
    Builder(store::Session &session, const BuildProgress &progress) : session_(session), progress_(progress) {}

    BuildOutcome run()
    {
        const QDateTime started = common::clock().now();
        makeCursors();
        readCatalogue();
        walk({"Building object research, this may take a few moments....", "Object research database being created...... ",
              "Finished creating object database research for ", 1000},
             [this](const Appraisal &a) { gatherObjects(a); });
        walk({"Building comparable research database, this may take a few moments....",
              "Comparables research database being created...... ",
              "Finished creating comparables research database for ", 1000},
             [this](const Appraisal &a) { gatherComparables(a); });
        walk({"Building set details research, this may take a few moments....",
              "Set Details research database being created...... ",
              "Finished creating Set Details research database for ", 2000},
             [this](const Appraisal &a) { gatherSetLines(a); });
        BuildOutcome out;
        out.seconds = started.secsTo(common::clock().now());
        common::info(QStringLiteral("Finished creating research database"),
                     "Processed research database in " + QString::number(out.seconds)
                         + " seconds.  Click OK to continue.",
                     4000);
        session_.adopt(comparables_, kCompArchive).setOrder("cappserial");
        session_.adopt(setLines_, kSetArchive).setOrder("cappserial");
        Cursor &objects = session_.adopt(objects_, kObjectArchive);
        objects.setOrder("appandid");
        objects.goTop();
        for (const char *alias : {kCompArchive, kSetArchive})
            session_.area(alias).goTop();
        out.appraisals = total_;
        out.objects = objects_->recordCount();
        out.comparables = comparables_->recordCount();
        out.setLines = setLines_->recordCount();
        session_.setVar(QStringLiteral("_noofobjects"), qlonglong(out.objects));
        return out;
    }

private:
    // `createarchcursors`: the columns of `researchstruct` and of the template
    // folder's `comparable` and `objectset`, as the data folder has them.
    void makeCursors()
    {
        const QString root = session_.datafolder();
        const QString shared = store::joinPath(root, "sharedfiles");
        const QString templates = store::joinPath(root, "default");
        comparables_ = Table::createTemporary(columnsOf(store::tablePath(templates, "comparable")),
                                              {{"cappserial", "ALLTRIM(cappserial)"}, {kOwnerTag, kOwnerKey}});
        objects_ = Table::createTemporary(columnsOf(store::tablePath(shared, "researchstruct")),
                                          {{"cappserial", "cappserial"},
                                           {"appandid", "UPPER(ALLTRIM(app_id)) + STR(id, 10)"},
                                           {kOwnerTag, kOwnerKey}});
        setLines_ = Table::createTemporary(columnsOf(store::tablePath(templates, "objectset")),
                                           {{"cappserial", "cappserial"}, {kOwnerTag, kOwnerKey}});
    }

    // The rows marked for research, by name without regard to case. A name
    // that may not name a folder of the data root is kept, refused, so that
    // it still counts as handled.
    void readCatalogue()
    {
        auto catalogue = Table::open(store::tablePath(store::joinPath(session_.datafolder(), "sharedfiles"), "database"),
                                     OpenMode::ReadOnly);
        for (const store::CatalogueRow &row : store::sortedByName(store::catalogueRows(*catalogue))) {
            if (!row.include)
                continue;
            Appraisal a{row.name, {}};
            if (!isSample(row.name)) {
                ++total_;
                if (store::refusalForExistingFolder(session_.datafolder(), row.name).isEmpty())
                    a.folder = platform::os::resolveCaseInsensitive(store::joinPath(session_.datafolder(), row.name));
            }
            appraisals_.push_back(a);
        }
        catalogue->close();
    }

    void walk(const Pass &pass, const std::function<void(const Appraisal &)> &gather)
    {
        common::status(QString::fromLatin1(pass.starting), 1000);
        int done = 0;
        for (const Appraisal &a : appraisals_) {
            if (!isSample(a.name)) {
                ++done;
                if (!a.folder.isEmpty())
                    gather(a);
            }
            common::status(QString::fromLatin1(pass.during) + QString::number(done) + " of " + QString::number(total_)
                               + " complete",
                           50);
            if (progress_)
                progress_(done, total_);
        }
        common::status(QString::fromLatin1(pass.finished) + QString::number(done) + " apprasials", pass.finishedMs);
    }

    void gatherObjects(const Appraisal &a)
    {
        std::shared_ptr<Table> object = openIfThere(a.folder, "object");
        if (!object)
            return;
        Values own; // what every object of this appraisal takes from it
        own.emplace_back("app_id", a.name);
        if (std::shared_ptr<Table> prefs = openIfThere(a.folder, "preferences")) {
            const uint32_t r = firstLive(*prefs);
            const char *names[] = {"appr_type", "val1", "val2", "val3", "val4"};
            for (int i = 0; i < 5; ++i)
                own.emplace_back("nvalue" + std::to_string(i + 1), r ? prefs->value(r, names[i]) : Value(QString()));
        }
        if (std::shared_ptr<Table> labels = openIfThere(a.folder, "labels")) {
            const uint32_t r = firstLive(*labels);
            for (const CaptionColumn &c : kCaptions) {
                const QString caption = r ? labels->value(r, c.label).toString().trimmed() : QString();
                own.emplace_back(c.column, caption.isEmpty() ? QString::fromLatin1(c.builtIn) : caption);
            }
        }
        gatherRows(*object, *objects_, {}, own, a.name);
    }

    void gatherComparables(const Appraisal &a)
    {
        if (!openIfThere(a.folder, "object"))
            return; // no appraisal there
        if (std::shared_ptr<Table> comparable = openIfThere(a.folder, "comparable"))
            gatherRows(*comparable, *comparables_,
                       std::vector<const char *>(std::begin(kComparableColumns), std::end(kComparableColumns)),
                       {{"app_id", a.name}}, a.name);
    }

    void gatherSetLines(const Appraisal &a)
    {
        if (std::shared_ptr<Table> set = openIfThere(a.folder, "objectset"))
            gatherRows(*set, *setLines_, {}, {{"app_id", a.name}}, a.name);
    }

    // Every live row of `source` into `target`, with what the appraisal gives
    // each row and its key from the appraisal's name and the row's serial number.
    void gatherRows(Table &source, Table &target, const std::vector<const char *> &only, const Values &own,
                    const QString &name)
    {
        const ColumnMap map(source, target, only, own);
        const int serial = source.structure().indexOf("serialno");
        for (uint32_t r = 1, n = source.recordCount(); r <= n; ++r) {
            if (source.isDeleted(r))
                continue;
            Values values = map.of(source, r);
            values.insert(values.end(), own.begin(), own.end());
            values.emplace_back("cappserial", researchKey(name, serial >= 0 ? source.value(r, serial).toInt() : 0));
            target.append(values);
        }
    }

    store::Session &session_;
    BuildProgress progress_;
    std::shared_ptr<Table> objects_, comparables_, setLines_;
    std::vector<Appraisal> appraisals_;
    int total_ = 0;
};

} // namespace

QString researchKey(const QString &appraisal, qint64 serialno)
{
    return appraisal.trimmed() + QString::number(serialno);
}

QString defaultCaption(const char *column)
{
    for (const CaptionColumn &c : kCaptions)
        if (std::string(c.column) == column)
            return QString::fromLatin1(c.builtIn);
    return {};
}

BuildOutcome buildResearch(store::Session &session, const BuildProgress &progress)
{
    return Builder(session, progress).run();
}

} // namespace research
