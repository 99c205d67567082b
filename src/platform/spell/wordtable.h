#pragma once
// The user's words as a table of the data folder (`words1.dbf` of the
// shared folder): one column `word` C(60), one tag on UPPER(word). The
// installation lays down `words1` to `words3` empty in this layout (transfer
// sets carry all three); the program reads and adds to `words1` only.

#include "platform/spell/checker.h"

#include <QString>

namespace platform::spell {

// Writes an empty word table at `path` (an existing one is left as it is).
void createWordTable(const QString &path);

class WordTable : public WordStore {
public:
    explicit WordTable(const QString &path) : path_(path) {}
    // Every word of the table; none when the table is not there.
    QStringList words() override;
    // Adds the word (cut to 60 characters) unless the table holds it in any
    // letter case; the table is made when it is missing. A table opened by
    // other workstations is written shared.
    void add(const QString &word) override;

private:
    QString path_;
};

} // namespace platform::spell
