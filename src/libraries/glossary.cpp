#include "libraries/glossary.h"

#include "libraries/layouts.h"

#include <QVariant>

#include <algorithm>

namespace libraries {

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

const QString kLibrary = QStringLiteral("glossarylib");
const QString kTypes = QStringLiteral("glossarylibtype");

} // namespace

BookSpec glossaryEntryBook(const std::function<QString()> &lockedType)
{
    BookSpec spec;
    spec.alias = kLibrary;
    spec.order = "typeterm";
    spec.newEntry = [lockedType](Table &) {
        const QString type = lockedType ? lockedType() : QString();
        return type.isEmpty() ? Row{} : Row{{"type", type}};
    };
    return spec;
}

BookSpec glossaryTypeBook()
{
    BookSpec spec;
    spec.alias = kTypes;
    spec.order = "type";
    return spec;
}

BookSpec appraisalGlossaryBook()
{
    BookSpec spec;
    spec.alias = QStringLiteral("glossary");
    spec.order = "type";
    spec.newEntry = [](Table &) { return Row{{"manual", true}}; };
    return spec;
}

QStringList glossaryTypes(store::Session &session)
{
    QStringList out;
    Cursor walk(session.area(kTypes).tablePtr());
    walk.setOrder("type");
    for (walk.goTop(); !walk.eof(); walk.skip())
        out << walk.text("type").trimmed();
    return out;
}

namespace {

// Whether a live row of `table` has a `type` that, trimmed, begins with
// `type` trimmed.
bool anyBeginning(Table &table, const QString &type, Qt::CaseSensitivity cs)
{
    const QString start = type.trimmed();
    const int f = table.fieldIndex("type");
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!table.isDeleted(r) && table.value(r, f).toString().trimmed().startsWith(start, cs))
            return true;
    return false;
}

} // namespace

bool typeInUse(store::Session &session, const QString &type)
{
    return anyBeginning(session.area(kLibrary).table(), type, Qt::CaseInsensitive);
}

bool typeListed(store::Session &session, const QString &type)
{
    return anyBeginning(session.area(kTypes).table(), type, Qt::CaseSensitive);
}

bool printsWithType(const QString &entryType, const QString &chosen)
{
    const QString a = entryType.trimmed();
    const QString b = chosen.trimmed();
    const qsizetype shorter = std::min(a.size(), b.size());
    return QStringView(a).left(shorter).compare(QStringView(b).left(shorter), Qt::CaseInsensitive) == 0;
}

void removeBlankTypes(store::Session &session)
{
    Table &types = session.area(kTypes).table();
    const int f = types.fieldIndex("type");
    const uint32_t n = types.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!types.isDeleted(r) && types.value(r, f).toString().trimmed().isEmpty())
            types.deleteRow(r);
    session.area(kTypes).goTop();
}

int deleteAllTerms(store::Session &session)
{
    Table &library = session.area(kLibrary).table();
    int passedOver = 0;
    const uint32_t n = library.recordCount();
    for (uint32_t r = 1; r <= n; ++r) {
        if (library.isDeleted(r))
            continue;
        if (session.multi && !library.lockRecord(r)) {
            ++passedOver;
            continue;
        }
        library.deleteRow(r);
        if (session.multi)
            library.unlockRecord(r);
    }
    session.area(kLibrary).goTop();
    return passedOver;
}

void packGlossaryLibrary(store::Session &session)
{
    Cursor &library = session.area(kLibrary);
    if (session.multi || library.table().mode() != OpenMode::Exclusive)
        return;
    library.table().pack();
    library.goTop();
}

void addGlossaryToLibrary(store::Session &session, const QString &type, const QString &term, const QString &define)
{
    session.area(kLibrary).table().append({{"type", type}, {"term", term}, {"define", define}});
    const QString trimmed = type.trimmed();
    if (!trimmed.isEmpty() && !typeListed(session, trimmed))
        session.area(kTypes).table().append({{"type", trimmed}, {"use", false}});
}

std::shared_ptr<Table> glossaryPrintRows(store::Session &session, const std::optional<QString> &type)
{
    Cursor &library = session.area(kLibrary);
    const auto &st = library.table().structure();
    auto result = Table::createTemporary({st.field(st.indexOf("type")), st.field(st.indexOf("term")),
                                          st.field(st.indexOf("define"))});
    Cursor walk(library.tablePtr());
    walk.setOrder("type");
    for (walk.goTop(); !walk.eof(); walk.skip()) {
        if (type && !printsWithType(walk.text("type"), *type))
            continue;
        result->append({{"type", walk.value("type")}, {"term", walk.value("term")}, {"define", walk.value("define")}});
    }
    return result;
}

QString glossaryLibraryLayout()
{
    return shippedLayout(QStringLiteral("glossarylib"));
}

void previewGlossaryLibrary(store::Session &session, const std::optional<QString> &type,
                            platform::report::ListenerOptions options)
{
    previewRows(session, glossaryPrintRows(session, type), QStringLiteral("tempglossarylib"), glossaryLibraryLayout(),
                std::move(options));
}

} // namespace libraries
