// The zip layer: what it writes reads back whole, and an archive that could
// write outside its folder, is damaged or is packed with a compression it
// cannot unpack, is refused before or while it is unpacked, with nothing
// written outside the target folder.

#include "platform/zip/zip.h"

#include "platform/os/files.h"
#include "zipbytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

using namespace platform::zip;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList tree(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

struct Raw {
    QString name;
    QByteArray bytes;
    bool link = false;
};

// An archive made with libzip directly, names as given, nothing checked.
void rawZip(const QString &path, const std::vector<Raw> &entries)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const Raw &e : entries) {
        zip_source_t *s = zip_source_buffer(za, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        const zip_int64_t i = zip_file_add(za, e.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << e.name.toStdString();
        zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
        if (e.link)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

class Zip : public ::testing::Test {
protected:
    QString at(const QString &relative) const { return dir.path() + '/' + relative; }
    QTemporaryDir dir;
};

TEST_F(Zip, AFolderAndAddedFilesReadBackWholeUnderTheirNames)
{
    write(at("staging/backup.dbf"), "manifest");
    write(at("staging/sub/inner.fpt"), QByteArray(5000, 'x'));
    write(at("pictures/a/x.jpg"), "picture a");
    std::vector<Entry> entries = folderEntries(at("staging"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "backup.dbf") << "the folder's own files at the top";
    EXPECT_EQ(entries[1].name, "sub/inner.fpt");
    entries.push_back({at("pictures/a/x.jpg"), "transfer_pictures/x.jpg", "C:\\pics\\a\\x.jpg"});
    write(at("out/set.zip.part"), "an old part file");
    platform::zip::write(at("out/set.zip"), entries, {"EMPTY/"});
    EXPECT_FALSE(QFile::exists(at("out/set.zip.part")));

    const std::vector<Unpacked> back = unpack(at("out/set.zip"), at("into"));
    EXPECT_EQ(tree(at("into")), QStringList({"EMPTY", "backup.dbf", "sub", "sub/inner.fpt", "transfer_pictures",
                                             "transfer_pictures/x.jpg"}));
    EXPECT_EQ(read(at("into/sub/inner.fpt")), QByteArray(5000, 'x'));
    bool commented = false;
    for (const Unpacked &u : back)
        if (u.name == "transfer_pictures/x.jpg")
            commented = u.comment == "C:\\pics\\a\\x.jpg";
    EXPECT_TRUE(commented) << "the entry's comment travels";

    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(at("out/set.zip")).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(za, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(za, "transfer_pictures/x.jpg", 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_STORE) << "pictures are stored";
    ASSERT_EQ(zip_stat(za, "sub/inner.fpt", 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << "tables are deflated";
    zip_discard(za);
}

TEST_F(Zip, AWriteThatFailsLeavesNoZipAndNoPart)
{
    write(at("a.dbf"), "a");
    const struct {
        const char *what;
        std::vector<Entry> entries;
        QString target;
    } cases[] = {
        {"a folder that is gone", {{at("a.dbf"), "a.dbf", {}}}, at("gone/set.zip")},
        {"a source that is gone", {{at("missing.dbf"), "missing.dbf", {}}}, at("set.zip")},
    };
    for (const auto &c : cases) {
        try {
            platform::zip::write(c.target, c.entries);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const ZipError &e) {
            EXPECT_FALSE(std::string(e.what()).empty()) << c.what;
        }
        EXPECT_FALSE(QFile::exists(c.target)) << c.what;
        EXPECT_FALSE(QFile::exists(c.target + ".part")) << c.what;
    }
    platform::os::setRenameHook([](const QString &, const QString &) { return false; });
    EXPECT_THROW(platform::zip::write(at("set.zip"), {{at("a.dbf"), "a.dbf", {}}}), ZipError);
    platform::os::setRenameHook(nullptr);
    EXPECT_FALSE(QFile::exists(at("set.zip")));
    EXPECT_FALSE(QFile::exists(at("set.zip.part"))) << "the part goes when it cannot be named";
}

TEST_F(Zip, HostileArchivesAreRefusedWithNothingWrittenOutside)
{
    const struct {
        const char *what;
        std::vector<Raw> entries;
    } cases[] = {
        {"a parent folder", {{"ok.dbf", "fine"}, {"../x", "escape"}}},
        {"an absolute path", {{"/etc/x", "escape"}}},
        {"a drive letter", {{"C:\\x", "escape"}}},
        {"parents after a folder", {{"a/../../x", "escape"}}},
        {"parents by backslash", {{"a\\..\\..\\x", "escape"}}},
        {"a link", {{"pictures", "/etc", true}}},
        {"two names that differ only in case", {{"A.dbf", "one"}, {"a.dbf", "two"}}},
        {"a file where a folder is needed", {{"x", "file"}, {"x/y.dbf", "inside"}}},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString zip = at(QString("hostile%1.zip").arg(++n));
        rawZip(zip, c.entries);
        const QString into = at(QString("staging%1/set").arg(n));
        EXPECT_THROW(unpack(zip, into), RefusedEntry) << c.what;
        EXPECT_TRUE(tree(at(QString("staging%1").arg(n))).isEmpty()) << c.what << ": checked before writing";
    }
    EXPECT_FALSE(QFile::exists(at("x")));
    for (int i = 1; i <= n; ++i)
        EXPECT_FALSE(QFile::exists(at(QString("staging%1/x").arg(i))));
}

TEST_F(Zip, ADamagedArchiveIsAZipError)
{
    const QByteArray data(4096, 'd');
    rawZip(at("good.zip"), {{"object.dbf", data}});
    const QByteArray whole = read(at("good.zip"));

    write(at("truncated.zip"), whole.left(whole.size() / 2));
    QByteArray badCrc = whole;
    const int at0 = badCrc.indexOf(data.left(64));
    ASSERT_GT(at0, 0);
    badCrc[at0 + 100] = 'X';
    write(at("badcrc.zip"), badCrc);
    write(at("notazip.zip"), "this is not a zip file at all");

    for (const char *name : {"truncated.zip", "badcrc.zip", "notazip.zip"}) {
        try {
            unpack(at(name), at(QString("into-") + name));
            ADD_FAILURE() << name << ": unpacked";
        } catch (const RefusedEntry &) {
            ADD_FAILURE() << name << ": refused as hostile, not as damaged";
        } catch (const ZipError &e) {
            EXPECT_FALSE(std::string(e.what()).empty()) << name;
        }
    }
}

TEST_F(Zip, ACompressionThatCannotBeUnpackedIsNamedBeforeAnythingIsWritten)
{
    struct Case {
        quint16 method;
        const char *name;
    } cases[] = {{9, "Deflate64"}, {14, "LZMA"}, {98, "PPMd"}};
    for (const Case &c : cases) {
        if (zip_compression_method_supported(c.method, 0))
            continue; // this libzip unpacks it
        const QString zip = at(QString("7z-%1.zip").arg(c.method));
        rawZip(zip, {{"backup.dbf", "manifest"}, {"transfer_pictures/a.jpg", "picture"}});
        ziptest::markCompression(zip, c.method);
        const QString into = at(QString("into-%1").arg(c.method));
        try {
            unpack(zip, into);
            ADD_FAILURE() << c.name << ": unpacked";
        } catch (const UnreadableCompression &e) {
            EXPECT_EQ(e.method(), c.name);
        } catch (const ZipError &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
        EXPECT_FALSE(QFileInfo::exists(into)) << c.name << ": nothing written";
    }
}

} // namespace
