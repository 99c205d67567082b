#pragma once
// A data folder of the oldest layout the upgrade steps start from, written
// from the layouts the steps are specified to change: every table of the
// schema without the columns the steps add (and without the tables they
// create), with the older types the steps change (`quantity` a number with
// decimals, `rep_font` narrower, the error log's `program` 50 wide, the
// login passwords 10 wide). It knows nothing of the step code: its list of
// what the steps add is its own.
//
// The folder holds the template and shared folders, the research archive,
// the catalogue and its appraisals:
// - ESTATE: objects with the old comparable groups (one object marked
//   deleted), a client record that has `biblio_ord` already, glossary rows
//   marked deleted;
// - SMITH: objects of the oldest layout;
// - APPRnn: more appraisals like SMITH, for the benchmark;
// - GONE: a catalogue row without a folder;
// - NOOBJ: a folder without `object.dbf`;
// - SAMPLE, when asked for, in `sample`, as every installation has it.

#include "platform/dbf/structure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace upgradetest {

struct OldestOptions {
    int appraisals = 2; // ESTATE, SMITH, then APPR03 ...
    int objects = 3;    // objects of each appraisal
    bool sample = false; // and the sample appraisal (SAMPLE in `sample`), like SMITH
};

// Writes the whole tree into the empty (or missing) folder `datafolder`.
void writeOldestLayout(const QString &datafolder, const OldestOptions &options = {});

// The catalogued appraisals with folders, in catalogue order.
QStringList oldestAppraisals(const OldestOptions &options = {});

// Every difference between the table at `path` and the schema's definition of
// `table`: missing or extra columns, and each column whose type, width,
// decimals or null flag differs. Empty when they agree (order aside).
QStringList schemaDifferences(const QString &path, const QString &table);

// The columns the research archive gains from the steps.
QStringList archiveAdditions();

// The bytes of a compound index file whose tag directory lists `tags`, with
// the prefix and trailing-blank compression the format uses.
QByteArray cdxWithTags(QStringList tags);

} // namespace upgradetest
