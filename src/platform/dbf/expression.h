#pragma once
// The xBase expression subset used by index tags, by the command window and by
// report layouts: literals, column references, + - * / on numbers and strings,
// comparisons, .AND. .OR. .NOT., and a closed list of functions. Nothing in an
// expression can reach the file system or run a command: it only reads values,
// and calls the routines its caller handed over (ExprResolver).

#include "common/errors.h"
#include "platform/dbf/structure.h"
#include "platform/dbf/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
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

// What one expression may hold and make. Expressions arrive from outside (a
// statement typed or pasted into the command window, a layout file from a
// download), and each limit keeps one of them from running the stack or the
// memory out: the parser and the evaluator call themselves once per level.
struct ExprLimits {
    static constexpr int depth = 256;    // levels of nesting: brackets, calls, prefix operators
    static constexpr int terms = 10000;  // operands, operators and calls
    static constexpr int length = 65536; // characters of expression text
    static constexpr qsizetype text = 16 * 1024 * 1024; // characters of a text the expression makes
};

// A failure to compile or evaluate an expression; what() reads
// `Expression "<text>": <reason>`, the text cut short when it is long.
class ExprError : public common::Error {
public:
    ExprError(const std::string &text, const std::string &reason)
        : common::Error("Expression \"" + shown(text) + "\": " + reason), text_(text), reason_(reason)
    {
    }
    const std::string &text() const { return text_; }
    const std::string &reason() const { return reason_; }

private:
    // A message box cannot show 60 KB of statement; the start tells which one it was.
    static std::string shown(const std::string &text)
    {
        constexpr size_t kShown = 80;
        if (text.size() <= kShown)
            return text;
        size_t cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        return text.substr(0, cut) + "...";
    }
    std::string text_, reason_;
};

// An expression past one of the ExprLimits: refused whole, before (or
// instead of) evaluating any of it.
class ExprLimitError : public ExprError {
public:
    using ExprError::ExprError;
};

// Thrown by a caller's resolver, check or function to refuse a name or a call, or
// to fail while evaluating. The engine turns it into an ExprError that names the
// expression; anything else a caller's routine throws goes on untouched.
class ExprRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a name or function a caller supplied is evaluated: `args` are the values of
// the arguments, all of them evaluated first. When one of them is null the result
// is null and the function is not called, as for nearly all built-ins.
using ExprImpl = std::function<Value(const ExprContext &ctx, const std::vector<Value> &args)>;

// A call as it is written, shown to a function's check while the expression is compiled.
struct ExprSite {
    std::string name;                            // as written
    std::vector<std::optional<Value>> literals;  // per argument: its value when it is a literal
};

// A function a caller adds to the language.
struct ExprFunction {
    int minArgs = 0;
    int maxArgs = 0;
    ExprImpl call;
    // Optional; runs once while compiling, after the number of arguments is checked, and
    // is not kept, so it may hold on to what lives only as long as the compile. Throws
    // ExprRefusal to refuse the call as written.
    std::function<void(const ExprSite &)> check;
};

// Binds every name while an expression is compiled, for a caller that knows them all
// in advance: what it refuses fails the compile instead of the evaluation. With one,
// the functions are the built-ins that every expression has (Expression::isBuiltin)
// and those the resolver supplies. RECNO, DELETED, TRANSFORM, PADL, PADR and
// REPLICATE are the table engine's own, offered only without a resolver, because
// what they give is the caller's to say: RECNO and DELETED read the row being
// indexed, TRANSFORM, PADL and PADR use a value's plain text, and REPLICATE bounds
// the number of repetitions rather than the length of the result.
class ExprResolver {
public:
    virtual ~ExprResolver() = default;
    // What a name the structure does not have reads; `alias` is empty when the name
    // stands alone. nullopt refuses it ("unknown name ..."); throw ExprRefusal to
    // refuse it in other words.
    virtual std::optional<ExprImpl> name(const std::string &alias, const std::string &name) const = 0;
    // The function called `name` (as written), or nullopt when there is none. Offering
    // one with the name of a built-in that every expression has makes any call of
    // that name refused rather than quietly taking one of the two.
    virtual std::optional<ExprFunction> function(const std::string &name) const = 0;
};

struct ExprOptions {
    const ExprResolver *resolver = nullptr;
    // `^` and `**` raise to a power (in floating point); without, they are not operators.
    bool power = false;
    // Arithmetic on a value that is not a number fails, and so does a date function
    // (DTOC, DTOS, YEAR, MONTH, DAY) on one that is not a date, rather than reading
    // the value as one.
    bool strictNumbers = false;
    // Names and blanks may be any Unicode letters and spaces, not only ASCII ones.
    bool unicodeNames = false;
};

struct ExprNode;

class Expression {
public:
    Expression() = default;
    // Throws ExprError (a common::Error) with a readable message on a syntax error.
    // Column names of `structure` are bound here; other names are looked up at run time.
    static Expression compile(const std::string &text, const Structure *structure = nullptr);
    // The same with a resolver and the rules `options` choose. Without a resolver
    // and with the default options it is the compile above.
    static Expression compile(const std::string &text, const Structure *structure, const ExprOptions &options);
    Value evaluate(const ExprContext &ctx) const;
    const std::string &text() const { return text_; }
    bool valid() const { return bool(root_); }

    // True when `name` (any case) is a built-in function that every expression has,
    // with or without a resolver.
    static bool isBuiltin(const std::string &name);

private:
    std::string text_;
    std::shared_ptr<const ExprNode> root_;
    bool strictNumbers_ = false;
};

// The STR() of xBase: right-aligned in `width`, asterisks when it does not fit.
std::string xbaseStr(const Decimal &value, int width, int decimals);

// The PADL(), PADR() and PADC() of xBase: `text` cut or filled to `width` with the
// first character of `fill` (a blank when it is empty).
enum class PadSide { Left, Right, Both };
QString xbasePad(const QString &text, int width, const QString &fill, PadSide side);

} // namespace platform::dbf
