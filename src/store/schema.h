#pragma once
// Every table the program opens, creates or repairs, declared once: its
// columns, its index tags and where it lives. Code that opens, creates,
// copies, packs or upgrades a table asks here for widths and key expressions
// instead of repeating them, and the data dictionary `master_structure` is
// generated from the same definitions. DESIGN.md beside this file lists the
// widths this module had to choose.

#include "platform/dbf/structure.h"
#include "platform/dbf/table.h"

#include <QString>

#include <vector>

namespace store::schema {

enum class Location {
    Shared,    // `sharedfiles` under the data root
    Appraisal, // each appraisal folder (and the template folder `default`)
    Network,   // the machine-wide network configuration table, outside the data root
};

struct TableDef {
    QString name;        // file name without extension, lower case; also the alias
    Location location;   // where the file lives
    bool oneRow = false; // company, customer, preferences, labels, network
    std::vector<platform::dbf::FieldDef> fields;
    std::vector<platform::dbf::TagDef> tags;
    bool hasMemo() const;
};

// Every table of `sharedfiles` that the program opens or writes.
const std::vector<TableDef> &sharedTables();
// The thirteen tables of an appraisal folder.
const std::vector<TableDef> &appraisalTables();
// The network configuration table (`location`, `network`, `show`).
const TableDef &networkTable();

// Any of the tables above by name, without regard to letter case; nullptr when none.
const TableDef *find(const QString &name);
// As find(), but a missing table is a fault: throws common::Error naming it.
const TableDef &require(const QString &name);

// One row of `master_structure`: one column of a table of the data folder.
struct MasterRow {
    QString table; // table_name
    bool shared;   // the table lives in `sharedfiles`, else in the appraisal folder
    QString field; // field_name
    char type;     // field_type
    int len;       // field_len: the width of the types whose width is chosen (C, V, N), else 0
    int dec;       // field_dec: decimals of N columns, else 0
    int step;      // field_step: the counter's step of an autoincrement integer, else 0
};

// The rows of `master_structure` for every column of the shared and appraisal
// tables, generated from the definitions above so the data dictionary can
// never disagree with the tables.
std::vector<MasterRow> masterStructureRows();

} // namespace store::schema
