// The asynchronous version check.
#include "app/versionchecker.h"

#include "platform/output/httpclient.h"

#include <QTimer>

namespace {

// A version number is a few bytes; anything longer is not one.
constexpr qsizetype kMaxAnswer = 64;

} // namespace

VersionChecker::VersionChecker(QObject *owner) : QObject(owner), m_http(new HttpClient(this))
{
}

VersionChecker::~VersionChecker()
{
    abort();
}

void VersionChecker::start(const QString &serverAddress, int timeoutMs)
{
    abort();
    m_running = true;
    const QString url = VersionCheck::versionUrl(serverAddress);
    if (url.isEmpty()) {
        // Still answered from the event loop, as a request would be.
        QTimer::singleShot(0, this, [this] {
            if (m_running)
                conclude(QStringLiteral("0"));
        });
        return;
    }
    m_call = m_http->get(QUrl(url), [this](const HttpResult &r) {
        m_call = 0;
        if (r.error == HttpResult::Error::Cancelled && !m_running)
            return;
        const bool usable = r.ok() && r.body.size() <= kMaxAnswer;
        conclude(usable ? QString::fromUtf8(r.body) : QStringLiteral("0"));
    }, timeoutMs, kMaxAnswer);
}

void VersionChecker::abort()
{
    const bool wasRunning = m_running;
    m_running = false;
    if (wasRunning && m_call)
        m_http->cancel(m_call);
    m_call = 0;
}

void VersionChecker::conclude(const QString &fetchedText)
{
    if (!m_running)
        return;
    // The answer may come while a long read of the window holds its snapshot (a print lets events
    // through its wait box): the number it keeps is written after that read, never inside it, where
    // the write would hold every other desk's saves off until the read ends.
    Db::whenNotReading(this, [this, fetchedText] {
        if (!m_running)
            return;
        m_running = false;
        Q_EMIT finished(VersionCheck::applyFetched(fetchedText));
    });
}
