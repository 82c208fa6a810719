// The keys of a run's rows in the list's order, with the values of its totalled columns.
#include "platform/listorder.h"

#include "platform/directrows.h"

#include <QSet>
#include <algorithm>
#include <cstring>

// Both forms give a 64-bit integer back as a LongLong variant, so a caller cannot tell whether the
// column has changed its form. The row is not checked here: it must be below the number of values
// appended.
QVariant ListOrder::Column::at(qint64 row) const
{
    return allInts ? QVariant(qlonglong(ints[size_t(row)])) : values.at(row);
}

void ListOrder::Column::append(const QVariant &v)
{
    // A NULL cannot be held as a plain integer, so even one typed LongLong moves the column to
    // variants, and integerIdentity() is then false for it.
    if (allInts && v.typeId() == QMetaType::LongLong && !v.isNull()) {
        ints.push_back(v.toLongLong());
        return;
    }
    if (allInts) {
        // The first value that is not an integer: every value is kept as it was read from now on.
        allInts = false;
        values.reserve(qsizetype(ints.size()) + 1);
        for (qint64 i : ints)
            values.append(qlonglong(i));
        // One form is held at a time: the integers are let go once copied, and at() reads the
        // variants from here on.
        ints = {};
    }
    values.append(v);
}

void ListOrder::Sum::toReals()
{
    if (real)
        return;
    real = true;
    reals.reserve(ints.size());
    realSum = 0;
    for (qint64 i : ints) {
        reals.push_back(double(i));
        realSum += double(i);
    }
    ints = {};
}

// Each call adds exactly one slot, a 0 for a NULL, so that a slot's index stays the row's index in
// the run.
void ListOrder::Sum::append(const QVariant &v)
{
    // A NULL adds nothing, as in SQL's SUM; a REAL makes the sum a REAL.
    if (v.isNull() || !v.isValid()) {
        if (real)
            reals.push_back(0);
        else
            ints.push_back(0);
        return;
    }
    if (!real && v.typeId() == QMetaType::LongLong) {
        const qint64 n = v.toLongLong();
        qint64 s = 0;
        // The sum is written to `s` first, so an overflow leaves intSum as it was for the change
        // to reals below.
        if (!__builtin_add_overflow(intSum, n, &s)) {
            intSum = s;
            ints.push_back(n);
            return;
        }
    }
    // Reached by a value that is no integer or by an overflow. The earlier rows are converted
    // before this value is stored, so it is counted once: 2, 3, then 1.5 gives reals 2, 3, 1.5 and
    // a sum of 6.5.
    toReals();
    reals.push_back(v.toDouble());
    realSum += reals.back();
}

void ListOrder::Sum::add(qint64 row, double sign)
{
    if (real) {
        realSum += sign * reals[size_t(row)];
        return;
    }
    const qint64 n = ints[size_t(row)];
    qint64 s = 0;
    if (sign > 0 ? !__builtin_add_overflow(intSum, n, &s) : !__builtin_sub_overflow(intSum, n, &s)) {
        intSum = s;
        return;
    }
    toReals();
    realSum += sign * reals[size_t(row)];
}

void ListOrder::Sum::set(qint64 row, const QVariant &v)
{
    add(row, -1);
    const bool isInt = v.typeId() == QMetaType::LongLong || v.isNull() || !v.isValid();
    if (!isInt)
        toReals();
    if (real)
        reals[size_t(row)] = v.isNull() ? 0.0 : v.toDouble();
    else
        ints[size_t(row)] = v.isNull() ? 0 : v.toLongLong();
    add(row, 1);
}

