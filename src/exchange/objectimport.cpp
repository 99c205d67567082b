#include "exchange/objectimport.h"

#include "common/clock.h"
#include "common/messages.h"
#include "exchange/quickbackup.h"
#include "objtools/bulkchange.h"
#include "objtools/deletion.h"
#include "objtools/guid.h"
#include "store/places.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <set>

namespace exchange {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

const std::vector<ImportColumn> &importColumns()
{
    static const std::vector<ImportColumn> columns = [] {
        auto C = [](const char *n, int w) { return FieldDef::character(n, w); };
        auto M = [](const char *n) { return FieldDef::memo(n); };
        auto Y = [](const char *n) { return FieldDef::currency(n); };
        std::vector<ImportColumn> c = {
            {C("id_own", 20), "Own ID", Shown::Whole},
            {C("category", 30), "Category", Shown::Whole},
            {C("subcat", 30), "Subcategory", Shown::Whole},
            {M("type"), "Type", Shown::First50},
            {M("material"), "Material", Shown::First50},
            {M("date"), "Circa", Shown::First50},
            {M("origin"), "Origin", Shown::First50},
            {M("maker"), "Maker", Shown::First50},
            {M("inscript"), "Inscription", Shown::First50},
            {M("title"), "Title", Shown::First50},
            {M("subject"), "Subject", Shown::First50},
            {M("descriptio"), "Description", Shown::First50},
            {M("features"), "Features", Shown::First50},
            {M("provenance"), "Provenance", Shown::First50},
            {M("condition"), "Condition", Shown::First50},
            {M("measure"), "Measurements", Shown::First50},
            {M("flex1"), "Flex 1", Shown::First50},
            {M("flex2"), "Flex 2", Shown::First50},
            {M("flex3"), "Flex 3", Shown::First50},
            {M("flex4"), "Flex 4", Shown::First50},
            {FieldDef::date("acq_date"), "Acq. Date", Shown::Date},
            {Y("value"), "Value", Shown::Money},
            {Y("val1"), "Value 2", Shown::Money},
            {Y("val2"), "Value 3", Shown::Money},
            {Y("val3"), "Value 4", Shown::Money},
            {Y("val4"), "Value 5", Shown::Money},
            {FieldDef::numeric("quantity", 9), "Quantity", Shown::Quantity},
            {FieldDef::numeric("weight", 10, 2), "Weight", Shown::Weight},
            {C("wmeas", 7), "Weight Measure", Shown::Whole},
            {M("flex5"), "Flex5", Shown::Whole},
            {M("flex6"), "Flex6", Shown::Whole},
            {M("flex7"), "Flex7", Shown::Whole},
            {M("flex8"), "Flex8", Shown::Whole},
            {C("appraiser", 30), "Veririzev", Shown::Whole},
            {M("image1"), "Image1", Shown::First50},
            {M("image2"), "Image2", Shown::First50},
            {M("image3"), "Image3", Shown::First50},
            {M("image4"), "Image4", Shown::First50},
            {M("image5"), "Image5", Shown::First50},
            {M("image6"), "Image6", Shown::First50},
            {Y("val_each"), "Value Each", Shown::Plain},
            {Y("val_each1"), "Value Each2", Shown::Plain},
            {Y("val_each2"), "Value Each3", Shown::Plain},
            {Y("val_each3"), "Value Each 4", Shown::Plain},
            {Y("val_each4"), "Value Each5", Shown::Plain},
        };
        return c;
    }();
    return columns;
}

QString previewText(const ImportColumn &column, const Value &value)
{
    const QLocale english(QLocale::English);
    switch (column.shown) {
    case Shown::First50:
        return value.toString().left(50);
    case Shown::Date: {
        const QDate d = value.toDate().toQDate();
        return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString();
    }
    case Shown::Money:
        return "$" + english.toString(value.toDecimal().rescaled(2).toDouble(), 'f', 2);
    case Shown::Quantity:
        return QString::number(value.toDecimal().rescaled(0).units());
    case Shown::Weight:
        return QString::fromStdString(value.toDecimal().toString(2));
    case Shown::Plain:
        return QString::fromStdString(value.toDecimal().toString(2));
    case Shown::Whole:
        break;
    }
    return value.toString();
}

std::optional<Delimiter> judgeImportFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "txt") {
        common::info("Looks Like Tab Delimited",
                     "This looks like a tab delimited file so will automatically select the Tab Delimiter below", 3000);
        return Delimiter::Tab;
    }
    if (suffix == "csv") {
        common::info("Looks Like Comma Delimited",
                     "This looks like a comma delimited file so will automatically select the Comma Delimiter below",
                     3000);
        return Delimiter::Comma;
    }
    common::info("Not a correct file", "This does not appear to be a comma or tab separated file, try again", 3000);
    return std::nullopt;
}

