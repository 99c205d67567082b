#include "exchange/viewerfolder.h"

#include "common/errors.h"
#include "common/messages.h"
#include "exchange/files.h"
#include "exchange/placing.h"
#include "exchange/reopening.h"
#include "exchange/transferset.h"
#include "images/media.h"
#include "objtools/arearows.h"
#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/opening.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace exchange {

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

const char *kWarningTitle = "Warning.....";

struct Described {
    const char *field;
    const char *label;
    const char *caption;
};

// The columns of the description text, in its order.
const Described kDescribed[] = {
    {"type", "type", "Type:"},
    {"material", "material", "Material:"},
    {"date", "date", "Date:"},
    {"origin", "origin", "Origin:"},
    {"maker", "maker", "Maker:"},
    {"inscript", "inscript", "Inscription:"},
    {"title", "title", "Title:"},
    {"subject", "subject", "Subject:"},
    {"descriptio", "desc", "Description:"},
    {"features", "features", "Features:"},
    {"provenance", "provenance", "Provenance:"},
    {"measure", "measure", "Measurements:"},
    {"flex1", "flex1", "Flex Field 1:"},
    {"flex2", "flex2", "Flex Field 2:"},
    {"flex3", "flex3", "Flex Field 3:"},
    {"flex4", "flex4", "Flex Field 4:"},
};

QString text(Table &t, uint32_t recno, const char *field)
{
    const int f = t.structure().indexOf(field);
    return f < 0 ? QString() : t.value(recno, f).toString().trimmed();
}

QString currentText(Cursor *c, const char *field)
{
    if (!c || !c->atRow() || c->table().structure().indexOf(field) < 0)
        return {};
    return c->value(field).toString().trimmed();
}

// Makes `folder` when missing, else removes the files directly in it.
void emptyFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(folder).toStdString());
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!QFile::remove(f.filePath()))
            throw common::Error("Cannot remove " + QDir::toNativeSeparators(f.filePath()).toStdString());
}

enum class Kind { Picture, Media };

bool ofKind(const QString &path, Kind kind)
{
    return kind == Kind::Picture ? isPictureKind(path) : images::isMediaFile(path);
}

// The file a stored path names on this machine when it is a regular file of
// `kind`; empty otherwise.
QString linkedFile(const QString &stored, Kind kind)
{
    if (stored.isEmpty() || !ofKind(stored, kind))
        return {};
    const QString path = platform::os::resolveCaseInsensitive(QDir::fromNativeSeparators(stored));
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() ? info.filePath() : QString();
}

// The name a copied table's column gets for a linked file: the name of its
// copy, or when it was not copied the stored file name, so the viewer
// simply shows no picture; a link to a file of another kind keeps nothing.
struct Linked {
    QString name;
    bool copied = false;
};

Linked place(PictureFolder &folder, const QString &stored, Kind kind)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString file = linkedFile(trimmed, kind);
    if (file.isEmpty())
        return {ofKind(trimmed, kind) ? fileNameOf(trimmed) : QString(), false};
    return {QFileInfo(folder.place(QFileInfo(file).fileName(), file, false)).fileName(), true};
}

std::vector<FieldDef> plainFields(const Table &t)
{
    std::vector<FieldDef> fields = t.structure().fields();
    // Copies keep their numbers as they are.
    for (FieldDef &f : fields)
        f.autoincrement = false;
    return fields;
}

// Copies the rows of `from` in `order` into a new table `path` with every
// column, `adjust` changing each row's values before it is appended.
using RowValues = std::vector<std::pair<std::string, Value>>;
std::shared_ptr<Table> copyRows(Table &from, const std::vector<uint32_t> &rows, const QString &path,
                                const std::vector<FieldDef> &fields, const std::vector<platform::dbf::TagDef> &tags,
                                const std::function<void(uint32_t, RowValues &)> &adjust)
{
    auto to = Table::create(path, fields, tags, OpenMode::Exclusive);
    const std::vector<FieldDef> &source = from.structure().fields();
    for (uint32_t r : rows) {
        RowValues values;
        values.reserve(fields.size());
        for (int f = 0; f < int(source.size()); ++f)
            values.emplace_back(source[size_t(f)].name, from.value(r, f));
        adjust(r, values);
        to->append(values);
    }
    return to;
}

void set(RowValues &values, const std::string &name, const Value &v)
{
    for (auto &[n, value] : values)
        if (QString::fromStdString(n).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
            value = v;
            return;
        }
    values.emplace_back(name, v);
}

