// Reading the tax percentages of the settings row.
#include "common/taxrates.h"

#include "common/database.h"

std::optional<TaxRates> ReadTaxRates(QSqlDatabase db, bool *failed)
{
    if (failed)
        *failed = false;
    SqlQuery q(QStringLiteral("SELECT Maliat_Afzoode, Maliat_Taklifi FROM tbl_Setting"
                              " WHERE idSet = (SELECT MIN(idSet) FROM tbl_Setting)"),
               db);
    if (!q.exec()) {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    if (!q.next()) {
        // A step that fails after the statement started is a failed read, not a missing row.
        if (failed)
            *failed = q.lastError().isValid();
        return std::nullopt;
    }
    return TaxRates{q.value(0).toDouble(), q.value(1).toDouble()};
}
