// Runs a write inside one transaction guard: committed when the write and the commit succeed,
// rolled back otherwise, with the failure in `error`.
#pragma once

#include "common/database.h"

template <typename Write>
bool InTransaction(QSqlError *error, Write write)
{
    Transaction tx;
    if (!tx.ok()) {
        if (error)
            *error = tx.lastError();
        return false;
    }
    if (!write())
        return false;
    if (!tx.commit()) {
        if (error)
            *error = tx.lastError();
        return false;
    }
    return true;
}
