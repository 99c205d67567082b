#include "platform/spell/wordtable.h"

#include "platform/dbf/table.h"
#include "platform/os/files.h"

#include <QFileInfo>

namespace platform::spell {

namespace {

constexpr int kWordWidth = 60;

std::vector<dbf::FieldDef> fields()
{
    return {dbf::FieldDef::character("word", kWordWidth)};
}

std::vector<dbf::TagDef> tags()
{
    return {{"word", "UPPER(word)"}};
}

} // namespace

void createWordTable(const QString &path)
{
    if (QFileInfo::exists(platform::os::resolveCaseInsensitive(path)))
        return;
    dbf::Table::create(path, fields(), tags(), dbf::OpenMode::Exclusive)->close();
}

QStringList WordTable::words()
{
    QStringList out;
    const QString found = platform::os::resolveCaseInsensitive(path_);
    if (!QFileInfo(found).isFile())
        return out;
    auto table = dbf::Table::open(found, dbf::OpenMode::ReadOnly);
    const int field = table->fieldIndex("word");
    for (uint32_t r = 1; r <= table->recordCount(); ++r)
        if (!table->isDeleted(r))
            if (const QString w = table->value(r, field).toString().trimmed(); !w.isEmpty())
                out << w;
    return out;
}

void WordTable::add(const QString &word)
{
    const QString w = word.trimmed().left(kWordWidth);
    if (w.isEmpty())
        return;
    createWordTable(path_);
    auto table = dbf::Table::open(platform::os::resolveCaseInsensitive(path_), dbf::OpenMode::Shared);
    const int field = table->fieldIndex("word");
    // Two workstations adding one word at the same moment leave it twice,
    // which reads the same.
    for (uint32_t r = 1; r <= table->recordCount(); ++r)
        if (!table->isDeleted(r) && table->value(r, field).toString().trimmed().compare(w, Qt::CaseInsensitive) == 0)
            return;
    table->append({{"word", w}});
}

} // namespace platform::spell
