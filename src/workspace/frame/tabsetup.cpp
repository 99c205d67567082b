#include "workspace/frame/tabsetup.h"

#include "binding/objectroutines.h"

#include "binding/variables.h"
#include "common/messages.h"
#include "platform/dbf/query.h"

namespace workspace::frame {

using platform::dbf::Cursor;
using platform::dbf::Query;

namespace {

void setSwitches(store::Session &session, std::initializer_list<const char *> names, int value)
{
    for (const char *n : names)
        setCount(session, QString::fromLatin1(n), value);
}

void buildKinds(store::Session &session, std::initializer_list<const char *> aliases)
{
    for (const char *alias : aliases)
        for (const DocumentKind &k : documentKinds())
            if (qstrcmp(k.alias, alias) == 0)
                buildDocumentCursor(session, k);
}

const char *const kOrdinal[] = {"first", "second", "third"};

} // namespace

void reporttabsetup(store::Session &session, const platform::report::DefaultPrinterSource &printer)
{
    platform::report::getdefaultprinter(session, printer);
    // A printer chosen on "Create Report" is the program's for the rest of its run.
    const QString chosen = session.var(QStringLiteral("_reportprinter")).toString();
    if (!chosen.isEmpty())
        session.setVar(QStringLiteral("cprinter"), chosen);
    static const std::pair<const char *, const char *> hints[] = {
        {"clabel2caption", "Helpful tips will appear here."},
        {"clabel2caption1", "Click this button to print an appraisal report of all objects without images.  This is "
                            "useful as a proof or draft report."},
        {"clabel2caption2", "Click this button to print an appraisal report with images."},
        {"clabel2caption4", "Click this button to print an appraisal report for a single category without images."},
        {"clabel2caption5", "Click this button to print an appraisal report for a single category with the images."},
        {"clabel2caption8", "Click this button to display a chart of values by category."},
        {"clabel2caption9", "Click this button to choose your printer for this report."},
        {"clabel2caption10",
         "Click this button to print an appraisal report for a single SubCategory without images."},
        {"clabel2caption11",
         "Click this button to print an appraisal report for a single Subcategory with the images."},
        {"clabel2caption12", "Click this button to print Avery 8167 labels for all or selected objects."},
        {"clabel2caption14", "Click this button to print Avery 5160 labels for all or selected objects."},
    };
    for (const auto &[name, hint] : hints)
        setText(session, QString::fromLatin1(name), QString::fromLatin1(hint));
}

void moreimagestabsetup(store::Session &session)
{
    Cursor &pictures = session.area("appraisalimages");
    setText(session, QStringLiteral("_ap"), pictures.atRow() ? pictures.text("image_loc").trimmed() : QString());
}

void imagemanagertabsetup(store::Session &session)
{
    session.area("object").goTop();
    stoimage(session);
}

void transmittaltabsetup(store::Session &session)
{
    buildKinds(session, {"certs"});
}

void certificationtabsetup(store::Session &session)
{
    buildKinds(session, {"certs2"});
}

void qualitytabsetup(store::Session &session)
{
    setSwitches(session, {"_category", "_value", "_images", "_blank"}, 1);
}

void addendumstabsetup(store::Session &session)
{
    setCount(session, QStringLiteral("_addbiblio"), 1);
    setSwitches(session, {"_addresources", "_addaddendum1", "_addaddendum2", "_addprivacy", "_addlimit", "_addprofile"},
                0);
    buildKinds(session, {"resource", "privacy", "limit", "addendum1", "addendum2", "profile"});
    setSwitches(session, {"_searchcert", "_searchset", "_searchcover", "_searchaddendum", "_searchcomparable"}, 0);
    Cursor &addendum = session.area("addendumimages");
    addendum.goTop();
    setText(session, QStringLiteral("_adp"), addendum.atRow() ? addendum.text("image_loc").trimmed() : QString());
}

void coverpagestabsetup(store::Session &session)
{
    setSwitches(session,
                {"_addtransmittal", "_addcover1", "_addcover2", "_addcover3", "_addscope1", "_addcover4", "_addcover5",
                 "_addcert"},
                0);
    buildKinds(session, {"certs", "resource", "privacy", "limit", "addendum1", "addendum2", "profile", "scope"});
}

void addendumimagestabsetup(store::Session &session)
{
    Cursor &addendum = session.area("addendumimages");
    setText(session, QStringLiteral("_adp"), addendum.atRow() ? addendum.text("image_loc").trimmed() : QString());
}

void fieldlabelstabsetup(store::Session &session)
{
    Cursor &sets = session.area("field_labels_parent");
    sets.setOrder("pk");
    sets.goTop();
    setText(session, QStringLiteral("_newname"), QString());
}

std::array<Signature, 3> appraisalsetuptabsetup(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    std::array<Signature, 3> result;
    QStringList missing;
    for (int i = 0; i < 3; ++i) {
        const QString var = QStringLiteral("_formsig%1").arg(i + 1);
        setText(session, var, QString());
        Signature &s = result[size_t(i)];
        s.path = prefs.text("sig" + std::to_string(i + 1)).trimmed();
        if (s.path.isEmpty())
            continue;
        s.present = fileExists(s.path);
        if (s.present)
            setText(session, var, s.path);
        else
            missing << QStringLiteral("the %1 additional appraiser's, %2").arg(QLatin1String(kOrdinal[i]), s.path);
    }
    if (!missing.isEmpty())
        common::status("Cannot find the signature picture of " + missing.join("; of ") +
                           ". The path is kept; use Remove Graphic to take it off.",
                       5000);
    return result;
}

} // namespace workspace::frame
