#pragma once
// The quick appraisal as a user meets it: the practice home (a scratch data
// folder, the real main window, a fixed clock) with the `quick` tool
// registered, and helpers that open the window from its menu entry and add
// rows to the shared table `quick`.

#include "practicehome.h"

#include "libraries/spelling.h"

#include <QString>

#include <functional>

namespace quicktest {

using practicetest::Row;

class QuickHome : public practicetest::PracticeHome {
public:
    explicit QuickHome(bool shared = true);
    // Rows of `quick`, then the tables opened again.
    void addQuick(const std::vector<Row> &rows);
    // File > "Create Quick Appraisal" (single-user menus), the window once shown.
    QWidget *openQuick(bool multi = false);
    // A picture file of the given size in the scratch home.
    QString picture(const QString &name, int width, int height, const char *format = nullptr);
};

// A spell-check package that answers from a script, installed while it lives.
class ScriptedSpelling : public libraries::SpellPackage {
public:
    std::function<bool(QString &)> answer;
    ScriptedSpelling() : previous_(libraries::setSpellPackage(this)) {}
    ~ScriptedSpelling() override { libraries::setSpellPackage(previous_); }
    bool check(QString &text, bool showDone, bool *okToSave) override
    {
        EXPECT_TRUE(showDone) << "the one-field form";
        EXPECT_EQ(okToSave, nullptr);
        return answer(text);
    }

private:
    libraries::SpellPackage *previous_;
};

} // namespace quicktest
