#pragma once
// Documents attached to the appraisal (`attach`) or to its objects
// (`attachobj`), as the two attachment tabs work on them: moving through the
// list, adding a document as a copy of a file, opening it in the desktop's
// program for its kind through a private copy, and taking back a copy the
// user changed there. An object's list is its own rows only: the work area
// is limited to the current object's serial number.

#include "platform/embed/document.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace workspace::objects {

// The kinds of document the tabs attach, and the only kinds they hand to the desktop.
const QStringList &attachmentKinds();
// The file dialog's one type "Documents", every kind in either letter case.
QString documentsFilter();

// "You are on the last document..."
inline const char *kLastDocument = "You are on the last document...";
inline const char *kAddCancelled = "Document Add Cancelled....";

class Attachments {
public:
    // `alias`: "attachobj" for the current object's documents, "attach" for the appraisal's.
    Attachments(store::Session &session, const QString &alias);

    const QString &alias() const { return alias_; }
    bool byObject() const { return byObject_; }
    platform::dbf::Cursor &area() const;

    // `attachobj`: only the current object's rows are listed (none without a
    // current object), on the first of them. Run whenever the object changes.
    void follow();
    // The serial number followed; 0 when no object is current.
    int64_t owner() const { return owner_; }
    // Lifts the limit, for a tab that goes away.
    void release();

    void first();
    void last();
    // Past the last document: the last stays current and the notice shows.
    void next();
    // On the first document the first press stays and marks the list as run
    // past its start; the next goes to the last document.
    void previous();

    // Adds the file at `path` as a new document of the list, which becomes
    // current. Refused with a message, adding no row, when no object is
    // current (for an object's list), when the file is of another kind, or
    // when it cannot be read.
    bool add(const QString &path);

    // The current row's document; nullopt without a current row or when the
    // row holds none. A damaged or foreign value is a DocumentError.
    std::optional<platform::embed::Document> document() const;
    // The current row's document's file name, "" when there is none or it cannot be read.
    QString documentName() const;

    // Writes a private copy of the current document and returns its path, or
    // "" after telling the user why it cannot be opened (no document, a kind
    // the desktop is not given, a damaged value).
    QString privateCopy();
    // The key the private copy of row `recno` is remembered by.
    QString keyOf(uint32_t recno) const;

    // Offers to store each changed private copy of this table's documents;
    // returns how many were stored.
    int takeBackChanges();

private:
    store::Session &session_;
    QString alias_;
    bool byObject_ = false;
    int64_t owner_ = 0;
};

} // namespace workspace::objects
