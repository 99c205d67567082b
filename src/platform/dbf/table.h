#pragma once
// One open table file (.dbf with its .fpt memo file): rows by number, values
// by column, deleted marks, locks, index tags kept in memory, and the
// rewrites (pack, zap, structure changes) that go through a new file and an
// atomic rename. DESIGN.md beside this file documents the on-disk choices.

#include "platform/dbf/codepage.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/expression.h"
#include "platform/dbf/structure.h"
#include "platform/dbf/value.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::dbf {

namespace detail {
class HeaderView;
class HeaderPage;
}

enum class OpenMode {
    Exclusive, // no other open of the file, in this process or another
    Shared,    // others may open it shared too; writes take record locks
    ReadOnly,  // shared, and the file is never written (a CD, a preview)
};

struct TagDef {
    std::string name;       // at most 10 characters, compared without regard to case
    std::string expression; // an xBase key expression over the table's columns
    bool candidate = false; // no two live rows may share a key
};

class Table;

// One index tag: the rows in key order, ties in row order.
//
// The order is a list of blocks of a few hundred entries, each entry the row
// number with the first bytes of its key: a seek is a binary search over the
// blocks and then within one, through memory that lies together, and a write
// moves the entries of one block only.
class Tag {
public:
    const TagDef &def() const { return def_; }
    const std::string &name() const { return def_.name; }
    // The encoded key of row `recno` (1-based).
    const std::string &keyOf(uint32_t recno) const { return keys_[recno - 1]; }
    // Row numbers in order, deleted rows included; 0 when there is none.
    uint32_t first() const;
    uint32_t last() const;
    uint32_t next(uint32_t recno) const;
    uint32_t prev(uint32_t recno) const;
    // First row whose key is at or after `key` in key order (0 when none).
    uint32_t lowerBound(const std::string &key) const;
    char keyType() const { return keyType_; }
    size_t size() const { return size_; }

private:
    friend class Table;
    static constexpr uint32_t kHead = 24;
    static constexpr size_t kBlock = 256; // a block is split when it holds twice this
    // The key's first bytes are kept with the row number, so comparing two
    // rows reads the two entries and nothing else unless the keys agree that far.
    struct Entry {
        char head[kHead]; // the key's bytes from `offset`, zeros after its end
        uint32_t length;  // the key's length from `offset`
        uint32_t recno;
    };
    static Entry entryOf(const std::string &key, uint32_t recno, size_t offset = 0);
    // Three-way comparison of two keys by their entries, reading the whole
    // keys only when both are longer than the head and agree all through it.
    static int compare(const Entry &a, const std::string &ka, const Entry &b, const std::string &kb);
    struct Block {
        std::vector<Entry> entries;
        size_t index = 0; // its place in blocks_
    };
    struct Place {
        Block *block = nullptr;
        uint32_t slot = 0;
    };

    Tag(TagDef def, Expression expr) : def_(std::move(def)), expr_(std::move(expr)) {}
    void clear();
    // Fills the order from every row's key (keys_ holds them all); `entries`
    // are their entries, in row order.
    void build(std::vector<Entry> entries);
    void insert(uint32_t recno);
    void erase(uint32_t recno);
    // The first place whose entry is not before `probe` (by key; with `byRow`, by key and then row).
    std::pair<size_t, size_t> lowerPlace(const Entry &probe, const std::string &key, bool byRow) const;
    void renumber(Block &b, size_t from);

    TagDef def_;
    Expression expr_;
    // A key that is a character column's bytes, or those bytes in capitals
    // (`name`, `UPPER(name)`): taken from the row without evaluating anything.
    int rawColumn_ = -1;
    bool rawUpper_ = false;
    char keyType_ = 'C'; // C text, N number, D date, L logical
    bool built_ = false; // keys are computed when the tag is first used
    std::vector<std::string> keys_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<Place> where_; // each row's place in the order
    size_t size_ = 0;
};

