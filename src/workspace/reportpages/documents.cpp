#include "workspace/reportpages/documents.h"

#include "binding/variables.h"
#include "common/errors.h"
#include "common/messages.h"
#include "common/texts.h"

namespace workspace::reportpages {

using platform::dbf::Cursor;

namespace {

const QString kTransmittalLibraryTip = QStringLiteral("Double click on the library document to add to the appraisal");
const QString kTransmittalAppendTip =
    QStringLiteral("Click here to append the selected document to what is already in this document");
const QString kTransmittalCopyTip = QStringLiteral("Click here to copy the selected library document to this appraisal");
const QString kTransmittalClearTip = QStringLiteral("Click here to clear the document from this appraisal");
const QString kTransmittalSpellTip = QStringLiteral("Click here to spell check this document");
const QString kMergeTip = QStringLiteral("Select a merge code from the list to insert into the document");
const QString kAddendumTitleTip = QStringLiteral("Enter the title to print at the top of the report for this addendum");
const QString kAddendumSpellTip = QStringLiteral("Click here to spell check");
const QString kCopyBelowTip = QStringLiteral("Click here to copy the document selected below to this appraisal");

// A member of "Cover Docs": the Transmittal's tips unless it says otherwise.
DocumentMember coverDocsMember()
{
    DocumentMember m;
    m.tab = DocumentTab::CoverDocs;
    m.libraryTip = kTransmittalLibraryTip;
    m.appendTip = kTransmittalAppendTip;
    m.copyTip = kTransmittalCopyTip;
    m.clearTip = kTransmittalClearTip;
    m.spellTip = kTransmittalSpellTip;
    m.mergeTip = kMergeTip;
    return m;
}

DocumentMember addendumsMember()
{
    DocumentMember m;
    m.tab = DocumentTab::Addendums;
    m.titleAlias = QStringLiteral("customer");
    m.titleTip = kAddendumTitleTip;
    m.spellTip = kAddendumSpellTip;
    m.mergeTip = kMergeTip;
    m.copyTip = kCopyBelowTip;
    m.appendSetsTitle = false;
    return m;
}

// The texts every member words the same way.
void name(DocumentMember &m, const QString &spellWhat, const QString &clearWhat, const QString &appendEnds,
          const QString &titleLabel, const QString &noticeEnds, const QString &replaceNames)
{
    m.spellCaption = "Spell Check " + spellWhat;
    m.clearCaption = "Clear " + clearWhat;
    m.appendCaption = "Append to what is already in " + appendEnds;
    m.titleLabel = titleLabel;
    m.appendNotice = "Document added to the end of " + noticeEnds;
    m.replaceNames = replaceNames;
}

std::vector<DocumentMember> makeMembers()
{
    std::vector<DocumentMember> all;

    DocumentMember t = coverDocsMember();
    t.page = "pgTransmittal";
    t.caption = "Transmittal";
    t.textField = "uspap";
    t.titleAlias = "preferences";
    t.titleField = "uspap_titl";
    t.library = "certs";
    t.addMode = "_addtransmittal";
    t.spell = "spellcert";
    t.copyCaption = "Copy Selected Library Document To Transmittal for this Appraisal";
    name(t, "Transmittal", "Transmittal", "transmittal", "Transmittal Report Title", "the transmittal", "transmittal");
    t.textTip = "Enter the transmittal letter here";
    t.titleTip = "Enter the title that will print at the top of the transmittal letter report section";
    t.appendSetsTitle = true;
    all.push_back(t);

    DocumentMember c = coverDocsMember();
    c.page = "pgCertification";
    c.caption = "Certification";
    c.textField = "cert";
    c.titleAlias = "preferences";
    c.titleField = "cert_titl";
    c.library = "certs2";
    c.addMode = "_addcert";
    c.spell = "spellcert2";
    c.copyCaption = "Copy Selected Library Document To Certification for this Appraisal";
    name(c, "Certification", "Certification", "certification", "Certification Report Title", "the certification",
         "certification");
    c.appendSetsTitle = true;
    all.push_back(c);

    DocumentMember s = coverDocsMember();
    s.page = "pgScope";
    s.caption = "Scope of Work";
    s.textField = "scope";
    s.titleAlias = "customer";
    s.titleField = "scopet";
    s.library = "scope";
    s.addMode = "_addscope1";
    s.spell = "spellscope1";
    s.copyCaption = "Copy Selected Library Document To Scope of Work for this Appraisal";
    name(s, "Scope of Work", "Scope of Work", "scope of work", "Scope of Work report section title", "scope of work",
         "scope");
    s.libraryLabel = "Document Library";
    s.textTip = "Enter the scope document or select a document from the library at the right";
    all.push_back(s);

    for (int n = 1; n <= 5; ++n) {
        const QString cover = QStringLiteral("Cover %1").arg(n);
        DocumentMember m = coverDocsMember();
        m.page = QStringLiteral("pgCover%1").arg(n);
        m.caption = cover;
        m.textField = "cover" + std::to_string(n);
        m.titleAlias = "customer";
        m.titleField = m.textField + "t";
        m.library = "template";
        m.addMode = QStringLiteral("_addcover%1").arg(n);
        m.spell = QStringLiteral("spellcover%1").arg(n);
        m.copyCaption = "Copy Selected Library Document To " + cover + " for this Appraisal";
        name(m, cover, cover, cover.toLower(), QStringLiteral("Cover Document %1 Report Title").arg(n),
             QStringLiteral("cover document %1").arg(n), "cover document");
        m.libraryLabel = "Document Library";
        m.textTip = "Enter the cover document or select a document from the library at the right";
        m.titleTip = QStringLiteral("Enter the title to print on every page of the cover document %1 section").arg(n);
        if (n == 2 || n == 3)
            m.copyTip.clear();
        all.push_back(m);
    }

    DocumentMember r = addendumsMember();
    r.page = "pgResources";
    r.caption = "Resources";
    r.textField = "resources";
    r.titleField = "resourcet";
    r.library = "resource";
    r.addMode = "_addresources";
    r.spell = "spellresources";
    r.copyCaption = "Click here to copy the selected resource from the library to the appraisal";
    name(r, "Resources", "Resources", "resources", "Resources Report Title", "the resources", "resources");
    r.libraryLabel = "Resource Document Library";
    r.textTip = "Click here to enter the resources used for this appraisal";
    r.libraryTip = "Double click a document to add to this appraisal";
    r.appendTip = "Click here to append the selected document below to what is already in the resources";
    r.copyTip = "Click here to copy the selected document below to this appraisal";
    r.clearTip = "Click here to clear the resources field";
    r.replaceSetsTitle = false;
    r.clearEmptiesTitle = false;
    all.push_back(r);

    for (int n = 1; n <= 2; ++n) {
        const QString addendum = QStringLiteral("Addendum %1").arg(n);
        DocumentMember a = addendumsMember();
        a.page = QStringLiteral("pgAddendum%1").arg(n);
        a.caption = addendum;
        a.textField = "addendum" + std::to_string(n);
        a.titleField = a.textField + "t";
        a.library = QStringLiteral("addendum%1").arg(n);
        a.addMode = QStringLiteral("_addaddendum%1").arg(n);
        a.spell = QStringLiteral("spelladd%1").arg(n);
        a.copyCaption = "Click here to copy the selected addendum from the library to the appraisal";
        name(a, addendum, addendum, addendum.toLower(), addendum + " Report Title", "the addendum", "addendum");
        a.libraryLabel = addendum + " Document Library";
        a.clearTip = "Click here to clear the addendum";
        if (n == 1) {
            a.textTip = "Enter the addendum or select from the document library";
            a.libraryTip = "Double click on a document to add to this appraisal";
            a.appendTip = "Check this box to append the selected document below to what is already in the addendum";
            a.copyTip = "Click here to copy the selected addendum below to the appraisal";
            a.mergeTip.clear();
        } else {
            a.textTip = "Enter the addendum or select from the library";
            a.titleTip = "Enter the title to print at the top of this addendum report pages";
            a.libraryTip = "Double click to add a document from the library to this appraisal";
            a.appendTip = "Click here to append the selected document to what is already in the addendum field";
        }
        all.push_back(a);
    }

    DocumentMember p = addendumsMember();
    p.page = "pgPrivacy";
    p.caption = "Privacy";
    p.textField = "privacy";
    p.titleField = "privacyt";
    p.library = "privacy";
    p.addMode = "_addprivacy";
    p.spell = "spelladd4";
    p.copyCaption = "Click here to copy the selected privacy below to the appraisal";
    name(p, "Privacy Statement", "Privacy Statement", "the privacy statement", "Privacy Report Title",
         "the privacy document", "privacy");
    p.libraryLabel = "Privacy Document Library";
    p.textTip = "Enter the privacy statement or select from the document library";
    p.libraryTip = "Double click a document to copy to this appraisal";
    p.appendTip = "Click here to append the document selected below to what is already in the privacy statement";
    p.clearTip = "Click here to clear the privacy statement";
    p.clearEmptiesTitle = false;
    all.push_back(p);

    DocumentMember l = addendumsMember();
    l.page = "pgLimit";
    l.caption = "Limiting Cond";
    l.textField = "limit";
    l.titleField = "limitt";
    l.library = "limit";
    l.addMode = "_addlimit";
    l.spell = "spelladd5";
    l.copyCaption = "Click here to copy the selected conditions below to the appraisal";
    name(l, "Limiting Conditions", "Limiting Conditions", "limiting conditions", "Limiting Conditions Report Title",
         "the limiting conditions", "limiting conditions");
    l.libraryLabel = "Limiting Conditions Document Library";
    l.textTip = "Enter the limiting conditions or select a document from the library";
    l.libraryTip = "Double click a document to add it to this appraisal";
    l.appendTip = "Click here to append the document selected below to what is already in the limiting conditions";
    l.clearTip = "Click here to clear the limiting conditions";
    l.clearEmptiesTitle = false;
    all.push_back(l);

    DocumentMember f = addendumsMember();
    f.page = "pgProfile";
    f.caption = "Professional Profile";
    f.textField = "addendum3";
    f.titleField = "profilet";
    f.library = "profile";
    f.addMode = "_addprofile";
    f.spell = "spelladd3";
    f.copyCaption = "Click here to copy the selected profile below to the appraisal";
    name(f, "Profile", "Profile", "the profile", "Professional Profile Report Title", "the profile", "profile");
    f.libraryLabel = "Profile Document Library";
    f.textTip = "Enter your professional profile or select one from the document library";
    f.libraryTip = "Double click a document to copy to this appraisal";
    f.appendTip = "Click here to append the document selected below to what is already in the profile";
    f.copyTip = "Click here to copy the document selcted below to this appraisal";
    f.clearTip = "Click here to clear the profile";
    f.clearEmptiesTitle = false;
    all.push_back(f);

    return all;
}

} // namespace

const std::vector<DocumentMember> &documentMembers()
{
    static const std::vector<DocumentMember> members = makeMembers();
    return members;
}

const DocumentMember &documentMember(const QString &page)
{
    for (const DocumentMember &m : documentMembers())
        if (m.page == page)
            return m;
    throw common::Error("There is no document page " + page.toStdString());
}

bool appendMode(const store::Session &session, const DocumentMember &member)
{
    return frame::count(session, member.addMode) == 1;
}

void setAppendMode(store::Session &session, const DocumentMember &member, bool on)
{
    frame::setCount(session, member.addMode, on ? 1 : 0);
}

CopyResult copyFromLibrary(store::Session &session, const DocumentMember &member)
{
    Cursor &library = session.area(member.library);
    const bool append = appendMode(session, member);
    // Whatever happens, the next copy replaces again unless the box is ticked anew.
    setAppendMode(session, member, false);
    if (!library.atRow())
        return CopyResult::Nothing;
    const QString content = common::alltrim(library.text("content"));
    const QString description = library.text("descriptio").trimmed();
    Cursor &customer = session.area(QStringLiteral("customer"));
    Cursor &titles = session.area(member.titleAlias);
    const QString text = customer.text(member.textField);

    if (append) {
        customer.replace(member.textField, text + content);
        if (member.appendSetsTitle)
            titles.replace(member.titleField, description);
        common::status(member.appendNotice, 2000);
        return CopyResult::Appended;
    }
    if (!common::isBlankText(text) &&
        common::ask(QStringLiteral("Replace warning"),
                    "This will replace what is currently in the " + member.replaceNames +
                        " field. Do you want to continue?") != common::Answer::Yes)
        return CopyResult::Declined;
    customer.replace(member.textField, content);
    if (member.replaceSetsTitle)
        titles.replace(member.titleField, description);
    return CopyResult::Replaced;
}

void clearDocument(store::Session &session, const DocumentMember &member)
{
    session.area(QStringLiteral("customer")).replace(member.textField, QString());
    if (member.clearEmptiesTitle)
        session.area(member.titleAlias).replace(member.titleField, QString());
}

} // namespace workspace::reportpages
