#pragma once
// Stored passwords. An account's `password` column holds libsodium's
// `crypto_pwhash_str` text: the algorithm (Argon2id), its cost, a random
// 16-byte salt and the hash of the trimmed password, in one line of at most
// 127 characters. Two accounts with the same password get different texts,
// and the text cannot be turned back into the password.
//
// Rows written by earlier versions hold the password itself (at most 10
// characters, the width of the old column). Such a row is told apart by its
// form: a hashed value starts with "$argon2" and is longer than 10 characters.
//
// A password is compared and hashed trimmed: leading and trailing blanks do
// not count, letter case does. An empty stored value never matches anything:
// the account has to choose a password first.

#include "platform/dbf/table.h"

#include <QString>

#include <cstddef>

namespace shell::users {

// The cost of a new hash (Argon2id's passes and memory). A stored hash keeps
// the cost it was made with, so checking it needs no setting.
struct HashCost {
    unsigned long long opslimit;
    std::size_t memlimit;
};

// libsodium's interactive level (2 passes, 64 MiB): what the program uses.
HashCost defaultHashCost();
// libsodium's lowest level: for tests, which hash many passwords.
HashCost lowestHashCost();
// The cost new hashes are made with; the program never lowers it, tests do.
HashCost hashCost();
void setHashCost(const HashCost &cost);

// The stored form of a typed password (trimmed first). An empty password
// has no stored form: callers never store one. Throws common::Error when the
// hash library fails (out of memory).
QString hashPassword(const QString &typed);

// True when `stored` is a hash rather than an old plain password.
bool isHashed(const QString &stored);

enum class PasswordCheck {
    NotSet,       // nothing stored: the account must choose a password first
    Wrong,        // the typed password is not the account's
    Matches,      // the stored hash is the typed password's
    MatchesPlain, // an old plain row whose text is the typed password: store its hash now
};
PasswordCheck checkPassword(const QString &stored, const QString &typed);

// Writes the hash of `typed` into the `password` column of row `recno`.
// False, and nothing written, when the column of an older data folder is too
// narrow to hold a hash. An empty `typed` is refused (common::Error).
bool storePassword(platform::dbf::Table &table, uint32_t recno, const QString &typed);

} // namespace shell::users