// The writes an append makes, in order, for the crash tests: a hook set with
// Table::setAppendHook is called after each, and one that throws stops the
// append there as a crash would.
enum class AppendStep {
    MemoWritten,     // the blocks of the row's memos
    MemoCounted,     // the memo file's next free block
    RowWritten,      // the row and the end-of-file mark after it
    CountersWritten, // the autoincrement counters, when they lie apart from the count
    Counted,         // the row count (and the counters when they lie with it)
};

// Settings of the whole engine, set once at start-up, before tables open.
struct EngineOptions {
    // How old a header a shared or read-only reader that holds no lock may go
    // on using where looking at the header means reading it from the file (a
    // network folder), instead of reading it at every row move. Zero reads it
    // at every move. Locks, appends, edits and refresh() always read it at once.
    std::chrono::milliseconds sharedRefresh{1000};
};
void setEngineOptions(const EngineOptions &options);
const EngineOptions &engineOptions();

struct CreateOptions {
    uint8_t codePage = kCodePage1252;
    uint16_t memoBlockSize = 64;
    bool replaceExisting = false; // an existing table is replaced through the rewrite path
};

class Table {
public:
    ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    // `path` is the .dbf file; its name and folders are matched without regard to case.
    static std::shared_ptr<Table> open(const QString &path, OpenMode mode, const std::vector<TagDef> &tags = {});
    // Writes a new empty table (and its memo file) and opens it in `mode`.
    static std::shared_ptr<Table> create(const QString &path, const std::vector<FieldDef> &fields,
                                         const std::vector<TagDef> &tags = {}, OpenMode mode = OpenMode::Exclusive,
                                         const CreateOptions &options = {});
    // A scratch table of this process (a query's result, a working list), removed when closed.
    static std::shared_ptr<Table> createTemporary(const std::vector<FieldDef> &fields,
                                                  const std::vector<TagDef> &tags = {});

    void close();
    bool isOpen() const { return fd_ >= 0; }
    const QString &path() const { return path_; }
    QString memoPath() const { return memoPath_; }
    // The file name without folder and extension, lower case: the table's default alias.
    QString name() const;
    OpenMode mode() const { return mode_; }
    const Structure &structure() const { return st_; }
    const CodePage &codePage() const { return cp_; }
    int fieldIndex(const std::string &name) const; // throws LookupError when missing
    int fieldIndex(const QString &name) const { return fieldIndex(name.toStdString()); }
    int fieldIndex(const char *name) const { return fieldIndex(std::string(name)); }

    // Number of rows, deleted ones included. In shared mode this rereads the
    // header, so rows another program appended are counted.
    uint32_t recordCount();
    // The same as of the last look at the header (a cursor's moves look once each).
    uint32_t knownCount() const { return count_; }
    // Sees what other programs changed since the last look (shared mode):
    // reads the header at once.
    void refresh();
    // The same where the last look is older than the engine's refresh
    // interval, or a lock is held, or the look costs no read (a local disk).
    // What a cursor's moves call.
    void look();

