// The core types of the data-entry pattern, shared by every subsystem's core and forms (no widgets):
// the mode of an entry form, what a save or delete answers the form that asked (done, with the key
// of the row, or why not, in the text the form shows and with the input the focus goes back to),
// the result of a field check, and a row of a lookup box.
#pragma once

#include <QString>
#include <optional>

// The four modes of every data-entry form.
enum class EntryMode { Browse = 0, New = 1, Edit = 2, Delete = 3 };

// A refused entry: the object name of the box at fault and the message to show.
struct FieldError
{
    QString field;
    QString message;
};
using FieldCheck = std::optional<FieldError>;

struct EntryOutcome
{
    enum class Status {
        Done,
        Invalid,   // a check failed; nothing was written
        Duplicate, // a uniqueness rule refused the row
        Vanished,  // the row was removed by someone else meanwhile
        InUse,     // other rows depend on it
        Refused,   // a rule of the program forbids it
        Failed     // the database failed otherwise; nothing was written
    };

    Status status = Status::Done;
    QString message;
    QString field; // object name of the input at fault, empty when none
    int id = 0;    // key of the row written

    bool ok() const { return status == Status::Done; }

    static EntryOutcome done(int id = 0)
    {
        EntryOutcome o;
        o.id = id;
        return o;
    }
    static EntryOutcome fail(Status s, const QString &message, const QString &field = QString())
    {
        EntryOutcome o;
        o.status = s;
        o.message = message;
        o.field = field;
        return o;
    }
};

// A row of a lookup box: its key and its text. A filter box's "all" row carries -1.
struct Choice
{
    int id = 0;
    QString text;
    friend bool operator==(const Choice &, const Choice &) = default;
};
