#pragma once
// A spell-check package for the routines' tests: it keeps every text it is
// handed, with the call form, and answers each as scripted (by the text, or
// "corrected" by default: true with the text unchanged).

#include "libraries/spelling.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace spelltest {

struct Handed {
    QString text;
    bool showDone;
    bool loopForm;
};

struct Answer {
    bool result = true;
    QString corrected; // null: the text stays as handed
    bool skip = false; // loop form: ok-to-save cleared
};

class ScriptedPackage : public libraries::SpellPackage {
public:
    ScriptedPackage() { previous_ = libraries::setSpellPackage(this); }
    ~ScriptedPackage() override { libraries::setSpellPackage(previous_); }

    std::vector<Handed> handed;
    QHash<QString, Answer> answers; // by the text handed over
    // Runs before each answer (another workstation acting meanwhile).
    std::function<void(const QString &)> before;

    bool check(QString &text, bool showDone, bool *okToSave) override
    {
        handed.push_back({text, showDone, okToSave != nullptr});
        if (before)
            before(text);
        const Answer a = answers.value(text);
        if (!a.result)
            return false;
        if (a.skip && okToSave) {
            *okToSave = false;
            return true;
        }
        if (!a.corrected.isNull())
            text = a.corrected;
        return true;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Handed &h : handed)
            out << h.text;
        return out;
    }

private:
    libraries::SpellPackage *previous_ = nullptr;
};

} // namespace spelltest
