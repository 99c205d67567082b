#pragma once
// What the documentation's screenshot programs share (they are not tests):
// a scratch copy of the sample appraisal opened whole, and a window saved
// as a picture once it has laid itself out.

#include "datafolder.h"

#include "store/opening.h"

#include <QDir>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace shots {

// The sample appraisal with its own objects, open as start-up opens it.
inline void openSample(testsupport::ScratchHome &home)
{
    home.firstRun();
    home.session.global = QStringLiteral("sample");
    home.session.setVar(QStringLiteral("_appraisername"), QStringLiteral("Pat Quill"));
    store::use(home.session, home.places);
}

inline bool save(QWidget &window, const QString &folder, const QString &name)
{
    QTest::qWait(400); // the page lays itself out and paints its pictures
    const QString path = QDir(folder).filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace shots
