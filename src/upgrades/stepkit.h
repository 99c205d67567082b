#pragma once
// What the step files share: short column builders, so a step's column list
// reads like the table it adds, and the registration of each file's steps.
// Private to the step files of this folder.

#include "upgrades/pattern.h"

#include <string>

namespace upgrades::kit {

using platform::dbf::FieldDef;
using platform::dbf::TagDef;
using platform::dbf::Table;
using platform::dbf::Value;
using Fields = std::vector<FieldDef>;

inline NewColumn C(const std::string &n, int w) { return FieldDef::character(n, w); }
inline NewColumn V(const std::string &n, int w) { return FieldDef::varchar(n, w); }
inline NewColumn N(const std::string &n, int w, int d = 0) { return FieldDef::numeric(n, w, d); }
inline NewColumn M(const std::string &n) { return FieldDef::memo(n); }
inline NewColumn G(const std::string &n) { return FieldDef::general(n); }
inline NewColumn L(const std::string &n) { return FieldDef::logical(n); }
inline NewColumn D(const std::string &n) { return FieldDef::date(n); }
inline NewColumn T(const std::string &n) { return FieldDef::dateTime(n); }
inline NewColumn I(const std::string &n) { return FieldDef::integer(n); }
inline NewColumn Y(const std::string &n) { return FieldDef::currency(n); }
inline NewColumn Auto(const std::string &n) { return FieldDef::autoInc(n); }

// The fields of a table a step creates.
inline Fields fields(const Columns &columns)
{
    Fields out;
    for (const NewColumn &c : columns)
        out.push_back(c.field);
    return out;
}

inline TagDef on(const std::string &field) { return {field, field}; }
inline TagDef tag(const std::string &name, const std::string &expression) { return {name, expression}; }

// `stem` with a number: nth("flex", 1) is "flex1".
inline std::string nth(const std::string &stem, int i) { return stem + std::to_string(i); }

inline void add(Columns &into, const Columns &more) { into.insert(into.end(), more.begin(), more.end()); }

} // namespace upgrades::kit

namespace upgrades {

// Each step file registers the bodies of its steps.
void registerSteps400();  // 4.0.0 and its parts 2 to 7
void registerStep401();   // 4.0.1
void registerSteps41();   // 4.0.2 to 4.1.4
void registerSteps43();   // 4.3.6 to 4.4.3
void registerSteps50();   // 5.0.0 to 5.0.9
void registerSteps51();   // 5.1.1 to 5.1.8
void registerSteps60();   // 6.0.0 to 6.0.2 and the password widths

} // namespace upgrades
