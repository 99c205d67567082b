#pragma once
// The schema catch-up after a restore or a transfer-set retrieval: the
// restored tables may come from an older column layout, so the later upgrade
// steps run again over the appraisal just restored (`global`) and the
// catalogue. It returns with every table closed; the caller reopens them.

#include "store/places.h"
#include "store/session.h"

#include <QStringList>

namespace upgrades {

// `retreivetransferset-updates`. Returns the labels of the steps that did not
// finish (each has been reported as it failed).
QStringList catchUp(store::Session &session, const store::Places &places);

} // namespace upgrades