// holdLike() and keysOfGroups() must come before this call, which uses the pool and the flag they
// set.
bool ListOrder::read(DirectRows &rows, const QList<int> &keyColumns, const QList<int> &totalColumns,
                     const QList<int> &heldColumns, QString *error,
                     const std::function<QVariant(int part, const QVariant &read)> &keyValue)
{
    const int keyParts = int(keyColumns.size());
    m_size = 0;
    m_dropped = 0;
    m_keys = QList<Column>(keyParts);
    m_sums = QList<Sum>(totalColumns.size());
    m_identity.clear();
    m_gone.clear();
    m_held.clear();
    m_holds = !heldColumns.isEmpty();
    const bool readKeys = !(m_holds && m_groups);
    if (!readKeys)
        m_keys.clear();
    while (rows.next()) {
        // `keyValue` is given the part's place in the key, not its column number in the statement.
        for (int p = 0; readKeys && p < keyParts; ++p)
            m_keys[p].append(keyValue ? keyValue(p, rows.value(keyColumns.at(p))) : rows.value(keyColumns.at(p)));
        for (int t = 0; t < totalColumns.size(); ++t)
            m_sums[t].append(rows.value(totalColumns.at(t)));
        if (m_holds)
            m_held.append(rows, heldColumns);
        ++m_size;
    }
    // The loop ends the same way at the last row and on an error; only the error text tells them
    // apart.
    if (!rows.errorText().isEmpty()) {
        if (error)
            *error = rows.errorText();
        return false;
    }
    m_gone.assign(size_t(m_size), false);
    // The identity names every part though m_keys is empty, which is why keyOf(), identityOf() and
    // integerIdentity() check m_keys before they index it.
    if (!readKeys) {
        for (int p = 0; p < keyParts; ++p)
            m_identity << p;
        return true;
    }
    // The last parts first: a list's own key closes its order.
    for (int p = keyParts - 1; p >= 0 && m_identity.isEmpty(); --p)
        if (uniqueOver({p}))
            m_identity = {p};
    // A single part has already been tested above. With parts 0 and 1 where neither is unique
    // alone, the pair is tried, and the identity stays empty if two rows share both.
    if (m_identity.isEmpty() && keyParts > 1) {
        QList<int> all;
        for (int p = 0; p < keyParts; ++p)
            all << p;
        if (uniqueOver(all))
            m_identity = all;
    }
    return true;
}

bool ListOrder::uniqueOver(const QList<int> &parts) const
{
    if (parts.size() == 1 && m_keys.at(parts.first()).allInts) {
        // Sorted as a copy: the column itself must stay in the run's order, since rows are found
        // in it by index.
        std::vector<qint64> sorted = m_keys.at(parts.first()).ints;
        std::sort(sorted.begin(), sorted.end());
        return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    QSet<QByteArray> seen;
    seen.reserve(m_size);
    for (qint64 r = 0; r < m_size; ++r) {
        QByteArray id;
        for (int p : parts)
            DirectRows::appendIdentity(m_keys.at(p).at(r), &id);
        if (seen.contains(id))
            return false;
        seen.insert(id);
    }
    return true;
}

QVariantList ListOrder::keyOf(qint64 row) const
{
    QVariantList key;
    if (m_keys.isEmpty())
        return key;
    key.reserve(m_identity.size());
    for (int p : m_identity)
        key.append(m_keys.at(p).at(row));
    return key;
}

QByteArray ListOrder::identityOf(qint64 row) const
{
    QByteArray id;
    for (int p : m_identity)
        if (p < m_keys.size())
            DirectRows::appendIdentity(m_keys.at(p).at(row), &id);
    return id;
}

bool ListOrder::reread(qint64 row, const QVariantList &values)
{
    // A dropped row's value has already left the totals, so taking it out again here would count
    // the change twice.
    if (row < 0 || row >= m_size || m_gone[size_t(row)])
        return false;
    bool changed = false;
    for (int t = 0; t < m_sums.size() && t < values.size(); ++t) {
        Sum &s = m_sums[t];
        const QVariant &v = values.at(t);
        const bool same = s.real ? (v.isNull() ? 0.0 : v.toDouble()) == s.reals[size_t(row)]
                                 : v.typeId() == QMetaType::LongLong && v.toLongLong() == s.ints[size_t(row)];
        // A NULL is stored as 0, so a NULL read over a stored 0 moves nothing and is not reported
        // as a change.
        if (same || (!s.real && v.isNull() && s.ints[size_t(row)] == 0))
            continue;
        s.set(row, v);
        changed = true;
    }
    return changed;
}

void ListOrder::drop(qint64 row)
{
    if (row < 0 || row >= m_size || m_gone[size_t(row)])
        return;
    // The row keeps its slot, so later rows keep their indexes, and the mark stops a second drop
    // from subtracting it again: of 10 rows, dropping row 3 twice leaves 9.
    m_gone[size_t(row)] = true;
    ++m_dropped;
    for (Sum &s : m_sums)
        s.add(row, -1);
}

// An index outside the totalled columns gives an invalid value, while a run without rows gives the
// integer 0.
QVariant ListOrder::total(int i) const
{
    if (i < 0 || i >= m_sums.size())
        return QVariant();
    const Sum &s = m_sums.at(i);
    return s.real ? QVariant(s.realSum) : QVariant(qlonglong(s.intSum));
}
