#pragma once
// The pattern every upgrade step follows, so a step says only what it adds:
// a column only where the table has none of that name (whatever its type),
// a starting value only into a column just added, a table only where its
// file is missing, and tag lists rebuilt whole. Adding columns goes through
// the table engine's rewrite, so a failure leaves the old table as it was.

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

} // namespace upgrades
