// The safety copy of the data a restore replaces, written on a thread of its own (through a
// connection of its own to the data file) while the chosen file is checked on the window's thread.
// It gets its name only once the check has passed; a restore that stops earlier stops it and
// leaves no file.
#pragma once

#include "admin/backupsteps.h"

#include <atomic>
#include <thread>

namespace BackupSteps {

class SafetyCopy
{
public:
    // Starts the copy of the data file `live` to `dest`.
    SafetyCopy(const QString &live, const QString &dest);
    // Stops a copy still running and removes what it wrote.
    ~SafetyCopy();
    SafetyCopy(const SafetyCopy &) = delete;
    SafetyCopy &operator=(const SafetyCopy &) = delete;

    // Waits for the copy while `done` follows it, then names it.
    BackupService::Result finish(const Done &done);

private:
    void run();

    const QString m_live, m_dest;
    std::atomic<bool> m_stop{false}, m_finished{false};
    std::atomic<double> m_done{0};
    BackupService::Result m_result;
    QString m_temp;
    std::thread m_thread; // last: it starts once everything it uses is there
};

} // namespace BackupSteps
