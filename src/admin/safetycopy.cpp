// The safety copy a restore keeps, written beside the restore's checks.
#include "admin/safetycopy.h"

#include <QFile>
#include <sqlite3.h>

namespace BackupSteps {

SafetyCopy::SafetyCopy(const QString &live, const QString &dest)
    : m_live(live), m_dest(dest), m_thread([this] { run(); })
{
}

SafetyCopy::~SafetyCopy()
{
    // Set before the join, so that the copy is told to stop before its end is waited for.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (!m_temp.isEmpty())
        QFile::remove(m_temp);
}

BackupService::Result SafetyCopy::finish(const Done &done)
{
    // m_result and m_temp are not atomic, so they are read only after the thread has ended.
    while (!m_finished.load()) {
        tell(done, m_done.load());
        sqlite3_sleep(20);
    }
    if (m_thread.joinable())
        m_thread.join();
    tell(done, 1);
    if (!m_result.ok())
        return m_result;
    const QString temp = m_temp;
    // Cleared so that the destructor leaves the file alone; after a failed copy it stays set for
    // removal there.
    m_temp.clear();
    return nameCopy(temp, m_dest);
}

void SafetyCopy::run()
{
    QString error;
    if (sqlite3 *src = Db::openDirect(m_live, true, &error)) {
        m_result = writeCopy(src, m_dest, dataMode(m_live), Verify::Complete,
                             [this](double f) { m_done = f; }, {}, &m_temp, &m_stop);
        sqlite3_close(src);
    } else {
        m_result = result(BackupService::Outcome::CopyFailed, error, m_dest);
    }
    // Set last and on failure too, or finish() would wait forever.
    m_finished = true;
}

} // namespace BackupSteps
