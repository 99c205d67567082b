#include "workspace/frame/window.h"

#include "binding/objectroutines.h"
#include "binding/variables.h"
#include "workspace/frame/reportfont.h"
#include "workspace/frame/statistics.h"
#include "workspace/frame/tabsetup.h"

namespace workspace::frame {

using platform::dbf::Decimal;

namespace {

const char *const kTotals[] = {"totalvalue",           "totalvalue1",          "totalvalue2",
                               "totalvalue3",          "totalvalue4",          "custext",
                               "totalweight",          "totalweightobjects",   "oztotalweight",
                               "oztotalweightobjects", "oztotalweight2",       "oztotalweightobjects2",
                               "gmtotalweight2",       "gmtotalweightobjects2", "dwttotalweight2",
                               "dwttotalweightobjects2"};

} // namespace

QString windowCaption(const store::Session &session, bool filterSet)
{
    return "Welcome " + session.var(QStringLiteral("_appraisername")).toString() + " you are working in the  " +
           session.global + (filterSet ? " Appraisal-FILTER SET" : " Appraisal");
}

std::vector<Tab> workspaceTabs(const store::Session &session)
{
    const bool items = session.area("preferences").value("p_itm_obj").toBool();
    return {
        {"pgClient", "Client Info"},
        {"pgAppraisal", "Appraisal Setup"},
        {"pgCategories", "Categories"},
        {"Object", items ? "Items" : "Objects"},
        {"pgImgMgr", "Image Manager"},
        {"pgImages", "More Images"},
        {"pgCover", "Cover Docs"},
        {"Page1", "Attachments"},
        {"pgAddendum", "Addendums"},
        {"pgQuality", "Quality/Stats"},
        {"pgReportset", "Report Settings"},
        {"pgPrintReport", "Create Report"},
    };
}

std::vector<Tab> appraisalSetupTabs()
{
    return {
        {"pgAppraisalInfo", "Appraisal Information"},
        {"pgFieldLabels", "Change Field Labels"},
        {"pgOtherAppraisers", "Add Other Appraisers"},
        {"pgOtherContacts", "Add Other Contacts"},
    };
}

void createWindowVariables(store::Session &session)
{
    for (const char *n : {"_sumqty", "_sumprice", "_settitle", "_compcount", "_notdeletedobj"})
        session.releaseVar(QString::fromLatin1(n));
    setCount(session, QStringLiteral("_sumqty"), 0);
    setAmount(session, QStringLiteral("_sumprice"), Decimal::currency(0));
    setText(session, QStringLiteral("_settitle"), QString());
    setCount(session, QStringLiteral("_compcount"), 0);
    setCount(session, QStringLiteral("_notdeletedobj"), visibleObjects(session));
    countnotdeletedobj(session);
    setText(session, QStringLiteral("_sig"), session.area("company").text("sig").trimmed());
    for (const char *n : kTotals) {
        const QString name = QString::fromLatin1(n);
        if (name.endsWith(QLatin1String("objects")) || name.endsWith(QLatin1String("objects2")))
            setCount(session, name, 0);
        else
            setAmount(session, name, Decimal::currency(0));
    }
    setAmount(session, QStringLiteral("custtime"), Decimal::currency(0));
    setAmount(session, QStringLiteral("custamtspent"), Decimal::currency(0));
}

void runCreationRoutines(store::Session &session, const CreationOptions &options)
{
    reporttabsetup(session, options.printer);
    moreimagestabsetup(session);
    imagemanagertabsetup(session);
    transmittaltabsetup(session);
    certificationtabsetup(session);
    qualitytabsetup(session);
    addendumstabsetup(session);
    coverpagestabsetup(session);
    objectpagesetup(session);
    moreimagestabsetup(session);
    statistics(session);
    fieldnamecursor(session);
    setfontformat(session);
}

int windowTop(store::Session &session)
{
    const qint64 top = session.area("company").value("rtblicense").toInt();
    return top > 1 ? int(top) : 1;
}

const std::vector<const char *> &releasedOnClose()
{
    static const std::vector<const char *> names = [] {
        std::vector<const char *> v = {"_sumqty", "_sumprice", "_settitle"};
        for (const char *n : kTotals)
            v.push_back(n);
        for (const char *n : {"custtime", "custamtspent", "_compcount", "_notdeletedobj", "_notdeletedobjects"})
            v.push_back(n);
        return v;
    }();
    return names;
}

void closeWindow(store::Session &session, int top)
{
    for (const char *n : releasedOnClose())
        session.releaseVar(QString::fromLatin1(n));
    platform::dbf::Cursor *company = session.find(QStringLiteral("company"));
    if (company && company->atRow())
        company->replace("rtblicense", platform::dbf::Value(int64_t(top)));
}

QString objectsTabSelected(store::Session &session)
{
    limitCategoriesToShown(session);
    return objectcompcount(session);
}

} // namespace workspace::frame