    bool isDeleted(uint32_t recno);
    Value value(uint32_t recno, int field);
    Value value(uint32_t recno, const std::string &name) { return value(recno, fieldIndex(name)); }
    // value(recno, field).toString(), made from the stored bytes without the
    // value in between where they already read as that text.
    QString text(uint32_t recno, int field);
    // The same into `out`, whose storage is used again when it is large
    // enough: a scan that keeps one string a column allocates nothing.
    void text(uint32_t recno, int field, QString &out);
    // The value as an xBase expression sees it (character columns padded).
    Value expressionValue(uint32_t recno, int field);
    // Writes at once; the whole row is checked before anything is written.
    void setValue(uint32_t recno, int field, const Value &v);
    void setValue(uint32_t recno, const std::string &name, const Value &v) { setValue(recno, fieldIndex(name), v); }
    void setValues(uint32_t recno, const std::vector<std::pair<int, Value>> &values);
    // Appends a blank row (autoincrement columns take their next value) and returns its number.
    uint32_t appendBlank();
    uint32_t append(const std::vector<std::pair<std::string, Value>> &values);
    // Appends the rows in order and returns the number of the first. On a
    // table opened exclusively, with no tags and no autoincrement columns (a
    // query's result, a scratch list), rows go down in batches: the memos of
    // a batch in one write, its rows in one write, the header once, in the
    // order a single append keeps. Elsewhere each row is appended by itself.
    using RowValues = std::vector<std::pair<std::string, Value>>;
    uint32_t appendRows(const std::vector<RowValues> &rows);
    // Appends copies of the rows `recnos` of `source`, in that order, and
    // returns the number of the first. Where both tables lay their columns
    // out alike and share a code page (a query's result of every column),
    // the stored bytes are copied, memos as stored, with no value decoded;
    // otherwise each value is read and written. Batched as appendRows is.
    uint32_t appendCopies(Table &source, const std::vector<uint32_t> &recnos);
    // Appends a row whose values are worked out from the table as it stands:
    // in shared mode `fill` runs under the header lock, after the rows other
    // programs appended have been counted, and the row is appended before the
    // lock is let go, so numbers taken from the highest one in the table are
    // never handed out twice.
    using RowFill = std::function<std::vector<std::pair<std::string, Value>>(Table &)>;
    uint32_t appendComputed(const RowFill &fill);
    void deleteRow(uint32_t recno);
    void recall(uint32_t recno);

    // Rewrites (exclusive use only). Each writes new files and renames them over
    // the old ones; a failure leaves the old table as it was.
    void pack();
    // True when packing would change the files: deleted rows, or memo space no row uses.
    bool needsPack();
    void zap();
    void addColumn(const FieldDef &field);
    // Adds the columns in their order in one rewrite, so a schema upgrade
    // that adds many columns copies the rows once. None may exist yet.
    void addColumns(const std::vector<FieldDef> &fields);
    // Rewrites the table with `fields` in their order, in one rewrite:
    // columns are matched by name and their values converted to the new
    // types; a column `fields` leaves out is dropped. A value that no longer
    // fits raises ValueError and the table stays as it was.
    void restructure(const std::vector<FieldDef> &fields);
    void dropColumn(const std::string &name);
    // Changes a column's definition, converting its values. A value that no
    // longer fits raises ValueError unless `truncate` is set.
    void alterColumn(const std::string &name, const FieldDef &field, bool truncate = false);
    // Appends the live rows of `other`, matching columns by name.
    void appendFrom(Table &other);
    // A new empty table with this structure, or with this structure and the live rows.
    void copyStructure(const QString &path, const CreateOptions &options = {});
    void copyTo(const QString &path, const CreateOptions &options = {});

    // Tags. Setting the list drops every tag and builds the new ones.
    void setTags(const std::vector<TagDef> &tags);
    std::vector<TagDef> tagDefs() const;
    Tag *tag(const std::string &name); // nullptr when there is no such tag
    Tag &requireTag(const std::string &name);
    // Encodes `v` as a key of `tag`, for seeks.
    std::string encodeKey(const Tag &tag, const Value &v) const;

    // Locks. In exclusive mode they always succeed. A lock another open holds
    // is refused (false); nothing waits.
    bool lockRecord(uint32_t recno);
    void unlockRecord(uint32_t recno);
    bool hasRecordLock(uint32_t recno) const { return recordLocks_.count(recno) > 0; }
    bool lockTable();
    void unlockTable();
    void unlockAll();

    // The header's generation counter (see DESIGN.md); for tests and diagnostics.
    uint32_t generation() const { return gen_; }

    using AppendHook = std::function<void(AppendStep)>;
    static void setAppendHook(AppendHook hook);

