#pragma once
// A data folder with the sample appraisal open, as the workspace finds it:
// every table open by alias, the lists built, and its session the program's
// session while the home lives (the error handler and the workspace tool
// work on that one). The sample's objects and their
// child rows are taken out first, so each test adds exactly the rows it
// speaks about. The tables are opened shared, so a test can read what a form
// wrote from the files on disk while the form is still open.

#include "datafolder.h"

#include "platform/dbf/table.h"
#include "store/rows.h"

#include <QString>

#include <vector>

namespace wstest {

using Row = std::vector<std::pair<std::string, platform::dbf::Value>>;

// An amount as a currency column holds it ("12.50").
inline platform::dbf::Decimal money(const char *text)
{
    platform::dbf::Decimal d;
    platform::dbf::Decimal::parse(text, d);
    return d.rescaled(4);
}

class WorkspaceHome : public testsupport::ScratchHome {
public:
    explicit WorkspaceHome(bool shared = true);
    ~WorkspaceHome();

    // Opens every table again, as a tool that closed them does.
    void reopen();
    store::Rows &rows();

    // Appends a row through the session's work area; returns its number.
    uint32_t add(const QString &alias, const Row &values);
    // An object with its numbers (`id`, `serialno` = n, `id_own` = "A<n>") and more.
    uint32_t addObject(int n, const Row &more = {});
    // Makes the object with `id` n the current one; false when the list has none.
    bool goToObject(int n);

    // The value of a field of a row as the table file on disk holds it.
    platform::dbf::Value stored(const QString &table, const std::string &field, uint32_t row = 1) const;
    // A file of `size` bytes in the scratch home; returns its path.
    QString file(const QString &name, qint64 size) const;

    bool shared;

private:
    store::Session *previousSession_ = nullptr;
};

} // namespace wstest
