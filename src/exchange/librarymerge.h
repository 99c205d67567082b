#pragma once
// The library merges of a transfer-set retrieval: the shared libraries take
// over the sender's entries they do not hold yet. Each merge adds entries and
// never changes or removes one.
//
// An entry is present only when a library row not marked deleted has the same
// key fields, each trimmed and compared without regard to case, field by
// field: "Art" is not "Art Glass", and type A with term BC is not type AB with
// term C. An entry whose key fields are all empty is never added.

#include <QString>

#include <vector>

namespace exchange {

struct LibraryMerge {
    const char *member;  // the merge's name
    const char *setFile; // the set's table that starts it ("tr_glossarylib")
    const char *library; // the library table it adds to
};
// In the order a retrieval runs them.
const std::vector<LibraryMerge> &libraryMerges();

// Runs `member` (one of libraryMerges()): adds to the library table at
// `library` the entries of the set's table at `setTable` that it does not
// hold, with the member's status messages. The glossary merge also lists
// every incoming entry type in the type table at `types`. Returns the number
// of entries added. Throws the table engine's errors.
int runLibraryMerge(const QString &member, const QString &setTable, const QString &library,
                    const QString &types = {});

// The field caption library: a caption set of the sender whose name the
// library does not hold is added with its captions; a set of that name
// already there is left as it is. Returns the number of sets added.
int mergeFieldLabels(const QString &setParent, const QString &setChild, const QString &parent,
                     const QString &child);

} // namespace exchange
