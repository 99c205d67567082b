#include "platform/dbf/structure.h"

#include "common/errors.h"

#include <algorithm>
#include <cctype>

namespace platform::dbf {

bool isMemoType(char type)
{
    return type == Type::Memo || type == Type::General || type == Type::Blob;
}

namespace {
FieldDef make(const std::string &name, char type, int width, int decimals = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

std::string lower(const std::string &s)
{
    std::string r = s;
    for (char &c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}
} // namespace

FieldDef FieldDef::character(const std::string &n, int w) { return make(n, Type::Character, w); }
FieldDef FieldDef::varchar(const std::string &n, int w) { return make(n, Type::Varchar, w); }
FieldDef FieldDef::memo(const std::string &n) { return make(n, Type::Memo, 4); }
FieldDef FieldDef::general(const std::string &n) { return make(n, Type::General, 4); }
FieldDef FieldDef::logical(const std::string &n) { return make(n, Type::Logical, 1); }
FieldDef FieldDef::date(const std::string &n) { return make(n, Type::Date, 8); }
FieldDef FieldDef::dateTime(const std::string &n) { return make(n, Type::DateTime, 8); }
FieldDef FieldDef::integer(const std::string &n) { return make(n, Type::Integer, 4); }
FieldDef FieldDef::autoInc(const std::string &n, uint32_t next, uint8_t step)
{
    FieldDef f = make(n, Type::Integer, 4);
    f.autoincrement = true;
    f.nextValue = next;
    f.step = step;
    return f;
}
FieldDef FieldDef::numeric(const std::string &n, int w, int d) { return make(n, Type::Numeric, w, d); }
FieldDef FieldDef::currency(const std::string &n) { return make(n, Type::Currency, 8, 4); }
FieldDef FieldDef::floating(const std::string &n, int w, int d) { return make(n, Type::Float, w, d); }
FieldDef FieldDef::doubleField(const std::string &n) { return make(n, Type::Double, 8); }

void validateField(const FieldDef &f, const std::string &file)
{
    auto fail = [&](const std::string &why) {
        throw common::TableError(file, "column " + f.name + ": " + why);
    };
    if (f.name.empty() || f.name.size() > 10)
        fail("a column name has 1 to 10 characters");
    if (!std::isalpha(static_cast<unsigned char>(f.name[0])) && f.name[0] != '_')
        fail("a column name starts with a letter");
    for (char c : f.name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            fail("a column name holds only letters, digits and underscores");
    auto fixed = [&](int w) {
        if (f.width != w)
            fail("this type is " + std::to_string(w) + " bytes wide");
    };
    switch (f.type) {
    case Type::Character:
    case Type::Varchar:
    case Type::Varbinary:
        if (f.width < 1 || f.width > 254)
            fail("a character column is 1 to 254 wide");
        break;
    case Type::Numeric:
    case Type::Float:
        if (f.width < 1 || f.width > 20)
            fail("a numeric column is 1 to 20 wide");
        if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
            fail("too many decimals for the width");
        break;
    case Type::Memo:
    case Type::General:
    case Type::Blob:
    case Type::Integer:
        fixed(4);
        break;
    case Type::Logical:
        fixed(1);
        break;
    case Type::Date:
    case Type::DateTime:
    case Type::Currency:
    case Type::Double:
        fixed(8);
        break;
    default:
        fail(std::string("unknown type code '") + f.type + "'");
    }
    if (f.autoincrement && f.type != Type::Integer)
        fail("only integer columns count up by themselves");
}

Structure::Structure(std::vector<FieldDef> fields, const std::string &file)
    : fields_(std::move(fields))
{
    layout(file);
}

Structure Structure::fromFile(std::vector<FieldDef> fields, int nullFlagsOffset, int nullFlagsLength, int recordLength)
{
    Structure s;
    s.fields_ = std::move(fields);
    s.nullFlagsOffset_ = nullFlagsOffset;
    s.nullFlagsLength_ = nullFlagsLength;
    s.recordLength_ = recordLength;
    return s;
}

void Structure::layout(const std::string &file)
{
    int offset = 1;
    int bits = 0;
    for (size_t i = 0; i < fields_.size(); ++i) {
        FieldDef &f = fields_[i];
        validateField(f, file);
        for (size_t j = 0; j < i; ++j)
            if (lower(fields_[j].name) == lower(f.name))
                throw common::TableError(file, "column " + f.name + " appears twice");
        f.offset = offset;
        offset += f.width;
        // Visual FoxPro hands out _NullFlags bits in column order: a V/Q column
        // takes its length bit first, a nullable column then its null bit.
        f.varBit = (f.type == Type::Varchar || f.type == Type::Varbinary) ? bits++ : -1;
        f.nullBit = f.nullable ? bits++ : -1;
    }
    if (bits > 0) {
        nullFlagsOffset_ = offset;
        nullFlagsLength_ = (bits + 7) / 8;
        offset += nullFlagsLength_;
    } else {
        nullFlagsOffset_ = -1;
        nullFlagsLength_ = 0;
    }
    recordLength_ = offset;
    if (recordLength_ > 65500)
        throw common::TableError(file, "the record is too long");
}

int Structure::indexOf(const std::string &name) const
{
    for (size_t i = 0; i < fields_.size(); ++i) {
        const std::string &n = fields_[i].name;
        if (n.size() == name.size()
            && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                   auto lo = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
                   return lo(a) == lo(b);
               }))
            return int(i);
    }
    return -1;
}

bool Structure::hasMemo() const
{
    return std::any_of(fields_.begin(), fields_.end(), [](const FieldDef &f) { return isMemoType(f.type); });
}

bool Structure::hasAutoIncrement() const
{
    return std::any_of(fields_.begin(), fields_.end(), [](const FieldDef &f) { return f.autoincrement; });
}

bool Structure::hasVarFields() const
{
    return std::any_of(fields_.begin(), fields_.end(), [](const FieldDef &f) {
        return f.type == Type::Varchar || f.type == Type::Varbinary;
    });
}

uint8_t Structure::versionByte() const
{
    if (hasVarFields())
        return 0x32;
    if (hasAutoIncrement())
        return 0x31;
    return 0x30;
}

} // namespace platform::dbf
