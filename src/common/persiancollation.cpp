// The PERSIAN collation: QCollator for the Persian locale, with code points as the last word so
// that the order is total (an index needs equal keys to be truly equal).
#include "common/persiancollation.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <cstring>
#include <sqlite3.h>

namespace {

int persianCompare(void *arg, int len1, const void *s1, int len2, const void *s2)
{
    // The same bytes are the same text: a list sorted by a column of few values (a kind, an
    // insurer) compares equal values most of the time.
    if (len1 == len2 && std::memcmp(s1, s2, size_t(len1)) == 0)
        return 0;
    auto *collator = static_cast<QCollator *>(arg);
    const QString a = QString::fromUtf8(static_cast<const char *>(s1), len1);
    const QString b = QString::fromUtf8(static_cast<const char *>(s2), len2);
    const int c = collator->compare(a, b);
    if (c != 0)
        return c < 0 ? -1 : 1;
    // Equal for the collator (case, marks): fall back to code points so that the order is total.
    return a < b ? -1 : (b < a ? 1 : 0);
}

void destroyCollator(void *arg) { delete static_cast<QCollator *>(arg); }

} // namespace

bool RegisterPersianCollation(sqlite3 *handle)
{
    if (!handle)
        return false;
    auto *collator = new QCollator(QLocale(QLocale::Persian, QLocale::Iran));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return sqlite3_create_collation_v2(handle, "PERSIAN", SQLITE_UTF8, collator, persianCompare, destroyCollator) ==
           SQLITE_OK;
}
