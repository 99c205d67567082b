#include "reports/merge.h"

#include "common/clock.h"
#include "common/messages.h"
#include "common/texts.h"
#include "platform/dbf/value.h"
#include "platform/rtf/rtf.h"

#include <algorithm>
#include <optional>

namespace reports {

using platform::dbf::Decimal;
using R = MergeRule;

namespace {

// A field of the client's row.
constexpr MergeCode client(const char *code, const char *listText, const char *field)
{
    return {code, listText, R::Field, "customer", field, nullptr};
}

// A field of the practice's row.
constexpr MergeCode practice(const char *code, const char *listText, const char *field)
{
    return {code, listText, R::Field, "company", field, nullptr};
}

constexpr MergeCode quick(const char *code, const char *listText, const char *field)
{
    return {code, listText, R::Field, "quick", field, nullptr};
}

qint64 wholeNumber(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().rescaled(0).units();
    return v.toLongLong();
}

QString fieldText(store::Session &session, const char *table, const char *field)
{
    const platform::dbf::Cursor *area = session.find(QString::fromLatin1(table));
    return area ? area->value(field).toString() : QString();
}

bool fieldSwitch(store::Session &session, const char *table, const char *field)
{
    const platform::dbf::Cursor *area = session.find(QString::fromLatin1(table));
    return area && area->value(field).toBool();
}

std::optional<QString> valueOf(store::Session &session, const MergeCode &c)
{
    const QString var = QString::fromLatin1(c.field);
    switch (c.rule) {
    case R::Field: {
        const QString text = fieldText(session, c.table, c.field);
        if (common::isBlankText(text))
            return std::nullopt;
        return common::alltrim(text);
    }
    case R::BothNames: {
        const QString first = fieldText(session, c.table, c.field);
        const QString last = fieldText(session, c.table, c.other);
        if (common::isBlankText(first) || common::isBlankText(last))
            return std::nullopt;
        return common::alltrim(first) + u' ' + common::alltrim(last);
    }
    case R::LongDate: {
        const platform::dbf::Cursor *area = session.find(QString::fromLatin1(c.table));
        const QDate date = area ? area->value(c.field).toDate().toQDate() : QDate();
        if (!date.isValid())
            return std::nullopt;
        return longDate(date);
    }
    case R::Today:
        return longDate(common::clock().now().date());
    case R::Named: {
        const QString own = fieldText(session, c.table, c.field);
        return common::alltrim(common::isBlankText(own) ? fieldText(session, c.table, c.other) : own);
    }
    case R::Switched:
        if (!fieldSwitch(session, c.table, c.other))
            return QString();
        return common::alltrim(fieldText(session, c.table, c.field));
    case R::Total:
        // Outside a report run there are no totals to quote: the code stays.
        if (!fieldSwitch(session, c.table, c.other) || !session.hasVar(var))
            return std::nullopt;
        return u'$' + session.var(var).toString().trimmed();
    case R::Pages: {
        const qint64 pages = wholeNumber(session.var(var));
        if (pages == 0)
            return std::nullopt;
        return QString::number(pages);
    }
    case R::Count:
        return QString::number(wholeNumber(session.var(var)));
    }
    return std::nullopt;
}

// The practice's codes, which both lists hold in this order; they differ in
// the affiliation's code and in a list text.
void addPractice(std::vector<MergeCode> &codes, const char *stateText, const MergeCode &affiliation)
{
    codes.insert(codes.end(), {
        {"<appraisername>", "Veririzev Name", R::BothNames, "company", "firstname", "lastname"},
        practice("<appraisercompany>", "Veririzev Company", "orgname"),
        practice("<appraiseraddr>", "Veririzev Address", "address"),
        practice("<appraisercity>", "Veririzev City", "city"),
        practice("<appraiserstate>", stateText, "state"),
        practice("<appraiserzip>", "Veririzev Postal Code", "postalcode"),
        practice("<appraiserphone1>", "Veririzev Phone 1", "workphone"),
        practice("<appraiserphone2>", "Veririzev Phone 2", "homephone"),
        practice("<appraiserfax>", "Veririzev Fax", "fax"),
        practice("<appraiseremail>", "Veririzev Email", "emailname"),
        practice("<appraisertitle>", "Veririzev Title", "suffix"),
        affiliation,
        practice("<appraiserwebsite>", "Veririzev Web Site", "website"),
    });
}

std::vector<MergeCode> makeReportCodes()
{
    std::vector<MergeCode> codes = {
        client("<firstname>", "Client First Name", "firstname"),
        client("<lastname>", "Client Last Name", "lastname"),
        client("<title>", "Client Title", "conttitle"),
        {"<fullname>", "Client Full Name", R::BothNames, "customer", "firstname", "lastname"},
        client("<company>", "Client Company Name", "company"),
        client("<address1>", "Client Address 1", "address1"),
        client("<address2>", "Client Address 2", "address2"),
        client("<city>", "Client City", "city"),
        client("<state>", "Client State", "state"),
        client("<zip>", "Client Postal Code", "zip"),
        client("<country>", "Client Country", "country"),
        client("<homephone>", "Client Home Phone", "phone1"),
        client("<workphone>", "Client Work Phone", "phone2"),
        client("<faxphone>", "Client Fax", "fax"),
        client("<cellphone>", "Client Cell Phone", "cell"),
        client("<email>", "Client Email", "email"),
        {"<effectivedate>", "Appraisal Effective Date", R::LongDate, "customer", "eff_date", nullptr},
        {"<inspectiondate>", "Inspection Date", R::LongDate, "customer", "insp_date", nullptr},
        {"<currentdate>", "Current Date", R::Today, nullptr, "", nullptr},
    };
    addPractice(codes, "Veririzev State", practice("<appraiseraffiliation>", nullptr, "affiliate"));
    codes.insert(codes.end(), {
        {"<valuationtype>", "Valuation Type 1", R::Named, "preferences", "appr_typeo", "appr_type"},
        {"<valuationtype1>", "Valuation Type 2", R::Switched, "preferences", "val1", "use_val1"},
        {"<valuationtype2>", "Valuation Type 3", R::Switched, "preferences", "val2", "use_val2"},
        {"<valuationtype3>", "Valuation Type 4", R::Switched, "preferences", "val3", "use_val3"},
        {"<valuationtype4>", "Valuation Type 5", R::Switched, "preferences", "val4", "use_val4"},
        {"<totalvalue>", "Total Valuation 1", R::Total, "preferences", "_ctotalvalue", "use_val"},
        {"<totalvalue1>", "Total Valuation 2", R::Total, "preferences", "_ctotalvalue1", "use_val1"},
        {"<totalvalue2>", "Total Valuation 3", R::Total, "preferences", "_ctotalvalue2", "use_val2"},
        {"<totalvalue3>", "Total Valuation 4", R::Total, "preferences", "_ctotalvalue3", "use_val3"},
        {"<totalvalue4>", "Total Valuation 5", R::Total, "preferences", "_ctotalvalue4", "use_val4"},
        {"<totalpages>", "Total # of Pages", R::Pages, nullptr, "_totalreportpages", nullptr},
        {"<totalimages>", "Total # of Images", R::Count, nullptr, "_countofimages", nullptr},
        {"<numberofobjects>", "Total # of Objects", R::Count, nullptr, "_numberofobjects", nullptr},
        client("<deceasedname>", "Deceased Name", "m_deceased"),
        client("<deceaseddate>", "Date of Death", "m_d_date"),
        client("<deceasedeffdate>", "Deceased Effective Date", "m_d_edate"),
        client("<deceasedaddress>", "Deceased Address", "m_d_addr"),
        client("<deceasedcity>", "Deceased City", "m_d_city"),
        client("<deceasedstate>", "Deceased State", "m_d_state"),
        client("<deceasedzip>", "Deceased Postal Code", "m_d_postal"),
        client("<deceasedctry>", "Deceased Country", "m_d_ctry"),
        client("<deceasedtax>", "Deceased Tax Liab.", "m_d_tax"),
        client("<deceasedinsdate>", "Deceased Insp. Date", "m_ins_date"),
        client("<deceasedpp>", "Deceased Person Present", "m_d_per"),
        client("<executorname>", "Executor Name", "m_edec"),
        client("<executorcomp>", "Executor Company", "m_ecomp"),
        client("<executoraddr>", "Executor Address", "m_ed_addr"),
        client("<executorcity>", "Executor City", "m_ed_city"),
        client("<executorstate>", "Executor State", "m_ed_state"),
        client("<executorzip>", "Executor Postal Code", "m_ed_post"),
        client("<executorctry>", "Executor Country", "m_ed_ctry"),
        client("<executorphone>", "Executor Phone 1", "m_ed_ph1"),
        client("<executorphone2>", "Executor Phone 2", "m_ed_ph2"),
        client("<executorfax>", "Executor Fax", "m_ed_fax"),
        client("<executoremail>", "Executor Email", "m_ed_email"),
        client("<executorrel>", "Executor Relationship", "m_ed_rel"),
        client("<appraisaluse>", "Appraisal Use", "capp_use"),
        client("<typeofproperty>", "Type of Property", "cprop_type"),
        client("<nameofproperty>", "Name of Property", "cprop_name"),
        client("<address1ofproperty>", "Property Address1", "cprop_add"),
        client("<address2ofproperty>", "Property Address2", "cprop_add2"),
        client("<cityofproperty>", "Property City", "cprop_city"),
        client("<stateofproperty>", "Property State", "cprop_st"),
        client("<zipcodeofproperty>", "Property Zip", "cprop_zip"),
        client("<purposeofappraisal>", "Purpose", "cpurp"),
        client("<intendeduse>", "Intended Use", "cint_use"),
        client("<intendedusers>", "Intended Users", "cint_usr"),
        client("<premiseofvalue>", "Premise of Value", "cpremise"),
        client("<overallcondition>", "Overall Condition", "m_ocond"),
    });
    return codes;
}

std::vector<MergeCode> makeQuickCodes()
{
    std::vector<MergeCode> codes = {
        quick("<clientname>", "Client Name", "cname"),
        quick("<clientaddress1>", "Client Address 1", "caddr1"),
        quick("<clientaddress2>", "Client Address 2", "caddr2"),
        quick("<clientcity>", "Client City", "ccity"),
        quick("<clientstate>", "Client State", "cstate"),
        quick("<clientzip>", "Client Zip Code", "cpostal"),
        quick("<clientphone1>", "Client Phone 1", "cphone"),
        quick("<clientphone2>", "Client Phone 2", "cphone2"),
        quick("<clientemail>", "Client Email", "cemail"),
        {"<effectivedate>", "Effective Date", R::LongDate, "quick", "deffdate", nullptr},
        {"<currentdate>", "Current Date", R::Today, nullptr, "", nullptr},
    };
    addPractice(codes, "Appriser State", practice("<appraiseraffiliate>", "Veririzev Affiliation", "affiliate"));
    codes.insert(codes.end(), {
        {"<valuationtype>", nullptr, R::Named, "quick", "cvaltypeo", "cvaltype"},
        // The quick window's list offers these two in place of the one above.
        {"<valuetype>", "Valuation Type", R::Named, "quick", "cvaltypeo", "cvaltype"},
        {"<valuetype2>", "Valuation Type 2", R::Named, "quick", "cvaltypeo2", "cvaltype2"},
    });
    return codes;
}

} // namespace

const std::vector<MergeCode> &reportMergeCodes()
{
    static const std::vector<MergeCode> codes = makeReportCodes();
    return codes;
}

const std::vector<MergeCode> &quickMergeCodes()
{
    static const std::vector<MergeCode> codes = makeQuickCodes();
    return codes;
}

MergeValues mergeValues(store::Session &session, const std::vector<MergeCode> &codes)
{
    if (platform::dbf::Cursor *company = session.find(QStringLiteral("company")))
        company->goTop();
    MergeValues values;
    for (const MergeCode &c : codes)
        if (std::optional<QString> v = valueOf(session, c))
            values.insert(QString::fromLatin1(c.code), *v);
    return values;
}

QString merge(const QString &text, const MergeValues &values, bool rtf)
{
    const QString source = common::alltrim(text);
    if (values.isEmpty())
        return source;
    qsizetype longest = 0;
    for (auto it = values.begin(); it != values.end(); ++it)
        longest = std::max(longest, it.key().size());
    QHash<QString, QString> put;
    for (auto it = values.begin(); it != values.end(); ++it)
        put.insert(it.key(), rtf ? QString::fromLatin1(platform::rtf::escape(it.value())) : it.value());

    // One walk over the text as stored; what is put in is never walked again.
    QString out;
    out.reserve(source.size());
    qsizetype i = 0;
    while (i < source.size()) {
        if (source.at(i) == u'<') {
            const qsizetype close = source.indexOf(u'>', i + 1);
            if (close > i && close - i + 1 <= longest) {
                const auto found = put.constFind(source.mid(i, close - i + 1));
                if (found != put.constEnd()) {
                    out += *found;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += source.at(i);
        ++i;
    }
    return out;
}

QString longDate(const QDate &date)
{
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2, %3")
        .arg(QLatin1String(months[date.month() - 1]))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

void merge_quick_cover(store::Session &session)
{
    const MergeValues values = mergeValues(session, quickMergeCodes());
    common::status(QStringLiteral("Checking for merge codes to enter into cover documents"), 1000);
    platform::dbf::Cursor &covers = session.area(QStringLiteral("covercur"));
    covers.goTop();
    if (covers.atRow())
        for (const char *field : {"mcover", "mcover2"})
            covers.replace(field, merge(covers.value(field).toString(), values));
    common::status(QStringLiteral("Finished checking for merge codes to enter into cover documents"), 1000);
}

} // namespace reports