void addingNotAllowed()
{
    common::info("Adding Objects Not Allowed",
                 "This appraisal is set to not allow adding of objects.  Check with your administrator.");
}

std::shared_ptr<Table> openImportLog(const QString &datafolder)
{
    const QString shared = QDir(datafolder).filePath("sharedfiles");
    const QString path = store::tablePath(shared, "importlog");
    const store::schema::TableDef &def = store::schema::require("importlog");
    if (!QFileInfo::exists(path))
        return Table::create(QDir(shared).filePath("importlog.dbf"), def.fields, def.tags, OpenMode::Exclusive);
    return Table::open(path, OpenMode::Exclusive, def.tags);
}

// ---------------------------------------------------------------- import

ImportObjects::ImportObjects(store::Session &session, const store::Places &places)
    : session_(session), places_(places)
{
}

bool ImportObjects::preview()
{
    if (quickbackup_before_report(session_, places_) != QuickOutcome::Made)
        return false;
    std::vector<FieldDef> fields;
    for (const ImportColumn &c : importColumns())
        fields.push_back(c.def);
    rows_ = Table::createTemporary(fields);
    read_ = {};
    AppendRequest request;
    request.path = file;
    request.delimiter = delimiter == Delimiter::Tab ? '\t' : ',';
    request.appender = Appender::Objects;
    request.conversions = conversions;
    request.limits = limits;
    request.askSource = askSource;
    request.beep = beep;
    // An object without a quantity is one object, as when it is added by hand;
    // a quantity typed as 0 stays 0.
    request.whenEmpty = {{"quantity", Value(Decimal(1, 0))}};
    if (const std::optional<Appended> read = appendFile(*rows_, request))
        read_ = *read;
    return true;
}

int ImportObjects::records(bool headerRow) const
{
    if (!rows_)
        return 0;
    int n = 0;
    for (uint32_t r = 1; r <= rows_->recordCount(); ++r)
        n += rows_->isDeleted(r) ? 0 : 1;
    return headerRow ? std::max(0, n - 1) : n;
}

void ImportObjects::cancel()
{
    common::status("Import cancelled.....", 2000);
}

namespace {

// The highest `serialno` and `id` of the rows of a table, deleted rows
// included, found once and then only over the rows added since.
struct Highest {
    uint32_t scanned = 0;
    int64_t id = 0;
    int64_t serialno = 0;
    void over(Table &t)
    {
        const uint32_t n = t.recordCount();
        const int idField = t.fieldIndex("id");
        const int serialField = t.fieldIndex("serialno");
        for (uint32_t r = scanned + 1; r <= n; ++r) {
            id = std::max(id, t.value(r, idField).toInt());
            serialno = std::max(serialno, t.value(r, serialField).toInt());
        }
        scanned = n;
    }
};

bool isOn(Cursor &prefs, const char *field)
{
    return prefs.table().structure().indexOf(field) >= 0 && prefs.value(field).toBool();
}

} // namespace

