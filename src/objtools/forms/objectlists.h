#pragma once
// The pick lists that copy a comparable to an object of the open appraisal:
// the open appraisal's objects in the object table's order and under its
// filter, by automatic or by own number with the first characters of the
// type. Highlighting a row makes that object the workspace's current object;
// "Copy" or a double click copies to it and closes the list.
//
// `objectlist7` and `objectlist8` copy the research database's current
// object as a comparable. The window that offers them reads the research
// object with researchObject() from its current row and keeps its own
// tables as they were: these dialogs read and write only the open
// appraisal's `object`, `comparable` and `preferences` (and the picture
// folder), and leave the research database's row where it stood.

#include "objtools/comparablecopy.h"
#include "store/rows.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace objtools::forms {

// One pick list. `copy` adds the comparable to the current object and
// returns whether it did; the dialog then closes.
class ObjectPickList : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString name;  // the dialog's object name (`objectlist3` ...)
        QString title;
        QString prompt; // the text above the list
        bool ownNumbers = false; // the list by own number (else by automatic number)
    };
    ObjectPickList(store::Rows &rows, const Texts &texts, std::function<bool()> copy, QWidget *parent = nullptr);

private:
    void copyHere();

    store::Rows &rows_;
    std::function<bool()> copy_;
};

// Whether the open appraisal numbers its objects itself (`preferences.use_number`):
// the own-number list is the one offered then.
bool ownNumbering(store::Session &session);

// The library's and the research database's copy to the current object
// (copyWithPicture()), with "Copy complete....." or, when the picture could
// not be copied, the message that says so. True when a comparable was added;
// the comparable work area's listeners have heard of it.
bool copyWithPictureTold(store::Rows &rows, const ComparableCopy &copy);

// `objectlist7` (objects by automatic number) and `objectlist8` (by own
// number): the research object `object` copied, with its picture, as a
// comparable of the object the user picks. True when a comparable was added.
bool objectlist7(store::Rows &rows, const ResearchObject &object, QWidget *parent = nullptr);
bool objectlist8(store::Rows &rows, const ResearchObject &object, QWidget *parent = nullptr);

} // namespace objtools::forms
