#include "reports/sections.h"

#include "common/texts.h"
#include "platform/dbf/table.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"
#include "reports/merge.h"

namespace reports {

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using platform::dbf::TagDef;

namespace {

// xBase TRIM of a letter: blanks, carriage returns and line feeds at its end go.
QString trimEnd(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && (text.at(n - 1) == u' ' || text.at(n - 1) == u'\r' || text.at(n - 1) == u'\n'))
        --n;
    return text.left(n);
}

Cursor &fresh(store::Session &session, const char *alias, const std::vector<FieldDef> &fields,
              const std::vector<TagDef> &tags = {})
{
    // Adopting under the alias closes the cursor of the last preparation.
    Cursor &c = session.adopt(Table::createTemporary(fields, tags), QString::fromLatin1(alias));
    if (!tags.empty())
        c.setOrder(tags.front().name);
    return c;
}

QString customerText(store::Session &session, const char *field)
{
    return session.area(QStringLiteral("customer")).value(field).toString();
}

// A one-row letter: the stored text without its trailing line ends, or no row.
void letterprep(store::Session &session, const char *alias, const char *field)
{
    Cursor &c = fresh(session, alias, {FieldDef::memo("memovalue")});
    const QString text = customerText(session, field);
    if (!common::isBlankText(text))
        c.append({{"memovalue", trimEnd(text)}});
    c.goTop();
}

bool isRtfText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && common::isBlankText(text.mid(i, 1)))
        ++i;
    return platform::rtf::isRtf(platform::rtf::encodeCp1252(text.mid(i, 5)));
}

// The first row's text merged and written to every row, as the one-text sections have it.
void mergeFirstRow(store::Session &session, const char *alias, const char *field, bool rtf)
{
    Cursor &c = session.area(QString::fromLatin1(alias));
    c.goTop();
    if (!c.atRow())
        return;
    const QString text = c.value(field).toString();
    const QString merged = merge(text, mergeValues(session, reportMergeCodes()), rtf && isRtfText(text));
    for (c.goTop(); !c.eof(); c.skip())
        c.replace(field, merged);
    c.goTop();
}

void mergeEveryRow(store::Session &session, const char *alias)
{
    Cursor &c = session.area(QString::fromLatin1(alias));
    const MergeValues values = mergeValues(session, reportMergeCodes());
    for (c.goTop(); !c.eof(); c.skip())
        c.replace("memovalue", merge(c.value("memovalue").toString(), values));
    c.goTop();
}

} // namespace

void titleprep(store::Session &session)
{
    Cursor &c = fresh(session, "titlesummary", {FieldDef::memo("titlepg"), FieldDef::general("gtitlepg")});
    const QString title = session.area(QStringLiteral("preferences")).value("titlepg").toString();
    c.append({{"titlepg", trimEnd(title)}});
    c.goTop();
    merge_title(session);
}

void titlerichtext(store::Session &session)
{
    // The document is the merged text itself, made in memory: no file in the
    // shared folder, where another user could read or change it meanwhile.
    Cursor &c = session.area(QStringLiteral("titlesummary"));
    c.goTop();
    if (!c.atRow())
        return;
    c.replace("gtitlepg", platform::rtf::encodeCp1252(c.value("titlepg").toString()));
}

void transmittalprep(store::Session &session)
{
    letterprep(session, "transsummary", "uspap");
    merge_transmittal(session);
}

void certprep(store::Session &session)
{
    letterprep(session, "certsummary", "cert");
    merge_cert(session);
}

void coverprep(store::Session &session)
{
    struct Text {
        const char *key, *field, *title, *label;
    };
    static const Text texts[] = {
        {"b_scope", "scope", "scopet", "Scope"},      {"b_cover1", "cover1", "cover1t", "Cover1"},
        {"b_cover2", "cover2", "cover2t", "Cover2"},  {"b_cover3", "cover3", "cover3t", "Cover3"},
        {"b_cover4", "cover4", "cover4t", "Cover4"},  {"b_cover5", "cover5", "cover5t", "Cover5"},
    };
    Cursor &c = fresh(session, "coversummary",
                      {FieldDef::character("field", 20), FieldDef::memo("memovalue"), FieldDef::character("title", 50),
                       FieldDef::character("fieldname", 50)});
    for (const Text &t : texts) {
        const QString text = customerText(session, t.field);
        if (!common::isBlankText(text))
            c.append({{"field", t.key}, {"memovalue", text}, {"title", customerText(session, t.title)},
                      {"fieldname", t.label}});
    }
    c.goTop();
    merge_cover(session);
}

void summaryprep(store::Session &session)
{
    struct Text {
        const char *key, *field, *title, *order;
    };
    static const Text texts[] = {
        {"c_biblio", "biblio", "bibliot", "biblio_ord"},
        {"b_resources", "resources", "resourcet", "resour_ord"},
        {"d_addendum1", "addendum1", "addendum1t", "add1_ord"},
        {"e_addendum2", "addendum2", "addendum2t", "add2_ord"},
        {"g_resources", "privacy", "privacyt", "priv_ord"},
        {"h_resources", "limit", "limitt", "limit_ord"},
        {"f_addendum3", "addendum3", "profilet", "profil_ord"},
    };
    Cursor &c = fresh(session, "tempsummary",
                      {FieldDef::character("field", 20), FieldDef::memo("memovalue"),
                       FieldDef::character("fieldname", 50), FieldDef::integer("order")},
                      {TagDef{"order", "order"}});
    Cursor &customer = session.area(QStringLiteral("customer"));
    for (const Text &t : texts) {
        const QString text = customerText(session, t.field);
        if (!common::isBlankText(text))
            c.append({{"field", t.key}, {"memovalue", text}, {"fieldname", customerText(session, t.title)},
                      {"order", customer.value(t.order).toInt()}});
    }
    c.goTop();
    if (c.count() > 0)
        merge_addendum(session);
}

void merge_title(store::Session &session)
{
    mergeFirstRow(session, "titlesummary", "titlepg", true);
}

void merge_transmittal(store::Session &session)
{
    mergeFirstRow(session, "transsummary", "memovalue", false);
}

void merge_cert(store::Session &session)
{
    mergeFirstRow(session, "certsummary", "memovalue", false);
}

void merge_cover(store::Session &session)
{
    mergeEveryRow(session, "coversummary");
}

void merge_addendum(store::Session &session)
{
    mergeEveryRow(session, "tempsummary");
}

QString titleLayout()
{
    return QStringLiteral(":/reports/title.tvl");
}

} // namespace reports
