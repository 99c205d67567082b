#pragma once
// What a transfer set holds, shared by the window that makes one and the one
// that takes one in: its zip name, the appraisal tables it carries under the
// prefix "tr_" with the files of each, the shared tables it may carry, the
// picture kinds of its two picture folders, and its manifest `transfer`.
//
// A set is built in a folder of its own under the data folder's `transfer`
// folder and unpacked into another; both go when the work is done, so
// nothing of one set (or of an earlier retrieval) ever travels in the next.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace exchange {

// <appraisal>-Appraisal-Transfer-Set-<m>-<d>-<yyyy>.zip, no leading zeros:
// "Sample-Appraisal-Transfer-Set-3-7-2024.zip".
QString transferZipName(const QString &appraisal, const QDate &day);

// One appraisal table of a set: travels as "tr_<table>" with these files.
struct SetTable {
    const char *table;
    QStringList extensions;
    const char *status; // the retrieval's status while it is taken in
    int statusMs;
};
// In the order a retrieval takes them in.
const std::vector<SetTable> &setTables();

// One shared table a set made with the libraries carries, every file of its
// name: under its own name (category, scategory, biblio) or prefixed.
struct SharedSetTable {
    const char *table;
    bool prefixed;
};
// In the order they are copied. The accounts (`appraiserinfo`, `login`)
// never travel: they belong to the installation, not to the appraisal.
const std::vector<SharedSetTable> &sharedSetTables();

// The picture kinds a set's picture folders carry, in the order they are
// taken from the top of the folder.
const QStringList &pictureKinds();
bool isPictureKind(const QString &fileName);

// The two picture folders inside a set.
inline const char *kObjectPictures = "transfer_pictures";
inline const char *kMakerPictures = "maker_pictures";

// The data folder's `transfer` folder, made when missing.
QString transferFolder(const QString &datafolder);

// The files earlier versions left at the top of the transfer folder, which
// built and unpacked every set right there: every file whose name begins
// with "tr", the files of the tables sets carried under their own names, and
// the two picture folders. Work folders of sets being made are not touched.
void clearEarlierTransferFiles(const QString &transfer);

// The manifest's columns, in order.
struct Manifest {
    QDate date;
    int objects = 0;
    QString appraisal; // the short name
    QString desc;
    QString pict;   // the appraisal's picture folder
    QString ver;    // the program's version
    QString artist; // the artist/maker picture folder
    bool incPict = false;
    bool incApict = false;
};
// Writes `transfer.dbf` (and its memo file) in `folder`, over an earlier one.
// `objects` (numeric 4, 2) holds the count when it fits, else stays blank.
void writeManifest(const QString &folder, const Manifest &m);

} // namespace exchange
