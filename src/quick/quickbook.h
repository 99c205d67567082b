#pragma once
// The quick appraisal: one object for one client, kept outside the appraisal
// catalogue as one row of the shared table `quick`. The book works on the
// table's current row as the table opening left it; every control of its
// window is bound to that row, so "Save" only ends the editing state.

#include "store/rows.h"

#include <QString>
#include <QStringList>

namespace quick {

inline const char *kQuick = "quick";

// A valuation type counts as "Other" without regard to case and blanks.
bool isOther(const QString &type);
// The name a valuation goes by: its free text for "Other", else its type.
QString valuationName(const QString &type, const QString &freeText);

// `createmergecursor`: the temporary table `qmergecodes` (`code` C(30),
// `desc` C(35)) of the 26 codes the cover lists offer, in their order.
void createmergecursor(store::Session &session);
// The codes of `qmergecodes`, in order.
const QStringList &coverCodes();

class QuickBook {
public:
    enum class State { Browsing, Editing };

    // `Load`: `quick` in `id` order on the row it was left on, `_qp1` to
    // `_qp3` from that row, `qmergecodes` built.
    explicit QuickBook(store::Rows &rows);
    // `Unload`: `_qp1` to `_qp3` released, `covercur` and `qmergecodes`
    // closed; when the window closes, and again (doing nothing) when the book goes.
    void unload();
    ~QuickBook() { unload(); }
    QuickBook(const QuickBook &) = delete;
    QuickBook &operator=(const QuickBook &) = delete;

    store::Rows &rows() const { return rows_; }
    State state() const { return state_; }
    bool atRow() const;

    void first();
    void last();
    // At the last row (or none): "You are on the last quick appraisal..."
    // for 2 seconds, and the last row stays.
    void next();
    // At the first row (or none): "You are on the first quick appraisal".
    void previous();

    // "Create New": a row with the practice's disclaimer, "Fair Market
    // Value", "Valuation Report" and "Flex Field"; editing.
    void createNew();
    void edit() { state_ = State::Editing; }
    // "Quick Appraisal Saved........." for a second; browsing.
    void save();
    // `delconfirmquick`'s "Yes-Delete It": the current row deleted, the next
    // one shown ("Quick Appraisal Deleted" for 2 seconds). Nothing without a row.
    void remove();
    // After the confirmation, whatever the answer: the first row when the
    // table stands past its end.
    void afterDelete();

    // The first valuation type picked: "Other" empties its free text, any
    // other type is stored as the valuation's name.
    void pickFirstType(const QString &type);
    // The second type picked: its free text emptied either way.
    void pickSecondType(const QString &type);
    // Whether the second valuation holds a type, a free text or a value.
    bool secondHoldsAnything() const;
    // "Use Second Valuation": on clears nothing; off empties the second
    // type, its free text and its value.
    void setUseSecond(bool on);

    // "Load Disclaimer": the practice's default disclaimer into the row;
    // false (with the message "Default signature disclaimer empty") when the
    // practice has none, and the row keeps its own.
    bool loadDisclaimer();
    // Whether the practice's signature picture may be changed here: always
    // in single-user mode, only by an administrator in multi-user mode.
    bool maySetSignature() const;
    // A picked signature picture (empty: cancelled, nothing changes).
    void chooseSignature(const QString &path);
    void removeSignature();

    // A cover picker's copy: the library document `templateRow`'s text,
    // trimmed of blanks (line breaks kept), into `mcover` (cover 1) or
    // `mcover2` (cover 2). Nothing without a row or a document.
    bool copyCover(int cover, uint32_t templateRow);

private:
    store::Rows &rows_;
    State state_ = State::Browsing;
};

// The library documents of the cover pickers, in `type` order.
std::vector<uint32_t> libraryDocuments(store::Session &session);

} // namespace quick
