#pragma once
// Working the research windows in form tests: a window answered by name
// once it shows and closed afterwards if a failed check left it open (so a
// test fails instead of hanging), and controls found by object name.

#include "mainwindowhome.h"

#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace researchtest {

inline void answer(const QString &name, std::function<void(QWidget &)> act)
{
    formtest::whenShown(name, [act](QWidget &w) {
        act(w);
        if (w.isVisible())
            if (auto *dialog = qobject_cast<QDialog *>(&w))
                dialog->reject();
    });
}

template <typename T> T *child(QWidget &root, const char *name)
{
    T *w = root.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace researchtest
