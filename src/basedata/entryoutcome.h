// What a save or delete of the base-data core answers the form that asked: done (with the key of the
// row), or why not, in the text the form shows and with the input the focus goes back to.
#pragma once

#include <QString>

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

// A row of a lookup box: its key and its text.
struct Choice
{
    int id = 0;
    QString text;
    friend bool operator==(const Choice &, const Choice &) = default;
};
