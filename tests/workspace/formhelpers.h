#pragma once
// Driving forms offscreen: a window shown and active, so focus moves the way
// a user moves it and leaving a control writes it.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace wstest {

inline void activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
}

// Types into a control as a user does: focus in, the keys, then focus out to `next`.
inline void type(QWidget *control, const QString &keys, QWidget *next)
{
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(control, keys);
    next->setFocus(Qt::TabFocusReason);
}

template <typename T>
T *find(QWidget *root, const char *name)
{
    T *w = root->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no control named " << name;
    return w;
}

} // namespace wstest
