// Password hashing through libsodium's crypto_pwhash_str (argon2id, interactive limits).
#include "schema/passwordhash.h"

#include <QByteArray>
#include <mutex>
#include <sodium.h>

namespace {

// Initialises libsodium once, even when threads race here, and keeps the outcome: after a failure,
// hash gives an empty text and verify false.
bool sodiumReady()
{
    static std::once_flag once;
    static bool ready = false;
    // sodium_init gives 1 when already initialised, so only a negative result is a failure.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

} // namespace

namespace PasswordHash {

QString hash(const QString &password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verify(const QString &password, const QString &stored)
{
    if (stored.isEmpty() || !isHash(stored) || !sodiumReady())
        return false;
    const QByteArray enc = stored.toLatin1();
    // A valid encoding fits crypto_pwhash_STRBYTES with its terminating zero, so it has at most
    // one character less.
    if (enc.size() >= crypto_pwhash_STRBYTES)
        return false;
    // Must be the same encoding as in hash, or non-ASCII passwords would stop matching.
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(enc.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

bool isHash(const QString &stored)
{
    // The prefix covers both argon2i and argon2id; the rest is left for verify to parse.
    return stored.startsWith(QLatin1String("$argon2"));
}

} // namespace PasswordHash
