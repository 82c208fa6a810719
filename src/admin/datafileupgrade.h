// Bringing the data file up to this program's schema when the program opens it: an office that
// installs a new release over the last one keeps its file, and the file gets the new indexes and
// mended rows before anything else reads it. A file of this version is left alone; a newer one is
// refused; an older one is first copied beside itself (a verified safety copy, which the restore
// window lists as a backup) and then upgraded in one transaction, so that a failure or a killed
// program leaves the file as it was, never half upgraded.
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
    };

    // Runs on the run's open data file (Db::filePath()); the safety copy is named after the file,
    // its version, the Jalali date `today` and the time of day.
    static Result run(const QString &today);
};
