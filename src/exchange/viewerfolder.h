#pragma once
// The client viewer folder (`viewer` under the data folder): a read-only copy
// of the open appraisal for its client, with the viewer programs beside it.
// The viewer folder holds the objects with a composed description, their
// pictures and media file, the appraisal-level pictures, the set details,
// the client's data, the transmittal letter and the appraiser's company row.
//
// Nothing of the appraiser's machine reaches the client beyond what the
// viewer shows: the private notes of `customer` are emptied, stored paths
// become the names of the copied files, and a linked file is copied only
// when it is a regular file of the kind its column holds.

#include "store/places.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace exchange {

// The data folder's `viewer` folder.
QString viewerFolder(const QString &datafolder);

// The description text of `viewer.info` for row `recno` of `objects`, with
// the captions of the `labels` row (nullptr or no row: the built-in ones).
QString viewerInfo(platform::dbf::Table &objects, uint32_t recno, platform::dbf::Cursor *labels);

// Called after each object's files with how many are done of how many.
using ViewerProgress = std::function<void(int done, int total)>;

// `createviewertable`: writes the viewer folder anew from the open appraisal
// and returns its path. The tables are closed for the copies and reopened
// afterwards, also when it fails. A missing or unfit linked file is warned
// and passed over; a table or copy failure throws common::Error.
QString createviewertable(store::Session &session, const store::Places &places, const ViewerProgress &progress = {});

// Copies everything in the viewer folder (its subfolders too) into `target`,
// replacing files of the same names. Throws common::Error.
void copyViewerFolder(const QString &viewer, const QString &target);

// The system's staging folder for discs to burn, where it has one; empty else.
QString cdStagingFolder();

// The folder the viewer folder was last copied to (the setting
// "viewer/cdfolder"), else the staging folder; empty when neither is known.
QString rememberedCdFolder();
void rememberCdFolder(const QString &folder);

// The preview program of the installation; the data folder's `viewerprogs`
// is writable by every user of a shared installation, so nothing is ever
// started from there.
QString previewProgram(const store::Places &places);

// Starts `program` with `workingFolder` as its working folder, without a
// shell and without waiting; false when it could not be started.
using ProgramStarter = std::function<bool(const QString &program, const QString &workingFolder)>;
ProgramStarter setProgramStarter(ProgramStarter starter); // returns the one it replaces
bool startPreview(const store::Places &places, const QString &viewer);

} // namespace exchange
