#include "quick/quickbook.h"

#include "common/messages.h"
#include "common/texts.h"
#include "quick/pictures.h"
#include "reports/merge.h"
#include "shell/menus.h"
#include "workspace/reportpages/coverdocs.h"

#include <algorithm>

namespace quick {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

const QString kAlias = QString::fromLatin1(kQuick);

} // namespace

bool isOther(const QString &type)
{
    return type.trimmed().compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0;
}

QString valuationName(const QString &type, const QString &freeText)
{
    return isOther(type) ? freeText.trimmed() : type.trimmed();
}

const QStringList &coverCodes()
{
    static const QStringList codes = {
        "<clientname>",       "<clientaddress1>",  "<clientaddress2>",   "<clientcity>",      "<clientstate>",
        "<clientzip>",        "<clientphone1>",    "<clientphone2>",     "<clientemail>",     "<valuetype>",
        "<valuetype2>",       "<currentdate>",     "<appraisertitle>",   "<appraisername>",   "<appraisercompany>",
        "<appraiseraddr>",    "<appraisercity>",   "<appraiserstate>",   "<appraiserzip>",    "<appraiserphone1>",
        "<appraiserphone2>",  "<appraiserfax>",    "<appraiseremail>",   "<appraiserwebsite>", "<appraiseraffiliate>",
        "<effectivedate>"};
    return codes;
}

void createmergecursor(store::Session &session)
{
    auto t = Table::createTemporary({FieldDef::character("code", 30), FieldDef::character("desc", 35)});
    // The descriptions are the merge's own, so the list and the merge agree.
    for (const QString &code : coverCodes()) {
        QString desc;
        for (const reports::MergeCode &c : reports::quickMergeCodes())
            if (code == QLatin1String(c.code) && c.listText)
                desc = QString::fromUtf8(c.listText);
        t->append({{"code", code}, {"desc", desc}});
    }
    session.adopt(t, QStringLiteral("qmergecodes")).goTop();
}

QuickBook::QuickBook(store::Rows &rows) : rows_(rows)
{
    Cursor &q = rows_.area(kAlias);
    if (q.order() != "id")
        q.setOrder("id");
    qstoimage(rows_.session());
    createmergecursor(rows_.session());
}

void QuickBook::unload()
{
    store::Session &session = rows_.session();
    for (const char *v : {"_qp1", "_qp2", "_qp3"})
        session.releaseVar(QString::fromLatin1(v));
    for (const char *alias : {"covercur", "qmergecodes"})
        if (session.isOpen(QString::fromLatin1(alias)))
            session.close(QString::fromLatin1(alias));
}

bool QuickBook::atRow() const
{
    return rows_.atRow(kAlias);
}

void QuickBook::first()
{
    rows_.goTop(kAlias);
}

void QuickBook::last()
{
    rows_.goBottom(kAlias);
}

void QuickBook::next()
{
    Cursor &q = rows_.area(kAlias);
    if (q.atRow()) {
        const uint32_t at = q.recno();
        q.skip(1);
        if (!q.eof()) {
            rows_.moved(kAlias);
            return;
        }
        q.go(at);
    } else {
        q.goBottom();
    }
    rows_.moved(kAlias);
    common::status(QStringLiteral("You are on the last quick appraisal..."), 2000);
}

void QuickBook::previous()
{
    Cursor &q = rows_.area(kAlias);
    if (q.atRow()) {
        q.skip(-1);
        rows_.moved(kAlias);
        if (!q.bof())
            return;
    } else {
        q.goTop();
        rows_.moved(kAlias);
    }
    common::status(QStringLiteral("You are on the first quick appraisal"), 2000);
}

void QuickBook::createNew()
{
    store::Session &session = rows_.session();
    Cursor &company = session.area(QStringLiteral("company"));
    company.goTop();
    const QString disclaimer = company.text("sigd").trimmed();
    Cursor &q = rows_.area(kAlias);
    q.go(q.appendBlank());
    q.replace({{"mesigdiscl", disclaimer},
               {"cvaltype", QStringLiteral("Fair Market Value")},
               {"title", QStringLiteral("Valuation Report")},
               {"label", QStringLiteral("Flex Field")}});
    state_ = State::Editing;
    rows_.moved(kAlias);
}

