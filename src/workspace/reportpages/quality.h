#pragma once
// The quality check of the "Quality/Stats" tab: it looks through the open
// appraisal before the final report, puts one row per issue into the result
// set `verify` (`id`, `id_own`, `error`), adds to the category lists what
// the objects use but the lists lack, trims the ends of the objects' and the
// appraisal's texts, and stamps `customer.last_ver`.

#include "store/session.h"

#include <QString>

namespace workspace::reportpages {

// The four options of the tab (public numbers, 1 on, 0 off).
struct QualityOptions {
    bool category = true; // `_category`: empty category (and subcategory, when in use)
    bool value = true;    // `_value`: a first valuation of exactly 0
    bool images = true;   // `_images`: a picture slot whose file is gone
    bool blank = true;    // `_blank`: trim the ends of the objects' texts
};
QualityOptions qualityOptions(const store::Session &session);

// A text cut after its last character that is neither a blank nor a line
// break (carriage return, line feed); a tab or any other character ends the
// cut.
QString trimTrailing(const QString &text);

// Runs the check over the objects the object table presents (its filter
// applies), in `id` order, and over every appraisal-level picture. The
// objects stay in `id` order on their first row afterwards. Returns the
// number of issues; `verify` holds them.
int checkQuality(store::Session &session, const QualityOptions &options);

// The "Good news" message, or the one that announces the report; true when
// the report should follow.
bool announceQuality(store::Session &session, int issues);

// "Last checked on": the date and time of the last check, "Never" before the first.
QString lastChecked(const store::Session &session);

} // namespace workspace::reportpages
