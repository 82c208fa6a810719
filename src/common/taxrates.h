// The office's two tax percentages, kept in the first row of the settings table: read by the
// settings form and by every commission run.
#pragma once

#include <QSqlDatabase>
#include <optional>

struct TaxRates
{
    double valueAdded = 0; // Maliat_Afzoode
    double withholding = 0; // Maliat_Taklifi
};

// Nothing when the table has no row or cannot be read; `failed` tells the two apart (true: the
// statement failed, so an empty result must not be taken for "no settings").
std::optional<TaxRates> ReadTaxRates(QSqlDatabase db, bool *failed = nullptr);
