#pragma once
// The pattern every upgrade step follows, so a step says only what it adds:
// a column only where the table has none of that name (whatever its type),
// a starting value only into a column just added, a table only where its
// file is missing, and tag lists rebuilt whole. Adding columns goes through
// the table engine's rewrite, so a failure leaves the old table as it was.
//
// A step names its columns with the types of the layout it brings; where the
// schema declares the same column, the schema's type and width are used, so
// an upgraded folder ends with the layout a new one starts with.

#include "platform/dbf/table.h"
#include "upgrades/steps.h"

#include <memory>
#include <optional>
#include <vector>

namespace upgrades {

// Opens `name` of `folder` exclusively under its own name as alias. With
// `onlyWhenPresent` a missing file gives nullptr instead of a failure.
platform::dbf::Table *openForStep(StepContext &context, const QString &folder, const QString &name,
                                  bool onlyWhenPresent = false);

enum class StartRows {
    FirstRow, // the one row of `company`, `preferences` and `customer`
    EveryRow,
};

// Adds the column when the table has none of its name; returns whether it
// was added. The starting value, when given, is written only then.
bool addColumn(StepContext &context, platform::dbf::Table &table, const platform::dbf::FieldDef &field);
bool addColumn(StepContext &context, platform::dbf::Table &table, const platform::dbf::FieldDef &field,
               const platform::dbf::Value &start, StartRows rows);

// Creates the table when its file is missing from `folder`; returns whether it did.
bool createTable(const QString &folder, const QString &name, const std::vector<platform::dbf::FieldDef> &fields,
                 const std::vector<platform::dbf::TagDef> &tags = {});

// Drops every tag of the table and builds `tags` in their order. Tags live in
// memory, so this proves each expression over the rows.
void rebuildTags(platform::dbf::Table &table, const std::vector<platform::dbf::TagDef> &tags);

// Runs `work` on every row the step sees: deleted rows too at start-up.
void forEachRow(const StepContext &context, platform::dbf::Table &table, const std::function<void(uint32_t)> &work);
// The row a one-row table's starting values go into: its first row the step
// sees; 0 when it has none.
uint32_t firstRow(const StepContext &context, platform::dbf::Table &table);

// One column a step adds, with its starting value when it has one.
struct NewColumn {
    NewColumn(platform::dbf::FieldDef f) : field(std::move(f)) {}
    // The value the first row gets when the column is added.
    NewColumn first(const platform::dbf::Value &value) const;
    // The value every row the step sees gets when the column is added.
    NewColumn every(const platform::dbf::Value &value) const;
    // Every row the step sees takes the text of its column `source` when the
    // column is added, its first `chars` characters when `chars` is given.
    NewColumn copyOf(const std::string &source, int chars = 0) const;

    platform::dbf::FieldDef field;
    std::optional<platform::dbf::Value> start;
    StartRows rows = StartRows::FirstRow;
    std::string source;
    int chars = 0;
    bool hasStart() const { return start || !source.empty(); }
};
using Columns = std::vector<NewColumn>;

// Writes the starting values of `columns`, which the table has just gained,
// into the rows they go to; `seesDeletedRows` as the step that added each.
struct Started {
    NewColumn column;
    bool seesDeletedRows = false;
};
void writeStartingValues(platform::dbf::Table &table, const std::vector<Started> &columns);

// The column as the schema declares it in table `table`, or `stepField` where
// the schema has no such column (or no such table). The research archive
// takes the layout of the research structure.
platform::dbf::FieldDef schemaField(const QString &table, const platform::dbf::FieldDef &stepField);
std::vector<platform::dbf::FieldDef> schemaFields(const QString &table,
                                                  const std::vector<platform::dbf::FieldDef> &stepFields);

// Adds, in one rewrite and in their order, the columns of `columns` the table
// lacks, then writes their starting values. Returns the names added.
QStringList addColumns(StepContext &context, platform::dbf::Table &table, const Columns &columns);

enum class Presence {
    Required,  // a missing file is a failure of the step
    IfPresent, // a missing file is passed over without a message
};

// One action of the step: opens `name` of `folder` exclusively, runs `work`
// on it and closes it. A failure is reported and the step goes on (see
// StepContext::attempt). Returns whether `work` ran to its end. In a batch,
// the table's waiting changes are written first.
bool alterTable(StepContext &context, const QString &folder, const QString &name, Presence presence,
                const std::function<void(platform::dbf::Table &)> &work);
// Adds `columns` to the table where it lacks them; in a batch, the changes
// wait to be written with the other steps' (batch.h).
bool addColumnsTo(StepContext &context, const QString &folder, const QString &name, Presence presence,
                  const Columns &columns);

// Changes a column's type or width to the schema's where it differs, its
// values carried over; nothing when the table lacks the column or already
// has the schema's. Returns whether it changed the column.
bool conformColumn(StepContext &context, platform::dbf::Table &table, const platform::dbf::FieldDef &stepField);
// The same as an action of the step on `name` of `folder`; `wholeNumbers`
// rounds fractions to the nearest whole number first. Waits in a batch.
bool conformColumnOf(StepContext &context, const QString &folder, const QString &name, Presence presence,
                     const platform::dbf::FieldDef &stepField, bool wholeNumbers = false);
// Whether the column's type, width and decimals are the schema's (or the
// table lacks it).
bool conforms(const platform::dbf::FieldDef &now, const platform::dbf::FieldDef &wanted);
// Rounds every value of a numeric column to a whole number where it has a fraction.
void roundToWholeNumbers(platform::dbf::Table &table, int column);

// Creates the table where its file is missing (schema types, see above),
// as one action of the step. Returns whether this run created it.
bool makeTable(StepContext &context, const QString &folder, const QString &name,
               const std::vector<platform::dbf::FieldDef> &fields, const std::vector<platform::dbf::TagDef> &tags = {});

// Copies `name` from the installation folder's `fromFolder` into `toFolder`
// when the installation has it, replacing a file of that name unless it holds
// the same bytes already. Returns whether the installation had it.
bool copyInstalled(StepContext &context, const QString &fromFolder, const QString &name, const QString &toFolder);

// Writes `value` into row `recno` only when the column holds another value,
// so a run that changes nothing leaves the file as it was.
void setIfDifferent(platform::dbf::Table &table, uint32_t recno, int column, const platform::dbf::Value &value);

// The folder of the research archive (`archive` under the data folder).
QString archiveFolder(const StepContext &context);

} // namespace upgrades
