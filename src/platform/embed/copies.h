#pragma once
// Private copies of embedded documents: what the desktop's programs open in
// place of the document held in the table. Each copy is a file of its own in
// a folder of this program that only the user can read, named as the
// document was, so the desktop picks the program by its extension. A copy
// the user changed in that program is noticed, so the caller can offer to
// store it back: this is how an embedded document is edited.

#include "platform/embed/document.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace platform::embed {

class PrivateCopies {
public:
    PrivateCopies() = default;
    ~PrivateCopies();
    PrivateCopies(const PrivateCopies &) = delete;
    PrivateCopies &operator=(const PrivateCopies &) = delete;

    // Writes `document` to a private file and remembers it under `key` (the
    // stored row it came from); returns the file's path. When the key's copy
    // is still the same document it is handed out again, so a program that
    // has it open keeps working on the same file. A failure to write is a
    // DocumentError.
    QString write(const QString &key, const Document &document);

    struct Change {
        QString key;
        QString path;
        Document document; // the copy's content now, under the document's name
    };
    // The copies whose content differs from what they were written with (or
    // last settled at). A copy the user deleted or cannot read is left out.
    std::vector<Change> changed();
    // The copy's present content is what the caller keeps (it stored it, or
    // the user declined): it is not reported again until it changes again.
    void settle(const QString &key);
    void forget(const QString &key);
    // The private folder (made on first use).
    QString folder();

private:
    struct Copy {
        QString path;
        QByteArray hash; // of the content last settled
        qint64 size = -1;
        QDateTime modified;
    };
    static QByteArray hashOf(const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> dir_;
    std::map<QString, Copy> copies_;
    int next_ = 0;
};

// The program's copies; the folder goes when the program ends.
PrivateCopies &privateCopies();

} // namespace platform::embed
