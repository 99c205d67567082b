#pragma once
// Every way the program reads a table, and the writes an exclusive user
// makes, for the tests that feed the engine damaged tables.

#include "platform/dbf/table.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace testsupport {

// Opens `file` in `mode` and reads up to `maxRows` rows whole, builds up to
// `maxTags` tags on its short character-like fields and walks and seeks
// each. Exclusive: asks whether it needs packing, appends a blank row, and
// packs when `pack` (each pack syncs its new files to the disk).
void walkTable(const QString &file, platform::dbf::OpenMode mode, bool pack, uint32_t maxRows, size_t maxTags);

} // namespace testsupport
