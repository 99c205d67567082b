#pragma once
// The captions of the object fields and of the valuations, as every screen of
// the workspace shows them: the appraisal's own caption from `labels` when it
// has one, else the field's standard name.

#include "store/session.h"

#include <QString>

#include <vector>

namespace workspace::frame {

// One object field that `labels` can rename.
struct LabelledField {
    const char *label;    // the field of `labels`
    const char *object;   // the field of `object` it names
    const char *standard; // the caption shown when the label is empty
};

// The thirteen descriptive fields, in the order the screens list them.
const std::vector<LabelledField> &descriptiveFields();
// Flex fields 1 to 8 ("Flex Field 1" ...).
const std::vector<LabelledField> &flexFields();
// Category and subcategory, as the object screens caption them.
const LabelledField &categoryField();
const LabelledField &subcategoryField();

// The caption of a field: the trimmed label, else the standard name.
QString caption(const store::Session &session, const LabelledField &field);
// The same followed by ":", as the object screens show it beside the field.
QString fieldCaption(const store::Session &session, const LabelledField &field);

// Valuations: 0 is the primary valuation, 1 to 4 the others.
inline constexpr int kValuations = 5;
// The name of a valuation field of `preferences` or `object` for valuation n:
// stem "use_val" gives "use_val" for 0 and "use_val2" for 2.
std::string valuationField(const char *stem, int n);
// The object's amount of valuation n: `value`, `val1` to `val4`.
std::string valuationAmount(int n);
// "Other" in any letter case and with surrounding blanks.
bool isOtherValuation(const QString &type);
// The caption of valuation n followed by ":" (the primary one named by
// `appr_typeo` when `appr_type` is "Other").
QString valuationCaption(const store::Session &session, int n);

} // namespace workspace::frame
