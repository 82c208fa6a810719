// Salted slow hashes of the users' passwords (argon2id): what the users table stores in place of
// the typed password, and the check of a typed password against it.
#pragma once

#include <QString>

namespace PasswordHash {

// The encoded hash (algorithm, parameters, salt and digest in one text); empty when hashing
// failed (out of memory), which callers must treat as a failure, never store.
QString hash(const QString &password);
// True only when `stored` is a hash of exactly this password; an empty or malformed `stored`
// never matches.
bool verify(const QString &password, const QString &stored);
// True when `stored` is in the encoded hash form (as opposed to a password kept as typed by an
// older release).
bool isHash(const QString &stored);

} // namespace PasswordHash
