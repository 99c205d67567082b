#pragma once
// The fourteen report texts of an appraisal (the transmittal letter, the
// certification, the scope of work, five cover documents and the six
// addendum documents) are one family: each has its text in `customer`, a
// title, an add mode that says whether the next copy from the document
// library replaces the text or is appended to it, a list of library
// documents, and a spell program. This file lists the family once, with
// every binding and text that differs between members, and holds what the
// pages' buttons do.

#include "store/session.h"

#include <QString>

#include <string>
#include <vector>

namespace workspace::reportpages {

enum class DocumentTab { CoverDocs, Addendums };

struct DocumentMember {
    QString page;      // the sub-page's object name
    QString caption;   // its tab's caption
    DocumentTab tab;
    std::string textField; // of `customer`
    QString titleAlias;
    std::string titleField;
    // The cursor of library documents it offers: one of the nine kinds, or
    // for Cover 1 to Cover 5 the library `template` itself (every document
    // in type order, one current row for the five).
    QString library;
    QString addMode;   // the public variable of its append box
    QString spell;     // the spell program (a tool)

    // Captions and labels; an empty one is not shown.
    QString spellCaption;
    QString copyCaption;
    QString clearCaption;
    QString appendCaption;
    QString titleLabel;
    QString libraryLabel;
    QString appendNotice; // shown after an appending copy
    QString replaceNames; // the word of the replace question

    // Tool tips; empty: none.
    QString textTip;
    QString titleTip;
    QString libraryTip;
    QString appendTip;
    QString copyTip;
    QString clearTip;
    QString spellTip;
    QString mergeTip;

    // What a copy and a clear write besides the text.
    bool replaceSetsTitle = true;
    bool appendSetsTitle = false;
    bool clearEmptiesTitle = true;
};

// The fourteen, in the order of their tabs (Cover Docs first).
const std::vector<DocumentMember> &documentMembers();
const DocumentMember &documentMember(const QString &page);

// The add mode, 0 (replace) or 1 (append).
bool appendMode(const store::Session &session, const DocumentMember &member);
void setAppendMode(store::Session &session, const DocumentMember &member, bool on);

enum class CopyResult {
    Appended,
    Replaced,
    Declined, // the user kept the text
    Nothing,  // the list has no document to copy
};

// Copies the library list's current document into the member's text, as
// the copy button and a double click on the list do: appended right after
// the text (the box ticked), else replacing it, asking first unless the
// text is blank. The add mode is 0 afterwards, whatever happened.
CopyResult copyFromLibrary(store::Session &session, const DocumentMember &member);

// The clear button: the text, and the title where the member's rules say so.
void clearDocument(store::Session &session, const DocumentMember &member);

} // namespace workspace::reportpages