void QuickBook::save()
{
    state_ = State::Browsing;
    common::status(QStringLiteral("Quick Appraisal Saved........."), 1000);
}

void QuickBook::remove()
{
    Cursor &q = rows_.area(kAlias);
    if (!q.atRow())
        return;
    q.deleteRow();
    q.skip(1);
    rows_.moved(kAlias);
    common::status(QStringLiteral("Quick Appraisal Deleted"), 2000);
}

void QuickBook::afterDelete()
{
    if (!rows_.atRow(kAlias))
        rows_.goTop(kAlias);
}

void QuickBook::pickFirstType(const QString &type)
{
    if (!atRow())
        return;
    rows_.write(kAlias, "cvaltype", type);
    rows_.write(kAlias, "cvaltypeo", isOther(type) ? QString() : type);
}

void QuickBook::pickSecondType(const QString &type)
{
    if (!atRow())
        return;
    rows_.write(kAlias, "cvaltype2", type);
    rows_.write(kAlias, "cvaltypeo2", QString());
}

bool QuickBook::secondHoldsAnything() const
{
    if (!atRow())
        return false;
    return !rows_.value(kAlias, "cvaltype2").toString().trimmed().isEmpty() ||
           !rows_.value(kAlias, "cvaltypeo2").toString().trimmed().isEmpty() ||
           rows_.value(kAlias, "ivalue2").toDecimal().units() != 0;
}

void QuickBook::setUseSecond(bool on)
{
    if (!atRow())
        return;
    rows_.write(kAlias, "luseval2", on);
    if (on)
        return;
    rows_.write(kAlias, "cvaltype2", QString());
    rows_.write(kAlias, "cvaltypeo2", QString());
    rows_.write(kAlias, "ivalue2", Decimal(0, 4));
}

bool QuickBook::loadDisclaimer()
{
    Cursor &company = rows_.area(QStringLiteral("company"));
    company.goTop();
    const QString disclaimer = company.text("sigd").trimmed();
    if (disclaimer.isEmpty()) {
        common::messages().show(
            {common::Kind::Plain, QStringLiteral("Default signature disclaimer empty"),
             QStringLiteral("The default electronic signature disclaimer field is empty.\n\n"
                            "You can enter a disclaimer directly here in the quick appraisal.  To setup\n"
                            "a default signature disclaimer open any appraisal and open the cover pages tab andthen "
                            "the e-signature and disclaimer tab."),
             0, common::Buttons::Ok});
        return false;
    }
    if (atRow())
        rows_.write(kAlias, "mesigdiscl", disclaimer);
    return true;
}

bool QuickBook::maySetSignature() const
{
    const bool multi = rows_.value(QStringLiteral("company"), "multi").toBool();
    return !multi || shell::userIsAdmin(rows_.session());
}

void QuickBook::chooseSignature(const QString &path)
{
    if (path.trimmed().isEmpty() || !maySetSignature())
        return;
    workspace::reportpages::signatureChosen(rows_.session(), path);
    rows_.changed(QStringLiteral("company"), "sig");
    rows_.varChanged(QStringLiteral("_sig"));
}

void QuickBook::removeSignature()
{
    if (!maySetSignature())
        return;
    workspace::reportpages::removeSignatureGraphic(rows_.session());
    rows_.changed(QStringLiteral("company"), "sig");
    rows_.varChanged(QStringLiteral("_sig"));
}

bool QuickBook::copyCover(int cover, uint32_t templateRow)
{
    if (!atRow() || templateRow == 0)
        return false;
    Table &library = rows_.area(QStringLiteral("template")).table();
    if (templateRow > library.recordCount() || library.isDeleted(templateRow))
        return false;
    const QString text = common::alltrim(library.value(templateRow, "content").toString());
    rows_.write(kAlias, cover == 2 ? "mcover2" : "mcover", text);
    return true;
}

std::vector<uint32_t> libraryDocuments(store::Session &session)
{
    Cursor &library = session.area(QStringLiteral("template"));
    const uint32_t was = library.atRow() ? library.recno() : 0;
    std::vector<uint32_t> rows;
    for (library.goTop(); library.atRow(); library.skip(1))
        rows.push_back(library.recno());
    if (was)
        library.go(was);
    else
        library.goTop();
    return rows;
}

} // namespace quick
