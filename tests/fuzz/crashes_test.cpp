// Every case that once made a reader fault, kept in crashes/<target>/ as
// the fuzzing run wrote it: each must now give a document or the reader's
// typed error. Under the sanitizer build a read outside a buffer stops the
// test where it happens.

#include "targets.h"

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

TEST(KeptCases, EachGivesADocumentOrATypedError)
{
    for (const fuzz::Target &target : fuzz::targets()) {
        const QString folder = QStringLiteral(TV_FUZZ_CRASHES "/") + QString::fromStdString(target.name);
        if (!QDir(folder).exists())
            continue;
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
            if (QFileInfo(file).suffix().toStdString() != target.caseEnding())
                continue;
            SCOPED_TRACE(target.name + "/" + file.toStdString());
            const std::vector<fuzz::Input> in = fuzz::loadInputs(target, {dir.filePath(file)}, fuzz::Taken::Cases);
            ASSERT_EQ(in.size(), 1u);
            try {
                target.run(in.front());
            } catch (const std::exception &e) {
                ADD_FAILURE() << "threw " << typeid(e).name() << ": " << e.what();
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
