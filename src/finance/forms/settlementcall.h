// The instalment settlement call of the lists: from a row that names one instalment, the payment
// (receipt) entry opens on it, modally; the lists are not rerun afterwards.
//
//     SettlementCall::open(ScheduleSide::Pay, SettlementCall::fromRow(*list, row, ScheduleSide::Pay), this);
#pragma once

#include "policies/scheduleside.h"

#include <QString>

class QWidget;
class SqlListModel;

namespace SettlementCall {

// The instalment and its policy as the entry form is told of them.
struct Instalment
{
    int idGhest = -1;
    int idInsgr = 0;
    int idIns = 0;
    QString insNo, companyName, subGroupName;

    bool isValid() const { return idGhest > 0; }
};

// The instalment of a list row: the list names idPayGhest (idRecGhest), idInsgr, idIns, InsNo,
// Company_Name and Ins_SubGroup among its columns. Invalid when the row does not exist.
Instalment fromRow(const SqlListModel &list, int row, ScheduleSide side);

// Sets the hand-over values, opens Tfrm_Payments (Tfrm_Receives) modally and clears
// InstalmentPreselected again. False, and nothing opened, for an invalid instalment.
bool open(ScheduleSide side, const Instalment &instalment, QWidget *parent);

} // namespace SettlementCall
