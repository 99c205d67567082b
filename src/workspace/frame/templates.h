#pragma once
// The template tables of the data folder's `default` folder, from which every
// appraisal created later is made. The "Use as Defaults" buttons copy values
// of the open appraisal into their one row; appraisals that exist keep theirs.

#include "platform/dbf/value.h"
#include "store/session.h"

#include <string>
#include <utility>
#include <vector>

namespace workspace::frame {

// Writes `values` into the one row of the template `table` (added when the
// table has none), opened exclusively for the moment of the write. A template
// another user holds is a failure (a table error naming the file); nothing is
// written then.
void setTemplateValues(store::Session &session, const QString &table,
                       const std::vector<std::pair<std::string, platform::dbf::Value>> &values);

} // namespace workspace::frame