QString get(const RowValues &values, const std::string &name)
{
    for (const auto &[n, value] : values)
        if (QString::fromStdString(n).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
            return value.toString();
    return {};
}

// Empties `fields` on every row of the copied table `path`, and lets `more`
// change each row further.
void clearInCopy(const QString &path, const QStringList &fields,
                 const std::function<void(Table &, uint32_t)> &more = {})
{
    if (!QFileInfo::exists(path))
        return;
    auto t = Table::open(path, OpenMode::Exclusive);
    std::vector<int> present;
    for (const QString &f : fields)
        if (int i = t->structure().indexOf(f); i >= 0)
            present.push_back(i);
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        std::vector<std::pair<int, Value>> blank;
        for (int i : present)
            blank.emplace_back(i, Value(QString()));
        if (!blank.empty())
            t->setValues(r, blank);
        if (more)
            more(*t, r);
    }
    // An emptied memo leaves its old text in the memo file until the table is
    // rewritten; the client gets the rewritten copy only.
    t->pack();
    t->close();
}

// Copies `name` of `from` (found without regard to case) into `to` when it is there.
void copyIfThere(const QString &from, const QString &name, const QString &to)
{
    const QString path = platform::os::resolveCaseInsensitive(QDir(from).filePath(name));
    if (QFileInfo(path).isFile())
        copyInto(path, to, name);
}

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        const QString folder = QFileInfo(QDir(to).filePath(relative)).path();
        if (!QDir().mkpath(folder))
            throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(folder).toStdString());
        copyInto(file, folder);
        // The start script and the program stay runnable.
        QFile::setPermissions(QDir(folder).filePath(QFileInfo(file).fileName()), QFile::permissions(file));
    }
}

ProgramStarter &starter()
{
    static ProgramStarter s = [](const QString &program, const QString &folder) {
        return QProcess::startDetached(program, {}, folder);
    };
    return s;
}

} // namespace

QString viewerFolder(const QString &datafolder)
{
    return QDir(datafolder).filePath("viewer");
}

QString viewerInfo(Table &objects, uint32_t recno, Cursor *labels)
{
    QString info;
    if (const int f = objects.structure().indexOf("use_set"); f >= 0 && objects.value(recno, f).toBool())
        info = "This is a set of items. Click the Set Details button to view the details";
    bool first = true;
    for (const Described &d : kDescribed) {
        const QString value = text(objects, recno, d.field);
        const bool isType = first;
        first = false;
        if (value.isEmpty())
            continue;
        const QString label = currentText(labels, d.label);
        const QString caption = label.isEmpty() ? QString(d.caption) : label + ':';
        // The type follows the set sentence directly; every later entry starts a paragraph.
        info += (isType ? QString() : QString("\n\r")) + caption + '\n' + value;
    }
    return info;
}