    // For tests and benchmarks: called before every read of a table's .dbf
    // file, with the file, the offset and the length (a hook may sleep to
    // stand for a file server's round trip). While a hook is set, tables
    // opened shared or read-only read their header as on a network folder
    // rather than through a view of it, so the hook sees every look.
    using ReadHook = std::function<void(const QString &path, uint64_t offset, size_t length)>;
    static void setReadHook(ReadHook hook);

private:
    Table() = default;
    class Memo;
    struct RecordBuffer;
    // The header lock of a shared table, held for the few writes of one step.
    class HeaderLock {
    public:
        explicit HeaderLock(Table &t);
        ~HeaderLock();
        HeaderLock(const HeaderLock &) = delete;
        HeaderLock &operator=(const HeaderLock &) = delete;

    private:
        int fd_;
    };
    static void crashPoint(AppendStep step);
    // A read of the .dbf file, seen by the read hook.
    bool readAt(void *buf, size_t n, uint64_t offset) const;

    void openFiles(const QString &path, OpenMode mode);
    // Opens the memo file of a table with memo columns: the .fpt, or the .dbt
    // of a dBase table (or of a table that has no .fpt beside it).
    void openMemo(bool writable, bool shared);
    void readHeader();
    // A table marked 0 ("none given") whose text is UTF-8 is read as UTF-8.
    void settleUnstatedCodePage();
    void settleNullNumbering();
    // The first 32 bytes as they stand in memory; the whole header with the column list.
    std::string headBytes() const;
    std::string headerBytes() const;
    // Puts the first 32 bytes as they stand in memory into head_, in place:
    // what every append does, so it allocates nothing.
    void restampHead();
    void putHeadFields(char *h) const;
    // Takes in a count and generation read from the file (shared mode).
    void absorb(uint32_t count, uint32_t gen);
    // Rereads count, generation and counters (shared mode, under the header lock).
    void syncHeader();
    void dropReadAhead();
    // Shared mode: looks for other programs' changes when the reads move to
    // another row, so the values of one row come from one consistent read.
    void lookAt(uint32_t recno);
    // The deleted mark of a row, from memory when it is known there.
    bool deletedMark(uint32_t recno);
    void noteMark(uint32_t recno, char flag);
    void writeHeader();
    void checkFileSize();
    const char *rowBytes(uint32_t recno);
    void readRow(uint32_t recno, std::string &out);
    void writeRow(uint32_t recno, const std::string &bytes, const std::string *before);
    Value decode(const char *row, const FieldDef &f, bool padded) const;
    // Memo values waiting to be written together, once the row is encoded.
    struct PendingMemo {
        int offset, width;
        uint32_t type;
        std::string data;
    };
    // The memos of the row being written. Their strings are kept from row to
    // row (`used` says how many hold this row's), so a run of appends
    // allocates nothing for them.
    struct PendingMemos {
        std::vector<PendingMemo> items;
        size_t used = 0;
        PendingMemo &add(int offset, int width, uint32_t type);
    };
    void encode(std::string &row, const FieldDef &f, const Value &v, PendingMemos *memos = nullptr);
    // Whether appends may go down in batches (see appendRows).
    bool appendsInBatches() const;
    // Appends `count` rows in batches; `fill` makes row `k` from the blank
    // row, leaving its memos pending.
    using BatchFill = std::function<void(size_t k, std::string &row, PendingMemos &memos)>;
    uint32_t appendBatched(size_t count, const BatchFill &fill);
    // True when a row of `other` is a row of this table byte for byte.
    bool sameRowLayout(const Table &other) const;
    // Writes the memos in one go and puts their block numbers into the row.
    void writeMemos(std::string &row, PendingMemos &memos);
    void encodeValue(std::string &row, const FieldDef &f, const Value &v, PendingMemos *memos);
    // Text encoded for the column being written, kept from value to value.
    std::string encoded_;
    PendingMemos appendMemos_;
    std::vector<char> appendGiven_;
    std::vector<int> appendCounters_; // the counter columns of the append under way
    std::string blankRow() const;
    void setDeletedMark(uint32_t recno, char mark);
    // Reads a row under its lock (taken when not held), lets `change` change
    // it, and writes it back.
    void editRow(uint32_t recno, const std::function<void(std::string &row)> &change);
    void beginWrite(uint32_t recno, bool &tookLock);
    void endWrite(uint32_t recno, bool tookLock);
    void noteHeaderChanged();
    void requireWritable() const;
    void requireExclusive(const char *what) const;
    // Compiles every tag (so a bad expression fails at once); `fill` also computes the keys.
    void buildTags(bool fill);
    void fillTag(Tag &tag);
    void ensureTags();
    std::string computeKey(const Tag &tag, const char *row, uint32_t recno) const;
    void rawKeyOf(Tag &tag) const;
    void checkCandidates(uint32_t recno, const std::string &newRow);
    void updateTags(uint32_t recno, const std::string *before, const std::string &after);
    uint32_t appendRaw(const std::string &row);
    // Appends an encoded row; `given` says which columns the caller set, so
    // the autoincrement columns not given take their counters' values.
    uint32_t appendRow(std::string &row, const std::vector<char> &given);
    // The row append() builds, kept from append to append with room for the
    // end-of-file mark, so a run of appends allocates no rows.
    std::string appendBuffer_;
    // The column of each name of the last append, so a run of appends with
    // the same columns does not look every name up again.
    std::vector<std::pair<std::string, int>> appendColumns_;
    void repairCounters();
    // Row `recno` of this table, decoded and written into `target`'s layout (memos copied).
    std::string convertRow(Table &target, uint32_t recno, bool truncate, const std::string &renamedFrom = {},
                           const std::string &renamedTo = {});
    using RowProducer = std::function<void(Table &target)>;
    void rewrite(const std::vector<FieldDef> &fields, const RowProducer &fill);
    void recoverPendingRewrite();

