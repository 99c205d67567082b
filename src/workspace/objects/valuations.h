#pragma once
// The five valuations of the object information tab: which rows and boxes
// show, which value boxes cannot be typed into, and the amounts that are
// quantity times value each. Valuation 0 is the primary one (`value`,
// `val_each`, `use_calc`), 1 to 4 the others (`val1`, `val_each1`, ...).

#include "store/session.h"

#include <QString>

#include <array>

namespace workspace::objects {

struct ValuationRow {
    QString caption;            // "<name>:" (`appr_typeo` when `appr_type` is "Other")
    bool shown = false;         // `use_val` of the valuation
    bool calcShown = false;     // `calc_val`: the appraisal may calculate it
    bool eachShown = false;     // `calc_val` and the object's `use_calc`
    bool valueReadOnly = false; // calculated, or the primary value of a set
};

struct ValuationView {
    std::array<ValuationRow, 5> rows;
    bool eachHeader = false;       // any of the object's five calculate flags is on
    bool calcHeader = false;       // any of the appraisal's five `calc_val` switches is on
    bool quantityReadOnly = false; // a set's quantity comes from its set lines
};

// `objectvalueeach` on the data, for the current object.
ValuationView valuationView(store::Session &session);

// After the calculate box of valuation `n` was ticked (`on`) or cleared and
// the object's flag written: the amount becomes quantity times value each,
// or 0.
void calculationTicked(store::Session &session, int n, bool on);
// Leaving the value-each box of valuation `n`: while its flag is on, the
// amount is quantity times value each.
void valueEachLeft(store::Session &session, int n);
// Leaving the quantity box: every valuation whose flag is on is worked out
// again; the others keep their amounts.
void quantityLeft(store::Session &session);

} // namespace workspace::objects
