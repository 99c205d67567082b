#include "upgrades/batch.h"

#include "common/messages.h"
#include "common/steps.h"
#include "platform/os/files.h"
#include "store/places.h"

#include <QDir>
#include <QFileInfo>

namespace upgrades {

using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;

struct Batch::Waiting {
    QString path;
    QString table;                   // the table's name, for the schema
    std::vector<FieldDef> onDisk;    // the columns the file has
    std::vector<FieldDef> added;     // the gathered columns, schema types
    std::vector<Started> starts;     // their starting values
    std::vector<FieldDef> changed;   // gathered type changes
    std::set<QString> wholeNumbers;  // columns rounded before their change
    std::set<QString> modules;       // the steps whose changes these are

    static bool sameName(const std::string &a, const std::string &b)
    {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
    }
    bool has(const std::string &name) const
    {
        for (const auto *list : {&onDisk, &added})
            for (const FieldDef &f : *list)
                if (sameName(f.name, name))
                    return true;
        return false;
    }
};

Batch::Batch(store::Session &session, const store::Places &places) : session_(session), places_(places) {}

Batch::~Batch() = default;

StepContext &Batch::context(Scope scope)
{
    contexts_.emplace_back(session_, places_, scope);
    contexts_.back().batch = this;
    return contexts_.back();
}

QString Batch::key(const QString &path)
{
    return QFileInfo(path).absoluteFilePath().toLower();
}

bool Batch::waitingColumn(const QString &path, const QString &name, char type) const
{
    const QString k = key(path);
    for (const auto &w : waiting_) {
        if (key(w->path) != k)
            continue;
        for (const auto *list : {&w->added, &w->changed})
            for (const FieldDef &f : *list)
                if (Waiting::sameName(f.name, name.toStdString()) && (type == 0 || f.type == type))
                    return true;
    }
    return false;
}

Batch::Waiting &Batch::waiting(const QString &path)
{
    const QString k = key(path);
    for (auto &w : waiting_)
        if (key(w->path) == k)
            return *w;
    auto w = std::make_unique<Waiting>();
    w->path = path;
    w->table = QFileInfo(path).completeBaseName().toLower();
    w->onDisk = Table::open(path, OpenMode::ReadOnly)->structure().fields();
    waiting_.push_back(std::move(w));
    return *waiting_.back();
}

void Batch::addColumns(StepContext &context, const QString &path, const Columns &columns)
{
    Waiting &w = waiting(path);
    for (const NewColumn &c : columns) {
        if (w.has(c.field.name))
            continue;
        w.added.push_back(schemaField(w.table, c.field));
        w.starts.push_back({c, context.seesDeletedRows});
        w.modules.insert(context.module);
    }
}

void Batch::conform(StepContext &context, const QString &path, const FieldDef &wanted, bool wholeNumbers)
{
    Waiting &w = waiting(path);
    for (const FieldDef &f : w.onDisk)
        if (Waiting::sameName(f.name, wanted.name)) {
            if (upgrades::conforms(f, wanted))
                return;
            w.changed.push_back(wanted);
            if (wholeNumbers)
                w.wholeNumbers.insert(QString::fromStdString(wanted.name).toLower());
            w.modules.insert(context.module);
            return;
        }
}

bool Batch::write(const QString &path)
{
    const QString k = key(path);
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto &w) { return key(w->path) == k; });
    if (it == waiting_.end())
        return true;
    const std::unique_ptr<Waiting> w = std::move(*it);
    waiting_.erase(it);
    if (w->added.empty() && w->changed.empty())
        return true;
    session_.close(w->table); // a step's table is open under its own name
    const bool ok = common::runStep(QStringLiteral("runupdates"), QDir::toNativeSeparators(w->path), [&] {
        auto table = Table::open(w->path, OpenMode::Exclusive);
        std::vector<FieldDef> fields = table->structure().fields();
        for (FieldDef &f : fields)
            for (const FieldDef &c : w->changed)
                if (Waiting::sameName(f.name, c.name)) {
                    if (w->wholeNumbers.count(QString::fromStdString(c.name).toLower()))
                        roundToWholeNumbers(*table, table->fieldIndex(f.name));
                    f = c;
                }
        for (const FieldDef &a : w->added)
            fields.push_back(a);
        table->restructure(fields);
        writeStartingValues(*table, w->starts);
    });
    if (!ok)
        failedModules_.insert(w->modules.begin(), w->modules.end());
    return ok;
}

bool Batch::waitsFor(const QString &module) const
{
    for (const auto &w : waiting_)
        if (w->modules.count(module))
            return true;
    return false;
}

void Batch::holdMarker(StepContext &context, const QString &what, const std::function<void()> &action)
{
    held_.push_back({&context, what, action});
}

QStringList Batch::finish()
{
    while (!waiting_.empty())
        write(waiting_.front()->path);
    // The markers are changes too; what they gather is written after them.
    const std::vector<Held> held = std::move(held_);
    held_.clear();
    for (const Held &h : held)
        if (!failedModules_.count(h.context->module) && !h.context->attempt(h.what, h.action))
            failedModules_.insert(h.context->module);
    while (!waiting_.empty())
        write(waiting_.front()->path);
    session_.closeAll();
    QStringList labels;
    for (const StepInfo &s : knownSteps())
        if (failedModules_.count(s.module)) {
            labels << s.label;
            common::status(s.notFinished(), 1000);
        }
    failedModules_.clear();
    return labels;
}

} // namespace upgrades
