#pragma once
// What the desktop offers, looked up at start. There are no controls to
// register on this platform: the rich-text, mail and media layers are either
// usable or not, and what is missing is recorded so the About window and
// support can see it. The office probes ask which program the desktop has
// registered for word-processor, spreadsheet and mail documents.

#include "store/session.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace shell {

struct ControlProbe {
    bool richText = false; // rich-text documents can be made (the title page editor)
    bool mail = false;     // a mail program can be handed messages
    bool media = false;    // the media layer can decode at least one file format
    // The layers that are not usable, by name ("rich text", "mail", "media").
    QStringList missing() const;
};

// `check_ocx`: probes the three layers and records the result.
ControlProbe check_ocx();
// The result of the last probe.
const ControlProbe &controlProbe();

// The checks themselves; tests replace them. Each returns whether its layer is usable.
struct LayerChecks {
    std::function<bool()> richText;
    std::function<bool()> mail;
    std::function<bool()> media;
};
void setLayerChecks(LayerChecks checks); // empty members: the real check

// The desktop's default program for a MIME type ("" when none); tests replace it.
using ProgramLookup = std::function<QString(const QString &mimeType)>;
void setProgramLookup(ProgramLookup lookup); // nullptr: the desktop's own

// Step 20 of start-up: for each of `is_word`, `is_excel`, `is_out` of the
// current `company` row that is set, looks up the program registered for that
// kind of document; sets `_iswordinstalled`/`_wordversion`,
// `_isexcelinstalled`/`_excelversion`, `_isoutlookinstalled`/`_outlookversion`
// (false and 0 when off or not found; the version is the program's desktop
// entry). A failed look-up counts as not found.
void officeProbes(store::Session &session);

// "Register Controls": probes the layers again and says what it found.
void register_msmapi();

} // namespace shell
