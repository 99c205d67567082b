#pragma once
// The signature pictures of the additional appraisers ("Add Other
// Appraisers"): `sig1` to `sig3` of `preferences`, full paths, never copies.

#include "store/session.h"

#include <QString>

namespace workspace::frame {

// The path picked for appraiser `slot` (1 to 3). An empty pick (the dialog
// was cancelled) keeps the picture chosen before.
void signaturePicked(store::Session &session, int slot, const QString &path);
// "Remove Graphic": the appraiser has no picture any more; no file is touched.
void removeSignature(store::Session &session, int slot);

} // namespace workspace::frame
