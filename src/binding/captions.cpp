#include "binding/captions.h"

namespace workspace::frame {

const std::vector<LabelledField> &descriptiveFields()
{
    static const std::vector<LabelledField> fields = {
        {"type", "type", "Type"},
        {"material", "material", "Material"},
        {"date", "date", "Date"},
        {"origin", "origin", "Origin"},
        {"maker", "maker", "Maker"},
        {"inscript", "inscript", "Inscription"},
        {"title", "title", "Title"},
        {"subject", "subject", "Subject"},
        {"desc", "descriptio", "Description"},
        {"features", "features", "Features"},
        {"provenance", "provenance", "Provenance"},
        {"condition", "condition", "Condition"},
        {"measure", "measure", "Measurements"},
    };
    return fields;
}

const std::vector<LabelledField> &flexFields()
{
    static const std::vector<LabelledField> fields = {
        {"flex1", "flex1", "Flex Field 1"}, {"flex2", "flex2", "Flex Field 2"}, {"flex3", "flex3", "Flex Field 3"},
        {"flex4", "flex4", "Flex Field 4"}, {"flex5", "flex5", "Flex Field 5"}, {"flex6", "flex6", "Flex Field 6"},
        {"flex7", "flex7", "Flex Field 7"}, {"flex8", "flex8", "Flex Field 8"},
    };
    return fields;
}

const LabelledField &categoryField()
{
    static const LabelledField f{"cat", "category", "Category"};
    return f;
}

const LabelledField &subcategoryField()
{
    static const LabelledField f{"scat", "subcat", "Subcategory"};
    return f;
}

QString caption(const store::Session &session, const LabelledField &field)
{
    const QString own = session.area("labels").text(field.label).trimmed();
    return own.isEmpty() ? QString::fromLatin1(field.standard) : own;
}

QString fieldCaption(const store::Session &session, const LabelledField &field)
{
    return caption(session, field) + ':';
}

std::string valuationField(const char *stem, int n)
{
    return n == 0 ? std::string(stem) : std::string(stem) + std::to_string(n);
}

std::string valuationAmount(int n)
{
    return n == 0 ? std::string("value") : "val" + std::to_string(n);
}

bool isOtherValuation(const QString &type)
{
    return type.trimmed().compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0;
}

QString valuationCaption(const store::Session &session, int n)
{
    platform::dbf::Cursor &prefs = session.area("preferences");
    if (n == 0) {
        const QString type = prefs.text("appr_type");
        return (isOtherValuation(type) ? prefs.text("appr_typeo").trimmed() : type.trimmed()) + ':';
    }
    return prefs.text(valuationField("val", n)).trimmed() + ':';
}

} // namespace workspace::frame
