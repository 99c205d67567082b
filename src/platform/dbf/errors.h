#pragma once
// Typed failures of the table engine. Each names the file it is about.

#include "common/errors.h"

#include <string>

namespace platform::dbf {

// The header or a field subrecord cannot be a table's. `field()` names the
// column whose subrecord is damaged, when it is one column's.
class HeaderError : public common::TableError {
public:
    using common::TableError::TableError;
    HeaderError(const std::string &file, const std::string &message, const std::string &field)
        : common::TableError(file, message), field_(field)
    {
    }
    const std::string &field() const { return field_; }

private:
    std::string field_;
};

// The table has memo columns but its .fpt file is missing or damaged.
class MemoError : public common::TableError {
public:
    using common::TableError::TableError;
};

// The header's row count says the file holds more rows than it does.
class RowCountError : public common::TableError {
public:
    using common::TableError::TableError;
};

// A value does not fit its column; the engine never truncates on its own.
class ValueError : public common::TableError {
public:
    using common::TableError::TableError;
};

// Another program (or another open of the table) holds the lock asked for.
class LockError : public common::TableError {
public:
    using common::TableError::TableError;
};

// A column, tag or row that the table does not have.
class LookupError : public common::TableError {
public:
    using common::TableError::TableError;
};

} // namespace platform::dbf
