#pragma once
// Appraisal Maintenance (`appraisalmaint`): every catalogue row, shown or
// hidden, in name order, with its description and the flags `show`, `noadd`
// and `include` edited in place. Values go to the catalogue as they are set;
// nothing is reopened afterwards, so a change of `noadd` for the open
// appraisal counts from its next opening.

#include "store/catalogue.h"
#include "store/session.h"

#include <vector>

namespace store {

class Maintenance {
public:
    // Works on the open catalogue (`database`) of the session; starts on the first row.
    explicit Maintenance(Session &session);

    int count() const { return int(recnos_.size()); }
    int current() const { return current_; }
    // The row at `index` as it stands in the table now.
    CatalogueRow row(int index) const;
    CatalogueRow currentRow() const { return row(current_); }
    bool isSampleRow(int index) const;

    // "Next" and "Prev", wrapping round at either end; ignored while editing.
    void next();
    void prev();
    // A row picked in the grid becomes current without changing which boxes are enabled.
    void pickInGrid(int index);

    // The description and show boxes are disabled on the sample's row, as
    // decided when the window opened and at each "Next" or "Prev".
    bool descriptionEnabled() const { return boxesEnabled_; }
    bool showEnabled() const { return boxesEnabled_; }

    // "Edit" guards navigation until "Save".
    void beginEdit() { editing_ = true; }
    void save() { editing_ = false; }
    bool editing() const { return editing_; }

    // The values of row `index` (the boxes edit the current row, the grid any row).
    void setDescription(int index, const QString &text);
    void setShow(int index, bool on);
    void setNoadd(int index, bool on);
    void setInclude(int index, bool on);

private:
    void moveTo(int index);
    void write(int index, const char *field, const platform::dbf::Value &value);

    Session &session_;
    std::vector<uint32_t> recnos_;
    int current_ = 0;
    bool boxesEnabled_ = true;
    bool editing_ = false;
};

} // namespace store
