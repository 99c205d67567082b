#pragma once
// The report tests' own work areas: cursors under aliases and public
// variables, nothing of the program's session, so the report writer is tried
// as the layer it is.

#include "platform/report/workareas.h"

#include <QHash>

#include <map>
#include <memory>

namespace platform::report::testing {

class TestAreas : public WorkAreas {
public:
    platform::dbf::Cursor *find(const QString &alias) const override
    {
        auto it = cursors_.find(alias.toCaseFolded());
        return it == cursors_.end() ? nullptr : it->second.get();
    }
    bool hasVar(const QString &name) const override { return vars_.contains(name.toCaseFolded()); }
    QVariant var(const QString &name) const override { return vars_.value(name.toCaseFolded()); }
    void setVar(const QString &name, const QVariant &value) override { vars_.insert(name.toCaseFolded(), value); }

    platform::dbf::Cursor &adopt(std::shared_ptr<platform::dbf::Table> table, const QString &alias)
    {
        auto &slot = cursors_[alias.toCaseFolded()];
        slot = std::make_unique<platform::dbf::Cursor>(std::move(table), alias);
        return *slot;
    }
    // The cursor of an alias the test opened; a test that names another is wrong.
    platform::dbf::Cursor &area(const QString &alias) const
    {
        platform::dbf::Cursor *c = find(alias);
        if (!c)
            throw std::logic_error("no cursor " + alias.toStdString());
        return *c;
    }

private:
    std::map<QString, std::unique_ptr<platform::dbf::Cursor>> cursors_;
    QHash<QString, QVariant> vars_;
};

} // namespace platform::report::testing