std::optional<ImportObjects::Imported> ImportObjects::import(bool headerRow)
{
    if (session_.noadd) {
        addingNotAllowed();
        return std::nullopt;
    }
    // A line of too few or too many fields puts its values into the wrong
    // columns or leaves some out; the user has them listed and decides.
    if (read_.misfits > 0
        && common::ask("Lines Not As Expected",
                       oddLinesQuestion(read_, int(importColumns().size()), delimiter == Delimiter::Tab ? '\t' : ',',
                                        {}, true))
               != common::Answer::Yes) {
        cancel();
        return std::nullopt;
    }
    common::status("Creating import log file....", 250);
    std::shared_ptr<Table> log = openImportLog(session_.datafolder());
    common::status("Importing the objects, this may take a few minutes....", 500);

    std::vector<uint32_t> incoming;
    if (rows_)
        for (uint32_t r = 1; r <= rows_->recordCount(); ++r)
            if (!rows_->isDeleted(r))
                incoming.push_back(r);
    if (headerRow && !incoming.empty())
        incoming.erase(incoming.begin());

    Cursor &prefs = session_.area("preferences");
    const bool ownNumbers = prefs.atRow() && prefs.value("use_number").toBool();
    Table &objects = session_.area("object").table();
    const int appIdField = objects.fieldIndex("app_id");
    const QString appId = session_.global.trimmed().left(objects.structure().field(appIdField).width);

    // A deleted object's attachments keep its serial number, so a new object
    // must never take one that an attachment carries.
    Highest highest;
    if (Cursor *attachments = session_.find("attachobj")) {
        Table &a = attachments->table();
        for (uint32_t r = 1; r <= a.recordCount(); ++r)
            highest.serialno = std::max(highest.serialno, a.value(r, "serialno").toInt());
    }

    std::vector<int> sourceFields, targetFields;
    for (const ImportColumn &c : importColumns()) {
        sourceFields.push_back(rows_ ? rows_->fieldIndex(c.def.name) : -1);
        targetFields.push_back(objects.fieldIndex(c.def.name));
    }

    Imported result;
    std::vector<uint32_t> added;
    struct Was {
        uint32_t recno;
        int field;
        Value value;
    };
    std::vector<Was> journal; // the objects that were there, as they were before the import changed them
    auto change = [&](uint32_t r, int field, const Value &value) {
        journal.push_back({r, field, objects.value(r, field)});
        objects.setValue(r, field, value);
    };
    uint32_t logRow = 0;
    try {
        // Objects that were there without a serial number or a GUID get
        // theirs first, in stored order, so the numbers the import logs are
        // the imported objects' alone and its undo takes no other object.
        highest.over(objects);
        const int serialField = objects.fieldIndex("serialno");
        const int guidField = objects.fieldIndex("guid");
        const uint32_t before = objects.recordCount();
        for (uint32_t r = 1; r <= before; ++r) {
            if (objects.isDeleted(r))
                continue;
            if (objects.value(r, serialField).toInt() == 0)
                change(r, serialField, ++highest.serialno);
            if (objects.value(r, guidField).toString().trimmed().isEmpty())
                if (const std::optional<objtools::GuidBytes> guid = objtools::systemGuid())
                    change(r, guidField, objtools::guidText(*guid));
        }
        for (uint32_t from : incoming) {
            // The numbers are worked out under the table's header lock, over
            // every row another workstation may have added meanwhile.
            const uint32_t recno = objects.appendComputed([&](Table &t) {
                highest.over(t);
                std::vector<std::pair<std::string, Value>> values;
                for (size_t c = 0; c < importColumns().size(); ++c)
                    values.push_back({importColumns()[c].def.name, rows_->value(from, sourceFields[c])});
                values.push_back({"app_id", appId});
                values.push_back({"serialno", highest.serialno + 1});
                values.push_back({"id", ownNumbers ? 0 : highest.id + 1});
                if (const std::optional<objtools::GuidBytes> guid = objtools::systemGuid())
                    values.push_back({"guid", objtools::guidText(*guid)});
                return values;
            });
            added.push_back(recno);
            const int64_t serial = objects.value(recno, "serialno").toInt();
            if (result.objects++ == 0)
                result.startsn = serial;
            result.endsn = serial;
        }
        // Every row carries the appraisal's name as the catalogue spells it,
        // the ones that were there before the import too, deleted or not.
        for (uint32_t r = 1; r <= before; ++r)
            if (objects.value(r, appIdField).toString().trimmed() != appId)
                change(r, appIdField, appId);
        common::status("Importing objects complete, just a few more things to do....", 500);
        common::status("Assigning object ID....", 250);
        common::status("Assigning serial numbers....", 250);
        // An import that added nothing leaves the log as it was, so the undo
        // still finds the appraisal's last real import.
        if (result.objects > 0)
            logRow = log->append({{"datetime", platform::dbf::DateTime::fromQDateTime(common::clock().now())},
                                  {"appraisal", appId},
                                  {"noobjects", result.objects},
                                  {"startsn", result.startsn},
                                  {"endsn", result.endsn}});

        static const char *kSwitches[] = {"calc_val", "calc_val1", "calc_val2", "calc_val3", "calc_val4"};
        bool calculating = false;
        for (const char *s : kSwitches)
            calculating = calculating || (prefs.atRow() && isOn(prefs, s));
        if (calculating && !added.empty()
            && common::ask("Calculate Values", "Do you want to calculate the values from quantity * value each?")
                   == common::Answer::Yes) {
            static const char *kPairs[][3] = {{"value", "val_each", "use_calc"},
                                              {"val1", "val_each1", "use_calc1"},
                                              {"val2", "val_each2", "use_calc2"},
                                              {"val3", "val_each3", "use_calc3"},
                                              {"val4", "val_each4", "use_calc4"}};
            const int quantity = objects.fieldIndex("quantity");
            // Every object of the appraisal: the zero values of those that were
            // there are filled too.
            for (uint32_t r = 1; r <= objects.recordCount(); ++r) {
                if (objects.isDeleted(r))
                    continue;
                const bool imported = r > before;
                std::vector<std::pair<int, Value>> values;
                const Decimal count = Decimal::fromInt(objects.value(r, quantity).toInt());
                for (const auto &pair : kPairs) {
                    if (objects.value(r, pair[0]).toDecimal() != Decimal())
                        continue;
                    const int value = objects.fieldIndex(pair[0]), flag = objects.fieldIndex(pair[2]);
                    if (!imported) {
                        journal.push_back({r, value, objects.value(r, value)});
                        journal.push_back({r, flag, objects.value(r, flag)});
                    }
                    values.emplace_back(value, (count * objects.value(r, pair[1]).toDecimal()).rescaled(4));
                    values.emplace_back(flag, true);
                }
                if (!values.empty())
                    objects.setValues(r, values);
            }
        }
    } catch (...) {
        // Nothing half-imported: the rows this import added go again, and its
        // log row, and the other objects get back what it changed.
        for (auto w = journal.rbegin(); w != journal.rend(); ++w)
            try {
                objects.setValue(w->recno, w->field, w->value);
            } catch (const std::exception &) {
            }
        deleteAdded(objects, added);
        if (logRow)
            try {
                log->deleteRow(logRow);
            } catch (const std::exception &) {
            }
        throw;
    }
    log->close();
    common::status("Import of objects is complete....", 1000);
    return result;
}