    QString path_;
    QString memoPath_;
    OpenMode mode_ = OpenMode::Exclusive;
    int fd_ = -1;
    std::unique_ptr<Memo> memo_;
    Structure st_;
    CodePage cp_;
    uint8_t version_ = 0x30;
    uint8_t tableFlags_ = 0;
    uint16_t headerLength_ = 0;
    uint32_t count_ = 0;
    uint32_t gen_ = 0;
    std::string head_; // the whole header as the file has it, so bytes we do not use are kept as they were
    std::string blank_; // a blank row of this structure, made whenever the structure is read
    bool countersChecked_ = false;
    bool temporary_ = false;
    std::vector<int> slots_; // each column's subrecord number in the header
    int nullSlot_ = -1;
    std::unique_ptr<detail::HeaderView> view_; // shared and read-only opens on a local disk
    std::unique_ptr<detail::HeaderPage> headPage_; // exclusive opens on a local disk
    // Writes bytes [from, to) of head_ to the file: through headPage_ where
    // the range holds the count (which goes down last), else with a write.
    void putHead(size_t from, size_t to, const char *failure = "Cannot update the table header");
    void mapHeadPage();
    std::vector<std::unique_ptr<Tag>> tags_;
    std::vector<TagDef> tagDefs_;
    bool tagsStale_ = false;
    // A window of rows read ahead, so a scan does not read row by row.
    std::string cache_;
    uint32_t cacheFirst_ = 0;
    uint32_t cacheRows_ = 0;
    std::set<uint32_t> recordLocks_;
    bool tableLocked_ = false;
    // The row the last look at the header covers (shared mode); kAnyRow: the
    // header was just read, and the next row looked at is covered.
    static constexpr uint32_t kAnyRow = UINT32_MAX;
    uint32_t lookedAt_ = 0;
    // When the header was last read from the file (not through the view).
    std::chrono::steady_clock::time_point headerRead_{};
    // The deleted marks, kept current like the tags: 0 not known yet, 1 live, 2 deleted.
    std::vector<uint8_t> marks_;
};

} // namespace platform::dbf
