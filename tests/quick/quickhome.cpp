#include "quickhome.h"

#include "quick/forms/quickwindow.h"

#include <QAction>
#include <QImage>

namespace quicktest {

QuickHome::QuickHome(bool shared) : PracticeHome(shared)
{
    quick::forms::registerQuickTools(session);
}

void QuickHome::addQuick(const std::vector<Row> &rows)
{
    for (const Row &r : rows)
        session.area("quick").append(r);
    reopen();
}

QWidget *QuickHome::openQuick(bool multi)
{
    window(multi);
    QAction *entry = this->entry(QStringLiteral("File"), QStringLiteral("Create Quick Appraisal"));
    EXPECT_TRUE(entry && entry->isEnabled());
    if (!entry)
        return nullptr;
    entry->trigger();
    QWidget *quick = nullptr;
    shelltest::waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "quick" && w->isVisible())
                quick = w;
        return quick != nullptr;
    });
    EXPECT_NE(quick, nullptr);
    if (quick) {
        QApplication::setActiveWindow(quick);
        (void)QTest::qWaitForWindowActive(quick, 2000);
    }
    return quick;
}

QString QuickHome::picture(const QString &name, int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < width / 2; ++x)
        for (int y = 0; y < height / 3 && y < 50; ++y)
            image.setPixel(x, y, qRgb(200, 30, 30));
    const QString file = path(name);
    EXPECT_TRUE(image.save(file, format));
    return file;
}

} // namespace quicktest
