#pragma once
// The field a zoom editor (`editobjectfield`) edits: one text field of one
// object, held by that object's row. The workspace may make another object
// current while the editor is open; the editor goes on reading and writing
// the object it was opened on, so what the user types in it never lands on
// an object they are not looking at in it. When the tables are opened again
// (a tool closed them), the row is found again by the object's serial number.

#include "platform/dbf/table.h"
#include "store/session.h"

#include <QString>

#include <array>
#include <memory>

namespace workspace::objects {

// The text fields the zoom editor may be opened on: the thirteen
// descriptive fields and the eight flex fields of `object`.
bool isZoomField(const std::string &field);

class HeldField {
public:
    // `reference` names the field with or without its table ("object.flex1",
    // "Object.descriptio", "type"). A field that is not one of the object's
    // text fields, or no current object, is a failure (common::Error).
    HeldField(store::Session &session, const QString &reference);

    const std::string &field() const { return field_; }
    int64_t serialno() const { return serial_; }
    // The held object's row (0 when it is gone: deleted, or not found after a reopen).
    uint32_t recno() const;
    // Whether the held object is the workspace's current object.
    bool isCurrent() const;

    QString text() const;
    // Writes the text when it differs from what the row holds. False when
    // the object is gone; a row another workstation holds raises the
    // engine's LockError and nothing is written.
    bool write(const QString &text);

    // Pictures 1 to 3 of the held object, as the editor shows them.
    struct Picture {
        enum class State { Empty, Shown, Missing };
        QString path;    // the stored path, trimmed
        QString file;    // the file found for it (letter case resolved); empty unless Shown
        QString caption; // `image1c` to `image3c`, trimmed: the picture's tooltip
        State state = State::Empty;
    };
    std::array<Picture, 3> pictures() const;

private:
    // The open object table and the held row in it, found again when the
    // session's table is not the one the row was taken from.
    platform::dbf::Table *table(uint32_t &row) const;

    store::Session &session_;
    std::string field_;
    int64_t serial_ = 0;
    mutable std::weak_ptr<platform::dbf::Table> table_;
    mutable uint32_t recno_ = 0;
};

} // namespace workspace::objects
