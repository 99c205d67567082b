#include "store/opening.h"

#include "common/errors.h"
#include "common/messages.h"
#include "common/tools.h"
#include "platform/os/files.h"
#include "store/firstrun.h"
#include "store/reindex.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

Cursor &openIn(Session &session, const QString &folder, const QString &name, OpenMode mode, const std::string &order)
{
    const schema::TableDef &def = schema::require(name);
    Cursor &c = session.open(tablePath(folder, name), mode, def.tags, def.name);
    if (!order.empty())
        c.setOrder(order);
    c.goTop();
    return c;
}

// A table the workspace needs that an older folder may lack comes from the template.
void ensureFromTemplate(const Session &session, const QString &folder, const QString &name)
{
    if (QFileInfo::exists(tablePath(folder, name)))
        return;
    copyTableFiles(joinPath(session.datafolder(), "default"), folder, name);
}

QString upperTrim(const QString &s)
{
    return s.trimmed().toUpper();
}

void setNoadd(Session &session)
{
    Cursor &db = session.area("database");
    db.setOrder("database");
    session.noadd = db.seek(upperTrim(session.global), true) ? db.value("noadd").toBool() : false;
}

void storeLastdbSample(Session &session)
{
    session.closeAll();
    Cursor &company = openShared(session, "company", OpenMode::Shared);
    if (company.atRow())
        company.replace("lastdb", "sample");
    session.closeAll();
}

bool isSample(const QString &name)
{
    return upperTrim(name) == "SAMPLE";
}

const char *kCheckData = "If you still cannot open Tavrell use Check Data to verify all appraisal data is valid: "
                         "start the program as appraiser --check-data";

[[noreturn]] void sharedFilesRecovery(Session &session)
{
    session.closeAll();
    common::warning("Problem found, click OK to continue",
                    "Found a problem with the shared files in Tavrell. Please contact Tavrell Support for assistance");
    throw common::ShutdownRequested("shared files cannot be opened");
}

[[noreturn]] void appraisalRecovery(Session &session, const Places &places)
{
    session.closeAll();
    if (isSample(session.global)) {
        common::warning("Problem found, click OK to continue",
                        "Found a problem with the Sample appraisal and cannot open it.  Will restore the sample "
                        "appraisal and open it");
        session.global = "sample";
        recover_sample_appraisal(session, places);
        storeLastdbSample(session);
        common::warning("Sample appraisal has been restored",
                        "Sample appraisal has been restored and opened. Click OK to continue and Tavrell will "
                        "shutdown.  Restart Tavrell to continue");
        common::warning("Sample appraisal has been restored", kCheckData);
        throw common::ShutdownRequested("the sample appraisal was restored");
    }
    const QString name = session.global;
    common::warning("Problem opening appraisal. Click ok to continue.",
                    "Found a problem with the " + name + " appraisal and cannot open it.  Tavrell will now open the "
                    "sample appraisal.\n\nClick OK and Tavrell will   shutdown.  Restart Tavrell and then use "
                    "Utilities - Backup / Restore and select  Restore Quick Backup - Other Appraisal to restore the "
                    + name + " appraisal from a backup.");
    common::warning("Sample appraisal has been restored", kCheckData);
    session.global = "sample";
    storeLastdbSample(session);
    throw common::ShutdownRequested("the appraisal cannot be opened");
}

void missingAppraisalMessage(const QString &name, int timeoutMs)
{
    common::info("Cannot find " + name + " appraisal",
                 "Oops, cannot find the last appraisal you opened\nLoading sample appraisal.", timeoutMs);
}

const char *objectOrder(Cursor &prefs)
{
    if (prefs.value("use_sort").toBool())
        return "sort_key";
    if (prefs.value("use_number").toBool())
        return "id_own";
    return "id";
}

void finishOpening(Session &session)
{
    buildvaluetypes(session);
    buildmergecodes(session);
    session.setTitle(mainTitle(session));
}

} // namespace

QString mainTitle(const Session &session)
{
    return "Tavrell Ostrand Edition-The current active appraisal is " + session.global;
}

QString appraisalFolder(const Session &session)
{
    return platform::os::resolveCaseInsensitive(joinPath(session.datafolder(), session.global.trimmed()));
}

bool isAppraisalFolder(const QString &folder)
{
    return QFileInfo::exists(tablePath(folder, "object"));
}

