// Version numbers, the announcement rule and the updater start.
#include "app/versioncheck.h"

#include "app/apptexts.h"
#include "common/globals.h"
#include "platform/output/httpclient.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cmath>

namespace VersionCheck {

namespace {

// Keeps the whole part below 1e9, so that multiplying by Scale stays far inside qint64.
constexpr int kMaxWholeDigits = 9;

// Accepts ASCII digits only, because parseVersion subtracts '0' from each one; Persian digits
// would give wrong values. An empty text passes, so callers test for that first.
bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::optional<qint64> storedVersion(QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT version FROM tbl_Version ORDER BY idVersion LIMIT 1"), db);
    if (!q.exec() || !q.next())
        return std::nullopt;
    bool ok = false;
    const double v = q.value(0).toDouble(&ok);
    // The same upper limit as the nine whole digits of parseVersion.
    if (!ok || !std::isfinite(v) || v < 0 || v >= 1e9)
        return std::nullopt;
    // Rounded, not cut: a product such as 20.98 * 10000 may fall just under 209800 in binary.
    return qint64(std::llround(v * double(Scale)));
}

} // namespace

qint64 programVersion()
{
    // Dereferenced without a test, so ProgramVersionText must be a text that parseVersion accepts.
    return *parseVersion(QString::fromLatin1(ProgramVersionText));
}

std::optional<qint64> parseVersion(const QString &text)
{
    QString t = text;
    // Removed before trimming, since the mark does not count as a blank and would fail the digit
    // test.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    t = t.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    const QStringView whole = dot < 0 ? QStringView(t) : QStringView(t).left(dot);
    const QStringView frac = dot < 0 ? QStringView() : QStringView(t).mid(dot + 1);
    if (whole.isEmpty() || whole.size() > kMaxWholeDigits || !allDigits(whole))
        return std::nullopt;
    // Refuses "20." for its missing decimals and "1.2.3" because the second dot lands in the
    // decimals.
    if (dot >= 0 && (frac.isEmpty() || !allDigits(frac)))
        return std::nullopt;
    qint64 value = whole.toLongLong() * Scale;
    // Four decimals; a fifth rounds half up.
    qint64 unit = Scale / 10;
    // Missing decimals count as zeros: "20.98" gives 200000 + 9000 + 800 = 209800.
    for (qsizetype i = 0; i < frac.size() && i < 4; ++i, unit /= 10)
        value += (frac[i].unicode() - u'0') * unit;
    // The carry may reach the whole part: "20.99995" gives 209999 + 1 = 210000, which is 21.
    if (frac.size() > 4 && frac[4] >= u'5')
        value += 1;
    return value;
}

QString versionText(qint64 fixed)
{
    QString s = QString::number(fixed / Scale);
    qint64 rest = fixed % Scale;
    if (rest == 0)
        return s;
    // Padding to four digits keeps leading zeros: 200500 leaves 500, then "0500", then "05", and
    // the text is "20.05". The rest is not zero here, so the loop stops at a digit.
    QString f = QStringLiteral("%1").arg(rest, 4, 10, QLatin1Char('0'));
    while (f.endsWith(u'0'))
        f.chop(1);
    return s + u'.' + f;
}

QString versionUrl(const QString &serverAddress)
{
    if (serverAddress.trimmed().isEmpty())
        return {};
    return HttpClient::join(serverAddress, AppTexts::VersionPath()).toString();
}

Announcement applyFetched(const QString &fetchedText, QSqlDatabase db)
{
    const qint64 own = programVersion();
    const auto fetched = parseVersion(fetchedText);
    const QString fetchedShown = fetchedText.trimmed();

    Announcement a;
    if (fetched && *fetched > own) {
        Transaction t(db);
        // The commit is reached only when the update has run. A failure anywhere in the chain
        // leaves `stored` false, and the number is announced all the same.
        a.stored = t.ok() &&
                   execSql(QStringLiteral("UPDATE tbl_Version SET version = ?"), {double(*fetched) / double(Scale)},
                           nullptr, db) &&
                   t.commit();
        a.visible = true;
        a.caption = fetchedShown;
    }
    // What earlier runs learnt still counts while the server says nothing newer (or is away).
    if (const auto kept = storedVersion(db); kept && *kept > own) {
        a.visible = true;
        // The server's own text stays unless the kept number is higher. If storing 21 failed and
        // 21.1 is still kept, the caption becomes "21.1".
        if (!(fetched && *fetched >= *kept))
            a.caption = versionText(*kept);
    }
    return a;
}

QString updaterPath(const QString &appDir)
{
    const QDir dir(appDir);
    for (const char *name : {"krUpdater", "krUpdater.exe"}) {
        const QFileInfo f(dir.filePath(QString::fromLatin1(name)));
        if (f.isFile() && f.isExecutable())
            return f.absoluteFilePath();
    }
    return {};
}

bool startUpdater(const QString &appDir)
{
    const QString path = updaterPath(appDir);
    if (path.isEmpty())
        return false;
    // The updater runs in its own folder and goes on after this program ends. True says that it
    // started, not that an update succeeded.
    return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}

} // namespace VersionCheck
