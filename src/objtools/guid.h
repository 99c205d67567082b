#pragma once
// Object identifiers: `guid_create` makes the 38-character brace form of a
// new GUID ("{0A1B2C3D-...}", upper-case digits) and leaves it in the public
// text `obj_guid`, from which the caller copies it into `object.guid`.

#include "store/session.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace objtools {

// A GUID as the 16 bytes of the system's GUID structure: a 32-bit number and
// two 16-bit numbers, each with its lowest byte first, then eight bytes.
using GuidBytes = std::array<uint8_t, 16>;

// `strtolong`: one to four bytes as an unsigned number, the first byte lowest.
uint32_t strtolong(const uint8_t *bytes, int count);

// The identifier text of a GUID: brace, 8, 4, 4, 4 and 12 hexadecimal
// digits with hyphens between them, brace; leading zeros kept.
QString guidText(const GuidBytes &bytes);

// Where new GUIDs come from; an empty result means the system refused one.
using GuidSource = std::function<std::optional<GuidBytes>()>;
// The platform's GUID source (QUuid), laid out as the GUID structure.
std::optional<GuidBytes> systemGuid();

// `guid_create`: `obj_guid` := a new identifier text. When the source makes
// none, `obj_guid` is left as it was and false is returned; nothing is shown.
bool guid_create(store::Session &session, const GuidSource &source = systemGuid);

} // namespace objtools
