#pragma once
// Copying the open appraisal to a new appraisal (`copytonewappraisal`): the
// files of its folder (not its quick backups or other subfolders) go to a new
// folder, the new appraisal is catalogued and opened. Pictures are not
// copied; the copy refers to them by the same paths.

#include "store/catalogue.h"
#include "store/places.h"
#include "store/session.h"

namespace store {

class CopyAppraisal {
public:
    // `oldappraisalname` := `global`, `na` := empty, the catalogue's names as
    // they stand now. In multi-user mode first says that every user must be
    // logged out of the appraisal.
    CopyAppraisal(Session &session, const Places &places);

    const QString &oldAppraisalName() const { return old_; }

    // The short-name rules of the create dialog, when the box is left.
    NameCheck checkName(const QString &typed);

    enum class Outcome {
        Copied,   // the copy is open and recorded as the last opened appraisal
        NoName,   // the name is empty or refused; nothing happened
        InUse,    // another user has the appraisal open; the open appraisal is open again
    };
    // "Copy to New Appraisal". The appraisal's object table is held exclusively
    // from before the folder is made until every file is copied, so nobody can
    // open the appraisal in between. A failure after the folder was made
    // removes it again and reopens the appraisal that was open.
    Outcome copy(const QString &typed, const QString &descript, bool show);

    // "Cancel": nothing is kept; the open appraisal is reopened.
    void cancel();

private:
    Session &session_;
    const Places &places_;
    QString old_;
    QStringList existing_;
};

} // namespace store
