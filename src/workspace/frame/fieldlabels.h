#pragma once
// "Change Field Labels": the appraisal's 23 captions in its `labels` row, the
// template the next appraisals start from, and the library of named caption
// sets (`field_labels_parent`, one row per set, and `field_labels_child`,
// its 23 entries) shared by every appraisal.

#include "store/session.h"

#include <QString>

#include <vector>

namespace workspace::frame {

// One of the 23 captions: its field of `labels` and its name in a set.
struct CaptionField {
    const char *label;   // `labels` field
    const char *setName; // `old_name` of a set entry made here
};
// Category, subcategory, the thirteen descriptive fields, flex 1 to 8.
const std::vector<CaptionField> &captionFields();

// A set whose name begins with "Default" (letter case counts) is the
// standard set: it cannot be deleted and its new names are read-only.
bool isDefaultSet(const QString &name);

// "Use as Defaults": the captions go into the template `default/labels.dbf`,
// opened exclusively for the moment of the copy.
void useAsDefaults(store::Session &session);
// "Clear Labels": every caption of `labels` emptied, first row current.
void clearLabels(store::Session &session);

// "Save" of a new set named `name`: the set with its 23 entries, all new
// names empty. An empty name is refused with a message (false).
bool addCaptionSet(store::Session &session, const QString &name);
// "Delete Selected": the current set and its entries; the standard set is
// refused with a status message (false). The first set is current after.
bool deleteCaptionSet(store::Session &session);
// "Use Selected": the current set's new names become the appraisal's
// captions; a caption that only repeats the field's standard name is
// emptied, so the screens show the standard name.
void useCaptionSet(store::Session &session);

// The entries of the current set, as row numbers of `field_labels_child` in
// the order of the `fk` tag (the order they were added).
std::vector<uint32_t> currentSetEntries(store::Session &session);

} // namespace workspace::frame
