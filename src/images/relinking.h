#pragma once
// Pictures are linked by full path, so a link breaks when the user moves or
// renames a picture. These keep the links whole: copying every object
// picture into one folder and pointing the slots at the copies, pointing
// every link at a folder the user moved the pictures to, copying a whole
// folder, and the status of each slot's link.
//
// File names are taken after the last `\` or `/` of a stored path, looked up
// in a folder without regard to letter case, and written exactly as the file
// is named on disk: on this system a changed letter case is another file.

#include "store/session.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace images {

// Called with the files done and the files to do, for a progress display.
using Progress = std::function<void(int done, int total)>;

// A chosen folder as the links take it: ending in the native separator.
QString linkFolder(const QString &folder);

// `copyimages`: every picture of the six slots of each object the current
// filter shows, in the table's order, is copied into `folder` under its own
// name and the slot points at the copy. A missing file ("Image file missing
// from object"), a name already in the folder ("The file already exists in
// the target folder....", never overwritten) and a failed copy leave the
// slot as it was; each is listed in `notCopied`. The source files stay.
struct CopyOutcome {
    int copied = 0;
    QStringList notCopied; // "<file>: <reason>", in the order met
};
CopyOutcome copyImages(store::Session &session, const QString &folder, const Progress &progress = {});

// One link `changeimagespath` could not mend: a row of `folderchange`.
struct Unmended {
    QString id;       // the owner's number as text
    QString loc;      // the object slot "1" to "6", or "NA"
    QString filename; // the old path's file name
    QString message;
};

// `changeimagespath`: every object picture (the rows the filter shows),
// comparable, More Images and addendum picture link whose file name is in
// `folder` becomes that folder followed by the name; the old path is never
// tested. Each link that stays unmended is returned, in the order of the run;
// the status messages of each stage are shown as it goes.
std::vector<Unmended> relinkImages(store::Session &session, const QString &folder, const Progress &progress = {});
// The result set `folderchange` over those rows, for the layout `foldererror`.
void buildFolderchange(store::Session &session, const std::vector<Unmended> &rows);

// `copyfiles`: every file and subfolder of `source` into `target` (made when
// missing), files of the same name replaced whole or not at all. Links are
// not followed. A target inside the source (which would copy without end),
// and the source itself, are refused before anything is copied.
struct FolderCopy {
    bool refused = false;
    int copied = 0;
    QStringList failed; // the files that could not be copied
};
FolderCopy copyFolder(const QString &source, const QString &target, const Progress &progress = {});

// `imagelinksall`: a slot's link as its status button shows it.
enum class LinkStatus {
    Empty,    // no path: no button
    Ok,       // "File OK"
    NotFound, // "File Not Found"
};
LinkStatus linkStatus(store::Session &session, int slot);

} // namespace images