Cursor &openShared(Session &session, const QString &name, OpenMode mode, const std::string &order)
{
    return openIn(session, joinPath(session.datafolder(), "sharedfiles"), name, mode, order);
}

Cursor &openAppraisal(Session &session, const QString &name, OpenMode mode, const std::string &order)
{
    return openIn(session, appraisalFolder(session), name, mode, order);
}

void use(Session &session, const Places &places)
{
    const OpenMode mode = OpenMode::Exclusive;
    try {
        session.closeAll();
        if (!isAppraisalFolder(appraisalFolder(session))) {
            missingAppraisalMessage(session.global, 0);
            session.global = "sample";
        }
        openShared(session, "company", mode);
        openShared(session, "database", mode, "database");
        setNoadd(session);
        const std::pair<const char *, const char *> shared[] = {
            {"appraiserinfo", "id"}, {"expense", "expenseid"}, {"expcat", "categoryid"}, {"exptype", "expenstype"},
            {"time", "app_id"}, {"stdtext", ""}, {"login", ""}, {"glossarylib", "typeterm"},
            {"glossarylibtype", "type"}, {"makerlib", "term"}, {"category", "category"}, {"scategory", "category"},
            {"template", "type"}, {"prospect", "customerid"}, {"biblio", "author"}, {"field_labels_parent", ""},
            {"field_labels_child", "fk"},
            // Shared as well: a damaged one is a problem of the shared files, not of the appraisal.
            {"quick", "id"}, {"c_props", ""}};
        const QString sharedFolder = joinPath(session.datafolder(), "sharedfiles");
        for (const auto &[name, order] : shared) {
            if (QString(name) == "c_props")
                ensureFromTemplate(session, sharedFolder, name);
            openShared(session, name, mode, order);
        }
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (const std::exception &) {
        sharedFilesRecovery(session);
    }

    try {
        const QString folder = appraisalFolder(session);
        Cursor &prefs = openAppraisal(session, "preferences", mode);
        openAppraisal(session, "labels", mode);
        Cursor &customer = openAppraisal(session, "customer", mode);
        {
            const int i = customer.table().structure().indexOf("m_d_addr");
            if (i >= 0) {
                const FieldDef &f = customer.table().structure().field(i);
                if (f.type != platform::dbf::Type::Character || f.width != 60)
                    customer.table().alterColumn("m_d_addr", FieldDef::character("m_d_addr", 60));
                customer.goTop();
            }
        }
        openAppraisal(session, "contacts", mode);
        openAppraisal(session, "glossary", mode, "typtrm");
        openAppraisal(session, "maker", mode, "term");
        openAppraisal(session, "attach", mode, "id");
        openAppraisal(session, "attachobj", mode, "serialno");
        ensureFromTemplate(session, folder, "comparable");
        openAppraisal(session, "comparable", mode, "serialno");
        openAppraisal(session, "object", mode, objectOrder(prefs));

        // Set details: a zero-length index file is replaced from the template so the
        // appraisal's files stay whole; the tags themselves are built from the rows.
        const QString cdx = platform::os::resolveCaseInsensitive(joinPath(folder, "objectset.cdx"));
        const QString templateCdx = platform::os::resolveCaseInsensitive(
            joinPath(joinPath(session.datafolder(), "default"), "objectset.cdx"));
        if (QFileInfo::exists(cdx) && QFileInfo(cdx).size() == 0 && QFileInfo::exists(templateCdx))
            platform::os::copyFileReplacing(templateCdx, cdx);
        Cursor &sets = openAppraisal(session, "objectset", mode);
        sets.table().pack();
        sets.setOrder(prefs.value("use_number").toBool() ? "own_idsn" : "id");
        sets.goTop();
        openAppraisal(session, "appraisalimages", mode, "id");
        openAppraisal(session, "addendumimages", mode, prefs.value("use_number").toBool() ? "obj_link_o" : "obj_link");
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (const std::exception &) {
        appraisalRecovery(session, places);
    }

    finishOpening(session);
    // The reminder belongs to the backup tools, reached by the name they register.
    if (session.area("company").value("backuprem").toBool() && !session.gotimer && common::hasTool("backuptimer"))
        common::runTool("backuptimer");
}

void usemulti(Session &session, const Places &places)
{
    const OpenMode mode = OpenMode::Shared;
    if (!isAppraisalFolder(appraisalFolder(session))) {
        const QString missing = session.global;
        session.global = "sample";
        session.closeAll();
        Cursor &info = openShared(session, "appraiserinfo", mode, "id");
        if (info.seek(int64_t(session.var("_appraiserid").toLongLong())))
            info.replace("lastdb", "sample");
        missingAppraisalMessage(missing, 5000);
    }
    session.closeAll();
    openShared(session, "company", mode);
    openShared(session, "database", mode, "database");
    setNoadd(session);
    const std::pair<const char *, const char *> shared[] = {
        {"appraiserinfo", "id"}, {"expense", ""}, {"expcat", ""}, {"exptype", ""}, {"time", ""}, {"stdtext", ""},
        {"login", ""}, {"glossarylib", "typeterm"}, {"glossarylibtype", "type"}, {"category", "category"},
        {"scategory", "category"}, {"template", "type"}, {"prospect", "customerid"}, {"field_labels_parent", ""},
        {"field_labels_child", "fk"}, {"makerlib", "term"}};
    for (const auto &[name, order] : shared)
        openShared(session, name, mode, order);
    const QString sharedFolder = joinPath(session.datafolder(), "sharedfiles");
    if (QFileInfo::exists(tablePath(sharedFolder, "c_props")))
        openShared(session, "c_props", mode);

    const QString folder = appraisalFolder(session);
    Cursor &prefs = openAppraisal(session, "preferences", mode);
    openAppraisal(session, "labels", mode);
    openAppraisal(session, "customer", mode);
    openAppraisal(session, "contacts", mode);
    openAppraisal(session, "glossary", mode, "typtrm");
    openAppraisal(session, "attach", mode, "id");
    openAppraisal(session, "attachobj", mode, "serialno");
    if (QFileInfo::exists(tablePath(folder, "comparable")))
        openAppraisal(session, "comparable", mode, "serialno");
    openAppraisal(session, "object", mode, objectOrder(prefs));
    openAppraisal(session, "objectset", mode, prefs.value("use_number").toBool() ? "own_idsn" : "id");
    openAppraisal(session, "appraisalimages", mode, "id");
    openAppraisal(session, "addendumimages", mode, "id");
    openAppraisal(session, "maker", mode, "term");
    openShared(session, "biblio", mode, "author");
    openShared(session, "quick", mode, "id");
    (void)places;
    finishOpening(session);
}

void reopen(Session &session, const Places &places, bool integrityCheck)
{
    session.closeAll();
    {
        Cursor &company = openShared(session, "company", OpenMode::Shared);
        session.multi = company.value("multi").toBool();
    }
    session.closeAll();
    if (session.multi) {
        usemulti(session, places);
        return;
    }
    if (integrityCheck) {
        common::status("Checking appraisal integrity......", 300);
        // The check reads every table before `use` does: a table it cannot
        // read goes to the recovery `use` would have given it.
        try {
            reindexcurrentappraisal(session);
        } catch (const common::TableError &e) {
            if (e.file().empty())
                throw;
            const QString shared = QFileInfo(joinPath(session.datafolder(), "sharedfiles")).absoluteFilePath();
            const QString folder = QFileInfo(QString::fromStdString(e.file())).absolutePath();
            if (folder.compare(shared, Qt::CaseInsensitive) == 0)
                sharedFilesRecovery(session);
            appraisalRecovery(session, places);
        }
        common::status("Finished checking appraisal integrity......", 300);
    }
    use(session, places);
}

void buildvaluetypes(Session &session)
{
    auto t = Table::createTemporary({FieldDef::character("vtype", 50)});
    for (const char *v : {"Fair Market Value", "Market Value", "Marketable Cash Value", "Replacement Value",
                          "Replacement Value-Comparable", "Replacement Value-Cost New", "Forced Liquidation Value",
                          "Orderly Liquidation Value", "Other"})
        t->append({{"vtype", v}});
    session.adopt(t, "valuetypes").goTop();
}

void buildmergecodes(Session &session)
{
    static const std::pair<const char *, const char *> codes[] = {
        {"<firstname>", "Client First Name"}, {"<lastname>", "Client Last Name"}, {"<title>", "Client Title"},
        {"<fullname>", "Client Full Name"}, {"<company>", "Client Company Name"}, {"<address1>", "Client Address 1"},
        {"<address2>", "Client Address 2"}, {"<city>", "Client City"}, {"<state>", "Client State"},
        {"<zip>", "Client Postal Code"}, {"<country>", "Client Country"}, {"<homephone>", "Client Home Phone"},
        {"<workphone>", "Client Work Phone"}, {"<cellphone>", "Client Cell Phone"}, {"<faxphone>", "Client Fax"},
        {"<email>", "Client Email"}, {"<effectivedate>", "Appraisal Effective Date"},
        {"<inspectiondate>", "Inspection Date"}, {"<currentdate>", "Current Date"},
        {"<numberofobjects>", "Total # of Objects"}, {"<totalpages>", "Total # of Pages"},
        {"<totalimages>", "Total # of Images"}, {"<appraisertitle>", "Veririzev Title"},
        {"<appraisername>", "Veririzev Name"}, {"<appraisercompany>", "Veririzev Company"},
        {"<appraiseraddr>", "Veririzev Address"}, {"<appraisercity>", "Veririzev City"},
        {"<appraiserstate>", "Veririzev State"}, {"<appraiserzip>", "Veririzev Postal Code"},
        {"<appraiserphone1>", "Veririzev Phone 1"}, {"<appraiserphone2>", "Veririzev Phone 2"},
        {"<appraiserfax>", "Veririzev Fax"}, {"<appraiseremail>", "Veririzev Email"},
        {"<appraiserwebsite>", "Veririzev Web Site"}, {"<valuationtype>", "Valuation Type 1"},
        {"<valuationtype1>", "Valuation Type 2"}, {"<valuationtype2>", "Valuation Type 3"},
        {"<valuationtype3>", "Valuation Type 4"}, {"<valuationtype4>", "Valuation Type 5"},
        {"<totalvalue>", "Total Valuation 1"}, {"<totalvalue1>", "Total Valuation 2"},
        {"<totalvalue2>", "Total Valuation 3"}, {"<totalvalue3>", "Total Valuation 4"},
        {"<totalvalue4>", "Total Valuation 5"}, {"<appraisaluse>", "Appraisal Use"},
        {"<typeofproperty>", "Type of Property"}, {"<nameofproperty>", "Name of Property"},
        {"<address1ofproperty>", "Property Address1"}, {"<address2ofproperty>", "Property Address2"},
        {"<cityofproperty>", "Property City"}, {"<stateofproperty>", "Property State"},
        {"<zipcodeofproperty>", "Property Zip"}, {"<purposeofappraisal>", "Purpose"},
        {"<intendeduse>", "Intended Use"}, {"<intendedusers>", "Intended Users"},
        {"<premiseofvalue>", "Premise of Value"}, {"<overallcondition>", "Overall Condition"},
        {"<deceasedname>", "Deceased Name"}, {"<deceaseddate>", "Date of Death"},
        {"<deceasedeffdate>", "Deceased Effective Date"}, {"<deceasedaddress>", "Deceased Address"},
        {"<deceasedcity>", "Deceased City"}, {"<deceasedstate>", "Deceased State"},
        {"<deceasedzip>", "Deceased Postal Code"}, {"<deceasedctry>", "Deceased Country"},
        {"<deceasedtax>", "Deceased Tax Liab."}, {"<deceasedinsdate>", "Deceased Insp. Date"},
        {"<deceasedpp>", "Deceased Person Present"}, {"<executorname>", "Executor Name"},
        {"<executorcomp>", "Executor Company"}, {"<executoraddr>", "Executor Address"},
        {"<executorcity>", "Executor City"}, {"<executorstate>", "Executor State"},
        {"<executorzip>", "Executor Postal Code"}, {"<executorctry>", "Executor Country"},
        {"<executorphone>", "Executor Phone 1"}, {"<executorphone2>", "Executor Phone 2"},
        {"<executorfax>", "Executor Fax"}, {"<executoremail>", "Executor Email"},
        {"<executorrel>", "Executor Relationship"}};
    auto t = Table::createTemporary({FieldDef::character("code", 30), FieldDef::character("desc", 35)});
    for (const auto &[code, desc] : codes)
        t->append({{"code", code}, {"desc", desc}});
    session.adopt(t, "mergecodes").goTop();
}

} // namespace store
