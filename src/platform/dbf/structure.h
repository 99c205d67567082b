#pragma once
// A table's columns as the .dbf header describes them, and the byte layout of
// one record that follows from them.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::dbf {

// The type codes stored in the field subrecords.
namespace Type {
constexpr char Character = 'C';
constexpr char Varchar = 'V';
constexpr char Memo = 'M';
constexpr char General = 'G';
constexpr char Logical = 'L';
constexpr char Date = 'D';
constexpr char DateTime = 'T';
constexpr char Integer = 'I';
constexpr char Numeric = 'N';
constexpr char Currency = 'Y';
constexpr char Float = 'F';
constexpr char Double = 'B';
constexpr char Varbinary = 'Q';
constexpr char Blob = 'W';
constexpr char NullFlags = '0';
} // namespace Type

bool isMemoType(char type);

struct FieldDef {
    std::string name; // at most 10 characters; compared without regard to case
    char type = Type::Character;
    int width = 0;
    int decimals = 0;
    bool nullable = false;
    bool binary = false; // NOCPTRANS: C and M fields that hold bytes, not text
    bool autoincrement = false;
    uint32_t nextValue = 1; // autoincrement counter, kept in the field subrecord
    uint8_t step = 1;

    // Layout, filled in by Structure.
    int offset = 0;
    int nullBit = -1; // bit in _NullFlags that marks the value null
    int varBit = -1;  // bit in _NullFlags that says a V/Q value is shorter than the width

    // Builders for the common kinds; widths that the type fixes are filled in.
    static FieldDef character(const std::string &name, int width);
    static FieldDef varchar(const std::string &name, int width);
    static FieldDef memo(const std::string &name);
    static FieldDef general(const std::string &name);
    static FieldDef logical(const std::string &name);
    static FieldDef date(const std::string &name);
    static FieldDef dateTime(const std::string &name);
    static FieldDef integer(const std::string &name);
    static FieldDef autoInc(const std::string &name, uint32_t next = 1, uint8_t step = 1);
    static FieldDef numeric(const std::string &name, int width, int decimals = 0);
    static FieldDef currency(const std::string &name);
    static FieldDef floating(const std::string &name, int width, int decimals = 0);
    static FieldDef doubleField(const std::string &name);
    FieldDef withNull() const
    {
        FieldDef f = *this;
        f.nullable = true;
        return f;
    }
    FieldDef asBinary() const
    {
        FieldDef f = *this;
        f.binary = true;
        return f;
    }
};

// Throws common::TableError (with `file` for the message) when a definition
// cannot be stored: a bad name, a width the type does not allow, a duplicate.
void validateField(const FieldDef &f, const std::string &file);

class Structure {
public:
    Structure() = default;
    explicit Structure(std::vector<FieldDef> fields, const std::string &file = {});
    // The layout a file on disk has, taken as it is (offsets, null flags, record length).
    static Structure fromFile(std::vector<FieldDef> fields, int nullFlagsOffset, int nullFlagsLength, int recordLength);

    const std::vector<FieldDef> &fields() const { return fields_; }
    int count() const { return int(fields_.size()); }
    const FieldDef &field(int i) const { return fields_[size_t(i)]; }
    FieldDef &field(int i) { return fields_[size_t(i)]; }
    // -1 when there is no such column; names are compared without regard to case.
    int indexOf(const std::string &name) const;
    int indexOf(const QString &name) const { return indexOf(name.toStdString()); }
    int indexOf(const char *name) const { return indexOf(std::string(name)); }
    int recordLength() const { return recordLength_; }
    bool hasMemo() const;
    bool hasAutoIncrement() const;
    bool hasVarFields() const;
    // The hidden system column that carries null and length bits, when any field needs one.
    int nullFlagsOffset() const { return nullFlagsOffset_; }
    int nullFlagsLength() const { return nullFlagsLength_; }
    // The VFP table type byte this structure needs: 0x30, 0x31 (autoincrement) or 0x32 (V/Q fields).
    uint8_t versionByte() const;

private:
    void layout(const std::string &file);
    std::vector<FieldDef> fields_;
    int recordLength_ = 1;
    int nullFlagsOffset_ = -1;
    int nullFlagsLength_ = 0;
};

} // namespace platform::dbf
