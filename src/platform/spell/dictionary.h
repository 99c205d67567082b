#pragma once
// One Hunspell dictionary (an .aff and a .dic file, such as Debian's en_US),
// asked in Unicode. The dictionary's own encoding is the one its .aff file
// sets; words are converted to it and back here, and a word that encoding
// cannot hold is never questioned (the dictionary could not judge it).

#include <QString>
#include <QStringList>

#include <memory>

namespace platform::spell {

class Dictionary {
public:
    ~Dictionary();
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    // Opens `affPath` and `dicPath`; nullptr when either file is missing or
    // the dictionary cannot be read.
    static std::unique_ptr<Dictionary> open(const QString &affPath, const QString &dicPath);
    // The first installed dictionary for `language` ("en_US") in the system's
    // dictionary folders; nullptr when none is installed.
    static std::unique_ptr<Dictionary> installed(const QString &language = QStringLiteral("en_US"));
    // Whether such a dictionary's files are there (nothing is read).
    static bool isInstalled(const QString &language = QStringLiteral("en_US"));

    bool correct(const QString &word) const;
    QStringList suggestions(const QString &word) const;
    // Accepted from now on, for as long as this dictionary lives (the
    // caller keeps the word for later runs).
    void add(const QString &word);

private:
    Dictionary() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::spell
