#pragma once
// The columns of the two object browse grids, "Browse Objects" (`gridform1`)
// and "Browse Objects by Category" (`gridform3`), with their headers from the
// appraisal's captions, and the money text the grids show.

#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>

#include <string>
#include <vector>

namespace objtools {

struct BrowseColumn {
    QString header;
    std::string field;
    int chars = 0;         // only the first characters are shown; 0: all
    bool money = false;    // "$1,234.50"
    bool editable = false; // typed into in place ("Browse Objects by Category" only)
};

enum class BrowseGrid { Objects, ByCategory };

// The 25 columns in the order shown. The Id column shows `id_own` with own
// numbering. In "Browse Objects by Category" the columns of plain fields
// (all but Id, description and type) are editable, unless the appraisal does
// not allow editing in multi-user mode.
std::vector<BrowseColumn> browseColumns(const store::Session &session, BrowseGrid grid);

// "Browse Objects by Category", or "Browse Objects by <labels.cat>".
QString byCategoryTitle(const store::Session &session);
// The category caption (or "Category") followed by " Click to View".
QString byCategoryListCaption(const store::Session &session);

// A dollar sign, thousands separators and two decimals: "$1,234,567.50".
QString moneyText(const platform::dbf::Decimal &amount);

} // namespace objtools
