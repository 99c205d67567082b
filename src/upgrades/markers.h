#pragma once
// Step markers: the one change of each upgrade step whose absence tells the
// start-up runner that the step has not run on this data folder. A marker is
// a column, an index tag or a column type of a template table (the guard),
// or a file or folder of the template folder, the shared folder or the data
// folder itself. Nothing else records which steps have run.

#include <QString>
#include <QStringList>

#include <optional>

namespace upgrades {

enum class Place {
    Template,   // `default` under the data folder
    Shared,     // `sharedfiles`
    DataFolder, // the data folder itself
};

struct Marker {
    enum class Kind { Column, Tag, Type, Width, File, Folder };
    Kind kind = Kind::Column;
    Place place = Place::Template;
    // Column, tag and type markers: the guard table of the template folder.
    QString table;
    // The column, tag, file or folder name.
    QString name;
    // Type markers: the column is missing its mark until it has this type.
    char type = 0;
    // Width markers: the column, where one of `tables` of the place has it,
    // is missing its mark while it is narrower than this; the guard is
    // whichever of the tables the place holds.
    int width = 0;
    QStringList tables;

    static Marker column(const QString &table, const QString &column);
    static Marker tag(const QString &table, const QString &tag);
    static Marker columnType(const QString &table, const QString &column, char type);
    static Marker columnWidth(Place place, const QStringList &tables, const QString &column, int width);
    static Marker file(Place place, const QString &name);
    static Marker folder(Place place, const QString &name);
};

enum class MarkerState {
    Present,
    Missing,
    NoGuard, // the guard table's file is missing from the template folder: the row is passed over
};

class Batch;

// Looks for the marker in the data folder `datafolder` (ending in a
// separator). Reads the guard table's structure and closes it again; a guard
// that cannot be read is a table error for the caller to report. A column
// that waits in `batch` to be written counts as present.
MarkerState markerState(const Marker &marker, const QString &datafolder, const Batch *batch = nullptr);

// The tag names a compound index file (.cdx) lists, upper-cased; nullopt when
// the file is not one (too short, pointers out of bounds). Index files travel
// with the tables but the engine builds its tags from the schema, so this is
// the only reader of one.
std::optional<QStringList> cdxTagNames(const QString &path);

} // namespace upgrades
