#pragma once
// What the buttons of an object picture slot do, wherever the slot stands
// (the pictures tab of the objects page, the Image Manager): each acts on the
// current object and ends with the refresh the workspace runs after it.

#include "store/rows.h"

#include <QStringList>

class QWidget;

namespace images::forms {

// `objectrefreshimages` for the window that holds `from`: the six paths and
// size flags again, then every picture box of the window, read afresh from
// disk. Outside a workspace window the boxes listening to the paths redraw.
void refreshPictures(store::Rows &rows, QWidget *from);

// The add button: the slot's picker, `stoimage`, the refresh.
void addToSlot(store::Rows &rows, int slot, QWidget *from);
// The delete button: the path emptied without asking (the caption stays).
void deleteFromSlot(store::Rows &rows, int slot, QWidget *from);
// The outside-edit button: "No image to edit....." for an empty slot,
// "Cannot find the image image file to edit....." for a missing file, else
// the slot's outside editor and `stoimage`; the refresh in every case.
void editSlotOutside(store::Rows &rows, int slot, QWidget *from);
// The caption button: the slot's caption editor, then the captions redraw.
void editSlotCaption(store::Rows &rows, int slot, QWidget *from);
// A click on the picture: "No image to view" for an empty slot, else the
// viewer on the slot's path.
void viewSlot(store::Rows &rows, int slot, QWidget *from);
// The rotate button: the picture turned, then the refresh.
void rotateSlot(store::Rows &rows, int slot, QWidget *from);
// A swap button: slots `a` and `b` change pictures and captions, then the refresh.
void swapSlots(store::Rows &rows, int a, int b, QWidget *from);
// Files dropped on the slot's box: the first picture file, asked about when
// wide; then the slot's path again (and picture 1 of the objects page's
// information tab, for slot 1). No full refresh follows.
void dropOnSlot(store::Rows &rows, int slot, const QStringList &files, QWidget *from);
// A drag that started from the slot's box has ended.
void slotDragEnded(store::Rows &rows, int slot, QWidget *from);
// "View Links": the image links window over the current object, then the refresh.
void viewLinks(store::Rows &rows, QWidget *from);

} // namespace images::forms
