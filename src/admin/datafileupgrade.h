// Bringing the data file up to this program's schema when the program opens it: an office that
// installs a new release over the last one keeps its file, and the file gets the new indexes and
// mended rows before anything else reads it. A file of this version is left alone; a newer one is
// refused; an older one is first copied beside itself (a verified safety copy, which the restore
// window lists as a backup) and then upgraded in one transaction, so that a failure or a killed
// program leaves the file as it was, never half upgraded. An upgrade tried again after a failure
// uses the copy the failed one left, as long as it still holds the same data.
//
// Before any of that, inspect() looks at the file as a file, from its header, and refuses what the
// program must not open at all: an empty file, one that is not a database or is cut short, one of a
// newer release, one that cannot be read or written. Such a file is left byte for byte as it was,
// with nothing created beside it (opening it would switch its journal and add journal files).
#pragma once

#include <QString>

class DataFileUpgrade
{
public:
    enum class Outcome {
        Current,        // nothing to do
        Upgraded,       // upgraded; the safety copy stays beside the file
        Newer,          // made by a newer program: refused, the file untouched
        Unreadable,     // its version cannot be read
        SafetyCopyFailed, // no upgrade without a safety copy: the file untouched
        Failed,         // the upgrade failed and was rolled back: the file as it was
        Unopenable,     // inspect(): not to be opened (empty, damaged, unreadable, read-only)
    };
    struct Result
    {
        Outcome outcome = Outcome::Current;
        int fromVersion = -1;
        QString safetyCopy; // the copy made before the upgrade (Upgraded, Failed)
        QString message;    // the Persian text to show when the program may not go on
        QString detail;     // the technical reason
        // The program may work on the file.
        bool ok() const { return outcome == Outcome::Current || outcome == Outcome::Upgraded; }

        static Result of(Outcome outcome, int from, const QString &message = QString(),
                         const QString &detail = QString(), const QString &copy = QString())
        {
            return {outcome, from, copy, message, detail};
        }
    };

    // Runs on the run's open data file (Db::filePath()); the safety copy is named after the file,
    // its version, the Jalali date `today` and the time of day.
    static Result run(const QString &today);

    // The same for the run's office on a server (Db::officeServer(), opened by Db::openServer): an
    // office of an older release is first backed up into a data file in `folder` (named after the
    // database, its version, `today` and the time of day; a backup the restore window can restore),
    // then upgraded in one transaction of the server. One desk upgrades at a time: another that
    // starts meanwhile waits for it and then finds the office current. Newer is refused. List
    // indexes an earlier build made in an older form are made again (ServerSchema::outdatedIndexes),
    // also on an office of this release; a failure there is logged and leaves the office usable.
    static Result runOnServer(const QString &folder, const QString &today);

    // Looks at the data file at `path` before the program opens it (no connection may be open on
    // it): Current when it may be opened, otherwise Newer or Unopenable with the message.
    static Result inspect(const QString &path);
};
