#pragma once
// Short names for the column and tag builders, so the table definitions read
// like the column lists they are. Private to the schema's definition files.

#include "store/schema.h"

#include <string>

namespace store::schema::builders {

using platform::dbf::FieldDef;
using platform::dbf::TagDef;
using Fields = std::vector<FieldDef>;

inline FieldDef C(const std::string &n, int w) { return FieldDef::character(n, w); }
inline FieldDef V(const std::string &n, int w) { return FieldDef::varchar(n, w); }
inline FieldDef N(const std::string &n, int w, int d = 0) { return FieldDef::numeric(n, w, d); }
inline FieldDef M(const std::string &n) { return FieldDef::memo(n); }
inline FieldDef G(const std::string &n) { return FieldDef::general(n); }
inline FieldDef L(const std::string &n) { return FieldDef::logical(n); }
inline FieldDef D(const std::string &n) { return FieldDef::date(n); }
inline FieldDef T(const std::string &n) { return FieldDef::dateTime(n); }
inline FieldDef I(const std::string &n) { return FieldDef::integer(n); }
inline FieldDef Y(const std::string &n) { return FieldDef::currency(n); }
inline FieldDef Auto(const std::string &n) { return FieldDef::autoInc(n); }

// The definition's head; its columns and tags are filled in after.
inline TableDef makeTable(const char *name, Location where, bool oneRow = false)
{
    TableDef t;
    t.name = QString::fromLatin1(name);
    t.location = where;
    t.oneRow = oneRow;
    return t;
}

// A tag on the column of its own name, as most tags are.
inline TagDef on(const std::string &field) { return {field, field}; }
inline TagDef tag(const std::string &name, const std::string &expression) { return {name, expression}; }

inline void add(Fields &into, Fields more) { into.insert(into.end(), more.begin(), more.end()); }

// A numbered column of a series: nth("flex", 1) is "flex1".
inline std::string nth(const std::string &stem, int i) { return stem + std::to_string(i); }

} // namespace store::schema::builders