// ---------------------------------------------------------------- undo

void noImportsToUndo()
{
    common::warning("No imports in the log", "No imports in import log to undo...");
}

UndoImport::UndoImport(store::Session &session, const store::Places &places) : session_(session), places_(places)
{
    std::shared_ptr<Table> log = openImportLog(session.datafolder());
    const QString name = session.global.trimmed();
    for (uint32_t r = 1; r <= log->recordCount(); ++r) {
        if (log->isDeleted(r) || log->value(r, "appraisal").toString().trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const platform::dbf::DateTime when = log->value(r, "datetime").toDateTime();
        if (last_ && when < last_->datetime)
            continue;
        last_ = ImportLogRow{r, when, log->value(r, "appraisal").toString().trimmed(),
                             log->value(r, "noobjects").toInt(), log->value(r, "startsn").toInt(),
                             log->value(r, "endsn").toInt()};
    }
}

bool UndoImport::undo()
{
    if (!last_)
        return false;
    if (session_.noadd) {
        addingNotAllowed();
        return false;
    }
    std::shared_ptr<Table> log = openImportLog(session_.datafolder());
    objtools::BulkChange locks(session_, {"object", "objectset", "comparable", "appraisalimages", "addendumimages"});
    if (!locks.begin()) {
        objtools::objectInEditMode();
        return false;
    }
    std::set<int64_t> serials;
    Table &objects = session_.area("object").table();
    for (uint32_t r = 1; r <= objects.recordCount(); ++r) {
        const int64_t s = objects.value(r, "serialno").toInt();
        if (!objects.isDeleted(r) && s >= last_->startsn && s <= last_->endsn)
            serials.insert(s);
    }
    std::vector<objtools::CascadeChange> journal;
    try {
        objtools::deleteObjectsWithSerials(session_, serials, journal);
        log->deleteRow(last_->recno);
    } catch (...) {
        undoCascade(session_, journal);
        throw;
    }
    locks.commit();
    log->close();
    last_.reset();
    common::status("Last imported objects deleted.....", 2000);
    return true;
}

} // namespace exchange
