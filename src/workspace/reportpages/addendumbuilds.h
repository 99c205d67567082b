#pragma once
// The appraisal's glossary and artist/maker section, built from the shared
// libraries (`glossarylib`, `makerlib`) by finding their terms and names in
// the appraisal's texts. Entries added by hand (`manual`) survive every
// build; the built ones are replaced.
//
// A build is all or nothing: it decides every entry first, then writes;
// when a write fails, what it wrote is taken back (the removed entries come
// back, the added ones go) and the failure goes on to the caller, so no
// closing message follows a failure.

#include "store/session.h"

#include <QString>

#include <vector>

namespace workspace::reportpages {

// The optional steps of both builds, the workspace's `_searchcert`,
// `_searchset`, `_searchcover`, `_searchaddendum` and `_searchcomparable`.
struct SearchOptions {
    bool transmittal = false;
    bool setDetails = false;
    bool cover = false;
    bool addendum = false;
    bool comparables = false;
};
SearchOptions searchOptions(const store::Session &session);

struct BuildResult {
    int added = 0; // entries the build added
    int kept = 0;  // entries entered by hand that stay
};

// The glossary build over the open appraisal, with its status windows.
BuildResult buildGlossary(store::Session &session, const SearchOptions &options);
// The artist/maker build over the open appraisal: the objects step looks
// only at objects marked `inc_maker`, and asks before it replaces an entry
// entered by hand.
BuildResult buildMakers(store::Session &session, const SearchOptions &options);

// The closing messages' texts, saying how many entries were added and how
// many entered by hand were kept.
QString glossaryCompleteText(const BuildResult &result);
QString makerCompleteText(const BuildResult &result);

// The "Addendum Order" rows: caption and order field of `customer`.
struct AddendumOrder {
    const char *caption;
    const char *field;
};
const std::vector<AddendumOrder> &addendumOrders();
// "Use as Defaults": the seven order numbers into the template appraisal.
void addendumOrderAsDefaults(store::Session &session);

} // namespace workspace::reportpages
