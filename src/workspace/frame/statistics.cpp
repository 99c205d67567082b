#include "workspace/frame/statistics.h"

#include "binding/captions.h"
#include "binding/variables.h"
#include "store/reportformats.h"

namespace workspace::frame {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Table;

namespace {

// Visits the live rows of a work area; with `filtered`, only those its filter shows.
template <typename F>
void eachRow(Cursor &c, bool filtered, F &&visit)
{
    Table &t = c.table();
    const uint32_t rows = t.recordCount();
    for (uint32_t r = 1; r <= rows; ++r) {
        if (filtered ? !c.visible(r) : t.isDeleted(r))
            continue;
        visit(t, r);
    }
}

Decimal exact(const Decimal &d)
{
    return d.rescaled(4);
}

} // namespace

const std::array<WeightUnit, 5> &weightUnits()
{
    static const std::array<WeightUnit, 5> units = {{
        {"LBS", "totalweight", "totalweightobjects"},
        {"TROY OZ", "oztotalweight", "oztotalweightobjects"},
        {"OZ", "oztotalweight2", "oztotalweightobjects2"},
        {"GRAMS", "gmtotalweight2", "gmtotalweightobjects2"},
        {"DWT", "dwttotalweight2", "dwttotalweightobjects2"},
    }};
    return units;
}

void statistics(store::Session &session)
{
    // Time and expense of this appraisal: its short name in full, so an
    // appraisal whose name begins another's does not collect that one's entries.
    const QString appraisal = session.area("customer").text("customerid").trimmed();
    Decimal hours = exact(Decimal()), charged = exact(Decimal()), spent = exact(Decimal());
    eachRow(session.area("time"), false, [&](Table &t, uint32_t r) {
        if (t.value(r, "app_id").toString().trimmed() != appraisal)
            return;
        const Decimal h = exact(t.value(r, "hours").toDecimal());
        hours = hours + h;
        charged = exact(charged + h * exact(t.value(r, "rate").toDecimal()));
    });
    eachRow(session.area("expense"), false, [&](Table &t, uint32_t r) {
        if (t.value(r, "app_id").toString().trimmed() == appraisal)
            spent = spent + exact(t.value(r, "amtspent").toDecimal());
    });
    setAmount(session, QStringLiteral("custtime"), hours);
    setAmount(session, QStringLiteral("custext"), charged);
    setAmount(session, QStringLiteral("custamtspent"), spent);

    Cursor &object = session.area("object");
    std::array<Decimal, 5> values;
    values.fill(exact(Decimal()));
    std::array<Decimal, 5> weights;
    weights.fill(exact(Decimal()));
    std::array<qint64, 5> weighed{};
    qint64 objects = 0, pictures = 0;
    eachRow(object, true, [&](Table &t, uint32_t r) {
        ++objects;
        for (int n = 0; n < kValuations; ++n)
            values[size_t(n)] = values[size_t(n)] + exact(t.value(r, valuationAmount(n)).toDecimal());
        const QString unit = t.value(r, "wmeas").toString().trimmed().toUpper();
        const Decimal weight = exact(t.value(r, "weight").toDecimal());
        for (size_t u = 0; u < weightUnits().size(); ++u) {
            if (unit != QLatin1String(weightUnits()[u].unit))
                continue;
            weights[u] = weights[u] + weight;
            if (weight > Decimal())
                ++weighed[u];
        }
        for (int slot = 1; slot <= 6; ++slot)
            if (!t.value(r, "image" + std::to_string(slot)).toString().trimmed().isEmpty())
                ++pictures;
    });
    setAmount(session, QStringLiteral("totalvalue"), values[0]);
    for (int n = 1; n < kValuations; ++n)
        setAmount(session, QStringLiteral("totalvalue%1").arg(n), values[size_t(n)]);
    setCount(session, QStringLiteral("_numberofobjects"), objects);
    for (size_t u = 0; u < weightUnits().size(); ++u) {
        setAmount(session, QString::fromLatin1(weightUnits()[u].sum), weights[u]);
        setCount(session, QString::fromLatin1(weightUnits()[u].count), weighed[u]);
    }

    // Every picture path counts, whether or not its file is there.
    eachRow(session.area("comparable"), false, [&](Table &t, uint32_t r) {
        if (!t.value(r, "image").toString().trimmed().isEmpty())
            ++pictures;
    });
    for (const char *alias : {"appraisalimages", "addendumimages"})
        eachRow(session.area(alias), false, [&](Table &t, uint32_t r) {
            if (!t.value(r, "image_loc").toString().trimmed().isEmpty())
                ++pictures;
        });
    setCount(session, QStringLiteral("_countofimages"), pictures);

    for (const char *alias : {"object", "comparable", "appraisalimages", "addendumimages"})
        session.area(alias).goTop();
}

std::optional<ReportFields> reportfieldssetup(const QString &reportFormat)
{
    const std::optional<store::ReportFormat> format = store::reportFormat(reportFormat);
    if (!format)
        return std::nullopt;
    ReportFields r;
    r.enabled = format->prints;
    // The note says that fields are disabled: shown only when some are.
    r.noteShown = !format->printsEverything();
    return r;
}

std::optional<ReportFields> reportfieldssetup(store::Session &session)
{
    return reportfieldssetup(session.area("preferences").text("report_f"));
}

QString descriptiveEditorName(int index)
{
    return QStringLiteral("Xedtautotext%1").arg(index + 1);
}

void fieldnamecursor(store::Session &session)
{
    auto t = Table::createTemporary({FieldDef::character("name", 30), FieldDef::character("orgname", 30)});
    std::vector<LabelledField> fields = descriptiveFields();
    for (int i = 0; i < 4; ++i)
        fields.push_back(flexFields()[size_t(i)]);
    for (const LabelledField &f : fields)
        t->append({{"name", caption(session, f)}, {"orgname", f.object}});
    t->append({{"name", "None"}, {"orgname", "none"}});
    session.adopt(t, QStringLiteral("objectfieldnames")).goTop();
}

void appraiser_sig(store::Session &session)
{
    setText(session, QStringLiteral("_sig"), QString());
    Cursor &company = session.area("company");
    company.goTop();
    const QString sig = company.text("sig").trimmed();
    if (!sig.isEmpty() && fileExists(sig))
        setText(session, QStringLiteral("_sig"), sig);
}

} // namespace workspace::frame
