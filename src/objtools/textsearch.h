#pragma once
// The text search of objects: every object, filtered out or not (deleted
// ones never), whose descriptive or flex texts contain a word or phrase,
// letter case ignored; the hits as a result set of their own, by number.

#include "platform/dbf/table.h"
#include "store/session.h"

#include <QString>

#include <memory>

namespace objtools {

// The entry takes at most this many characters.
inline constexpr int kSearchLength = 50;

// The hits for `text` (without its outer blanks; empty finds nothing): a
// read-only copy of every field of the matching objects, ordered by `id`.
std::shared_ptr<platform::dbf::Table> searchObjects(store::Session &session, const QString &text);

} // namespace objtools
