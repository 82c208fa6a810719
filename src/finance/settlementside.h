// The names of one settlement side: the payable side (what the agency pays the insurer, against
// tbl_pay_Aghsat) and the receivable side (what the customer pays the agency, against
// tbl_rec_Aghsat, with a discount). Every statement of the settlement core and of its forms takes
// its table and column names from here, so the two sides cannot drift apart.
#pragma once

#include "policies/scheduleeditor.h"

#include <QString>

struct SettlementSide
{
    ScheduleSide side;
    // The instalments.
    QString ghestTable, ghestKey, ghestNo, ghestDate, ghestCost, condition;
    // The settlement rows.
    QString table, key, ghestRef, kindRef, amount, date, note;
    // The kinds.
    QString kindTable, kindKey, kindCaption;
    bool hasDiscount;

    bool pay() const { return side == ScheduleSide::Pay; }
    static const SettlementSide &of(ScheduleSide side);
};

// The cheque kind in both kind tables.
inline constexpr int ChequeKind = 1;
