#include "reports/labels.h"

#include "common/clock.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/query.h"
#include "platform/dbf/table.h"
#include "platform/report/callbacks.h"

#include <QSet>
#include <QSettings>

#include <algorithm>

namespace reports {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Query;
using platform::dbf::Table;
using platform::dbf::Value;
using platform::report::Listener;

namespace {

bool ownNumbers(store::Session &session)
{
    Cursor *prefs = session.find(QStringLiteral("preferences"));
    if (prefs)
        prefs->goTop();
    return prefs && prefs->atRow() && prefs->value("use_number").toBool();
}

const char *const kLabelValues[] = {"_startid", "_endid", "_labelsused", "_monthyear", "_printvalues", "_coded",
                                    "_printimages"};

// Digit runs padded so that text order is natural order.
QString naturalKey(const QString &text)
{
    QString key;
    const QString t = text.trimmed().toUpper();
    for (int i = 0; i < t.size();) {
        if (t.at(i).isDigit()) {
            int j = i;
            while (j < t.size() && t.at(j).isDigit())
                ++j;
            QString digits = t.mid(i, j - i);
            while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
                digits.remove(0, 1);
            key += QString(20 - std::min<qsizetype>(20, digits.size()), QLatin1Char('0')) + digits.right(20);
            i = j;
        } else {
            key += t.at(i++);
        }
    }
    return key;
}

} // namespace

int labelsPerSheet(LabelSheet sheet)
{
    return sheet == LabelSheet::Avery8167 ? 80 : 30;
}

void labelValues(store::Session &session, LabelSheet sheet)
{
    const bool own = ownNumbers(session);
    Cursor walk = session.area(QStringLiteral("object"));
    auto number = [&](Cursor &c) -> QVariant {
        if (!c.atRow())
            return own ? QVariant(QString()) : QVariant(0);
        return own ? QVariant(c.text("id_own").trimmed()) : QVariant(qlonglong(c.value("id").toInt()));
    };
    walk.goTop();
    session.setVar(QStringLiteral("_startid"), number(walk));
    walk.goBottom();
    session.setVar(QStringLiteral("_endid"), number(walk));
    session.setVar(QStringLiteral("_labelsused"), 0);
    session.setVar(QStringLiteral("_monthyear"), QString());
    session.setVar(QStringLiteral("_printvalues"), true);
    session.setVar(QStringLiteral("_coded"), false);
    if (sheet == LabelSheet::Avery5160)
        session.setVar(QStringLiteral("_printimages"), false);
}

void releaseLabelValues(store::Session &session)
{
    for (const char *v : kLabelValues)
        session.releaseVar(QString::fromLatin1(v));
}

QString codeLetters()
{
    const QString standard = QStringLiteral("ABCDEFGHIJ");
    const QString set = QSettings(QStringLiteral("Tavrell Software Inc"), QStringLiteral("appraiser"))
                            .value(QStringLiteral("reports/codeletters"))
                            .toString()
                            .trimmed();
    if (set.size() != 10)
        return standard;
    QSet<QChar> seen;
    for (QChar c : set)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z') || seen.contains(c))
            return standard;
        else
            seen.insert(c);
    return set;
}

QString codedValue(const Decimal &value, const QString &letters)
{
    QString digits = QString::fromStdString(value.rescaled(0).toString(0));
    for (QChar &c : digits)
        if (c.isDigit())
            c = letters.at(c.digitValue());
    return digits;
}

int codevalues(store::Session &session, const QString &letters)
{
    Table &t = session.area(QStringLiteral("object")).table();
    const int value = t.fieldIndex("value"), coded = t.fieldIndex("coded");
    int kept = 0;
    for (uint32_t r : objtools::liveRows(t)) {
        const QString code = codedValue(t.value(r, value).toDecimal(), letters);
        if (t.value(r, coded).toString().trimmed() == code)
            continue;
        if (!t.lockRecord(r)) {
            ++kept;
            continue;
        }
        t.setValue(r, coded, Value(code));
        t.unlockRecord(r);
    }
    return kept;
}

int compareNatural(const QString &a, const QString &b)
{
    return naturalKey(a).compare(naturalKey(b));
}

void labelCursor(store::Session &session)
{
    const bool own = ownNumbers(session);
    std::shared_ptr<Table> source = session.area(QStringLiteral("object")).tablePtr();
    Query q(source);
    for (const FieldDef &f : source->structure().fields())
        q.field(f.name);
    if (own) {
        const QString from = naturalKey(session.var(QStringLiteral("_startid")).toString());
        const QString to = naturalKey(session.var(QStringLiteral("_endid")).toString());
        q.where([from, to](Cursor &c) {
            const QString k = naturalKey(c.text("id_own"));
            return k >= from && k <= to;
        });
        q.column(FieldDef::character("natkey", 120), [](Cursor &c) { return Value(naturalKey(c.text("id_own")).left(120)); });
        q.orderBy("natkey");
    } else {
        const qint64 from = session.var(QStringLiteral("_startid")).toLongLong();
        const qint64 to = session.var(QStringLiteral("_endid")).toLongLong();
        q.where([from, to](Cursor &c) {
            const qint64 id = c.value("id").toInt();
            return id >= from && id <= to;
        });
        q.orderBy("id");
    }
    session.adopt(q.run(), QStringLiteral("label")).goTop();
}

void printLabels(store::Session &session, LabelSheet sheet, const ReportOutput &output)
{
    struct Close {
        store::Session &s;
        ~Close() { s.close(QStringLiteral("label")); }
    } close{session};
    if (session.var(QStringLiteral("_coded")).toBool() && session.var(QStringLiteral("_printvalues")).toBool())
        codevalues(session, codeLetters());
    labelCursor(session);
    QString layout = QStringLiteral("8167label");
    if (sheet == LabelSheet::Avery5160)
        layout = session.var(QStringLiteral("_printimages")).toBool() ? QStringLiteral("5160") : QStringLiteral("5160-noimage");
    const int used = std::clamp(session.var(QStringLiteral("_labelsused")).toInt(), 0, labelsPerSheet(sheet) - 1);
    ReportOutput out = output;
    if (!out.options.pictures)
        out.options.pictures = std::make_shared<platform::report::PictureCache>();
    Listener listener(out.mode, session, platform::report::callbacks(), out.options);
    listener.queue(layoutPath(session, layout), QString(), platform::report::QueueOptions{.labelsUsed = used});
    listener.run();
    if (listener.jobOpen())
        listener.endJob();
}

} // namespace reports
