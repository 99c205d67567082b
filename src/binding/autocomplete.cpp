#include "binding/autocomplete.h"

#include "binding/services.h"
#include "platform/dbf/table.h"

#include <QCompleter>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringListModel>

#include <algorithm>

namespace workspace::binding {

using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

constexpr int kSourceWidth = 20;
constexpr int kEntryWidth = 254;

QString storePath(const store::Session &session)
{
    return session.var(QStringLiteral("_autocomptablename")).toString();
}

std::shared_ptr<Table> openStore(const store::Session &session, bool create)
{
    const QString path = storePath(session);
    if (path.isEmpty())
        return nullptr;
    if (QFileInfo::exists(path))
        return Table::open(path, OpenMode::Shared);
    if (!create)
        return nullptr;
    return Table::create(path, {FieldDef::character("source", kSourceWidth), FieldDef::character("entry", kEntryWidth)},
                         {}, OpenMode::Shared);
}

class Keeper : public QObject {
public:
    Keeper(store::Session &session, QLineEdit *box, QString source)
        : QObject(box), session_(session), box_(box), source_(std::move(source)), model_(new QStringListModel(this))
    {
        auto *completer = new QCompleter(model_, box);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        box->setCompleter(completer);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            handled(box_, QStringLiteral("GotFocus"), [this] { model_->setStringList(completions(session_, source_)); });
        else if (event->type() == QEvent::FocusOut)
            handled(box_, QStringLiteral("LostFocus"), [this] { keepCompletion(session_, source_, box_->text()); });
        return false;
    }

private:
    store::Session &session_;
    QLineEdit *box_;
    QString source_;
    QStringListModel *model_;
};

} // namespace

QStringList completions(const store::Session &session, const QString &source)
{
    const std::shared_ptr<Table> t = openStore(session, false);
    if (!t)
        return {};
    QStringList out;
    const int sourceField = t->fieldIndex("source");
    const int entryField = t->fieldIndex("entry");
    const uint32_t n = t->recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!t->isDeleted(r) && t->value(r, sourceField).toString().trimmed() == source)
            out << t->value(r, entryField).toString().trimmed();
    out.removeDuplicates();
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return out;
}

void keepCompletion(const store::Session &session, const QString &source, const QString &entry)
{
    const QString text = entry.trimmed().left(kEntryWidth);
    if (text.isEmpty() || completions(session, source).contains(text))
        return;
    if (const std::shared_ptr<Table> t = openStore(session, true))
        t->append({{"source", source.left(kSourceWidth)}, {"entry", text}});
}

void offerCompletions(store::Session &session, QLineEdit *box, const QString &source)
{
    new Keeper(session, box, source);
}

} // namespace workspace::binding
