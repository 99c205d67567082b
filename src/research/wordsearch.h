#pragma once
// The research database's word search (`searcharchive`): the rows of the
// research table in which a word or phrase occurs, without regard to case,
// in one of the searched fields.

#include "platform/dbf/cursor.h"

#include <QString>

#include <string>
#include <vector>

namespace research {

// The searched fields: the descriptive fields but `origin`, and the flex fields.
const std::vector<std::string> &wordSearchFields();

// The rows of `objectarchive` (not marked deleted) holding `typed` without
// its surrounding blanks, ordered by `app_id` (ties in the table's order);
// an empty text finds nothing.
std::vector<uint32_t> wordSearch(platform::dbf::Cursor &objectarchive, const QString &typed);

} // namespace research
