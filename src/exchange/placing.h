#pragma once
// Pictures that come out of a set (a backup or a transfer set) are placed in
// a folder the user chose. A file of the same name that holds other bytes is
// never overwritten: the picture takes a free name ("x-2.jpg") and the links
// point there; the very same file already there is used as it is. What was
// placed is remembered, so a retrieval that fails afterwards can take its
// pictures away again and leave the folder as it found it.

#include <QHash>
#include <QString>
#include <QStringList>

namespace exchange {

// The file name of a stored path: the text after its last `\` or `/`.
QString fileNameOf(const QString &stored);

// A folder as the settings and the links keep it: native separators, ending in one.
QString folderSetting(const QString &folder);

// True when two files hold the same bytes.
bool sameBytes(const QString &a, const QString &b);

class PictureFolder {
public:
    // Reads the folder's names once, so placing thousands of pictures never
    // lists it again.
    explicit PictureFolder(const QString &folder);

    const QString &folder() const { return folder_; }

    // Places `source` under `name` (or a free name) and returns where it lies.
    // With `move` the source is renamed when it can be (it lies on the same
    // disk and is not needed again), else copied whole. Throws common::Error.
    QString place(const QString &name, const QString &source, bool move);

    // The files place() put into the folder (not the ones it found there).
    const QStringList &placed() const { return placed_; }
    // Removes them again.
    void removePlaced();

private:
    QString folder_;
    QHash<QString, QString> names_; // lower case to the name on disk
    QStringList placed_;
};

} // namespace exchange