QString createviewertable(store::Session &session, const store::Places &places, const ViewerProgress &progress)
{
    const QString folder = viewerFolder(session.datafolder());
    const QString pictures = QDir(folder).filePath("appraisalimages");
    common::status("Removing previous viewer files...", 2000);
    emptyFolder(folder);
    emptyFolder(pictures);
    common::status("Creating viewer files for client CD/DVD......", 2000);

    Cursor &objects = session.area("object");
    Cursor &prefs = session.area("preferences");
    Cursor &customer = session.area("customer");
    Cursor &company = session.area("company");
    Cursor *labels = session.find("labels");
    const bool ownNumbers = prefs.atRow() && prefs.value("use_number").toBool();

    PictureFolder copies(folder);
    const Linked signature = place(copies, currentText(&company, "sig"), Kind::Picture);

    // The transmittal letter travels as the disclaimer, and stays so in the appraisal.
    if (prefs.atRow() && customer.atRow())
        prefs.replace("disclaimer", customer.value("uspap"));

    // The objects the list shows, in the numbers the appraisal uses.
    Table &o = objects.table();
    const std::vector<uint32_t> rows = objtools::visibleRows(objects, ownNumbers ? "id_own" : "id");
    std::vector<FieldDef> fields = plainFields(o);
    for (const char *memo : {"info", "p1", "p2", "p3", "video1"})
        if (o.structure().indexOf(memo) < 0)
            fields.push_back(FieldDef::memo(memo));
    int done = 0;
    const int total = int(rows.size());
    if (total > 0)
        common::status("Copying object images to viewer files........", 0);
    auto viewer = copyRows(o, rows, QDir(folder).filePath("viewer.dbf"), fields, {{"id", "id"}, {"serialno", "serialno"}},
                           [&](uint32_t r, RowValues &values) {
                               set(values, "info", viewerInfo(o, r, labels));
                               const QString number =
                                   ownNumbers ? text(o, r, "id_own") : QString::number(o.value(r, "id").toInt());
                               auto link = [&](const char *column, Kind kind) {
                                   const QString stored = get(values, column).trimmed();
                                   const Linked l = place(copies, stored, kind);
                                   if (!stored.isEmpty() && !l.copied)
                                       common::info(kWarningTitle, "One of the image or video files linked to "
                                                                   " Object ID: "
                                                                       + number
                                                                       + " cannot be found.  You may want to fix "
                                                                         "this and create the Viewer CD/DVD again.");
                                   set(values, column, l.name);
                                   return l.name;
                               };
                               set(values, "video1", link("video", Kind::Media));
                               set(values, "p1", link("image1", Kind::Picture));
                               set(values, "p2", link("image2", Kind::Picture));
                               set(values, "p3", link("image3", Kind::Picture));
                               for (const char *unused : {"image4", "image5", "image6"})
                                   set(values, unused, QString());
                               if (progress)
                                   progress(++done, total);
                           });
    viewer->close();

    // The appraisal-level pictures, their files in a folder of their own.
    Cursor &appraisalImages = session.area("appraisalimages");
    Table &ai = appraisalImages.table();
    PictureFolder aiCopies(pictures);
    // Stored in the order of the numbers the appraisal uses; the viewer reads it as stored.
    auto aiCopy = copyRows(ai, objtools::visibleRows(appraisalImages, ownNumbers ? "obj_link_o" : "obj_link"), QDir(folder).filePath("appraisalimagescd.dbf"),
                           plainFields(ai), {}, [&](uint32_t, RowValues &values) {
                               const QString stored = get(values, "image_loc").trimmed();
                               if (stored.isEmpty())
                                   return;
                               const Linked l = place(aiCopies, stored, Kind::Picture);
                               if (!l.copied)
                                   common::info(kWarningTitle,
                                                "The file below that is linked in Appraisal Level images cannot be "
                                                "found \n"
                                                    + stored
                                                    + "\n You may want to check and fix this and create the Viewer "
                                                      "CD/DVD again.");
                               // A path of the appraiser's machine never reaches the client.
                               set(values, "image_loc", l.copied ? "appraisalimages\\" + l.name : QString());
                           });
    aiCopy->close();

    // The glossary as one text on the client's row, rebuilt in the appraisal too.
    common::status("Copying glossary to the viewer files....", 2000);
    Cursor &glossary = session.area("glossary");
    QString terms;
    for (uint32_t r : objtools::visibleRows(glossary, glossary.order()))
        terms += text(glossary.table(), r, "term") + "-" + text(glossary.table(), r, "define") + "\n\n";
    Table &ct = customer.table();
    for (uint32_t r : objtools::liveRows(ct))
        ct.setValue(r, "glossary", Value(QString()));
    if (const std::vector<uint32_t> live = objtools::liveRows(ct); !live.empty())
        ct.setValue(live.front(), "glossary", Value(terms));

    common::status("Copying programs needed for viewer...", 2000);
    const QString shared = QDir(session.datafolder()).filePath("sharedfiles");
    const QString appraisal = store::appraisalFolder(session);
    reopening(session, places, [&] {
        for (const char *name : {"company.dbf", "company.cdx", "company.fpt"})
            copyIfThere(shared, name, folder);
        for (const char *name : {"customer.dbf", "customer.cdx", "customer.fpt", "objectset.dbf", "objectset.cdx",
                                 "preferences.dbf", "preferences.fpt", "labels.dbf"})
            copyIfThere(appraisal, name, folder);
        // The appraiser's private notes stay home.
        clearInCopy(QDir(folder).filePath("customer.dbf"),
                    {"note", "m_ed_note", "m_pa_note", "m_da_note", "m_sh_note"});
        clearInCopy(QDir(folder).filePath("company.dbf"), {"banner", "m_img_loc"}, [&](Table &t, uint32_t r) {
            t.setValue(r, "sig", Value(signature.name));
        });
        clearInCopy(QDir(folder).filePath("preferences.dbf"), {"img_loc", "sig1", "sig2", "sig3"});
        // The programs come from the installation, never from the data folder's copy of them.
        const QString programs = QDir(places.installation).filePath("viewerprogs");
        if (QFileInfo(programs).isDir())
            copyTree(programs, folder);
        return 0;
    });
    return folder;
}

void copyViewerFolder(const QString &viewer, const QString &target)
{
    if (!QDir().mkpath(target))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(target).toStdString());
    copyTree(viewer, target);
}

QString cdStagingFolder()
{
#ifdef Q_OS_WIN
    const QString burn = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath("Microsoft/Windows/Burn/Burn");
    return QFileInfo(burn).isDir() ? QDir::toNativeSeparators(burn) : QString();
#else
    return {};
#endif
}

QString rememberedCdFolder()
{
    const QString kept = QSettings("Tavrell Software Inc", "appraiser").value("viewer/cdfolder").toString();
    return kept.isEmpty() ? cdStagingFolder() : kept;
}

void rememberCdFolder(const QString &folder)
{
    QSettings("Tavrell Software Inc", "appraiser").setValue("viewer/cdfolder", folder);
}

QString previewProgram(const store::Places &places)
{
#ifdef Q_OS_WIN
    return QDir(places.installation).filePath("pelmara.exe");
#else
    return QDir(places.installation).filePath("pelmara");
#endif
}

ProgramStarter setProgramStarter(ProgramStarter s)
{
    ProgramStarter previous = std::move(starter());
    starter() = std::move(s);
    return previous;
}

bool startPreview(const store::Places &places, const QString &viewer)
{
    const QString program = previewProgram(places);
    if (!QFileInfo(program).isExecutable())
        return false;
    return starter()(program, viewer);
}

} // namespace exchange
