#pragma once
// A restore that can be taken back. The backup's files are first copied into
// a staging folder under `temprestore` and every table there must open; only
// then are the files they replace moved aside and the staged ones renamed
// into place. A failure at any point puts the old files back, and the old
// files are let go only once the caller says the restored appraisal opened.

#include <QString>
#include <QStringList>

#include <vector>

namespace exchange {

class StagedSwap {
public:
    // A fresh staging folder under the data folder's `temprestore`.
    explicit StagedSwap(const QString &datafolder);
    // Puts the old files back unless committed, and removes the staging folder.
    ~StagedSwap();
    StagedSwap(const StagedSwap &) = delete;
    StagedSwap &operator=(const StagedSwap &) = delete;

    const QString &folder() const { return staging_; }

    // Copies `from` into the staging folder, to be placed at `destination`
    // (matched without regard to case) by swapIn(); returns the staged copy,
    // which the caller may still change before the swap. Throws common::Error.
    QString stage(const QString &from, const QString &destination);
    // For files unpacked into the staging folder by someone else.
    void place(const QString &staged, const QString &destination);
    bool empty() const { return moves_.empty(); }

    // Every staged table opens with its memo file; throws the table engine's
    // error of the first that does not.
    void checkTables() const;

    // Moves the files being replaced aside and renames the staged ones in.
    // On failure everything is put back as it was and common::Error is thrown.
    void swapIn();
    // After swapIn(): the old files back, the new ones gone.
    void rollback();
    // After swapIn(): the old files are deleted.
    void commit();
    bool swapped() const { return swapped_; }
    // True when an old file could not be put back and waits in the staging folder.
    bool keptOldFiles() const { return keep_; }

private:
    struct Move {
        QString staged;
        QString destination;
        QString aside; // where the file it replaced went; empty when there was none
        bool placed = false;
    };
    // False when an old file could not be put back: the staging folder then
    // keeps it and is not removed.
    bool undo();
    QString stagingFor(const QString &destination);

    QString staging_;
    QString asideFolder_;
    QStringList destinationFolders_;
    std::vector<Move> moves_;
    bool swapped_ = false;
    bool committed_ = false;
    bool keep_ = false;
};

} // namespace exchange
