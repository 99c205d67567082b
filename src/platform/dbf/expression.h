#pragma once
// The xBase expression subset used by index tags and by the command window:
// literals, column references, + - * / on numbers and strings, comparisons,
// .AND. .OR. .NOT., and a closed list of functions. Nothing in an expression
// can reach the file system or run a command: it only reads values.

#include "platform/dbf/structure.h"
#include "platform/dbf/value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::dbf {

// What an expression reads while it is evaluated.
class ExprContext {
public:
    virtual ~ExprContext() = default;
    // Column `index` of the structure the expression was compiled against. Character
    // columns come padded to their width, as xBase expressions see them.
    virtual Value column(int index) const = 0;
    // A name the structure does not have (another table's column, a variable).
    // `alias` is empty when the name stands alone.
    virtual std::optional<Value> name(const std::string &alias, const std::string &name) const
    {
        return std::nullopt;
    }
    virtual int64_t recno() const { return 0; }
    virtual bool deleted() const { return false; }
};

struct ExprNode;

class Expression {
public:
    Expression() = default;
    // Throws common::Error with a readable message on a syntax error. Column
    // names of `structure` are bound here; other names are looked up at run time.
    static Expression compile(const std::string &text, const Structure *structure = nullptr);
    Value evaluate(const ExprContext &ctx) const;
    const std::string &text() const { return text_; }
    bool valid() const { return bool(root_); }

private:
    std::string text_;
    std::shared_ptr<const ExprNode> root_;
};

// The STR() of xBase: right-aligned in `width`, asterisks when it does not fit.
std::string xbaseStr(const Decimal &value, int width, int decimals);

} // namespace platform::dbf
