// The instalment settlement call.
#include "finance/forms/settlementcall.h"

#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "platform/sqllistmodel.h"

namespace SettlementCall {

// Reads an instalment from a list row and hands it to the entry form through the shared Vars(),
// since forms opened by name take no arguments. A row that cannot be used gives the default
// Instalment, which open() refuses, so the two calls can be chained without a check between them.
Instalment fromRow(const SqlListModel &list, int row, ScheduleSide side)
{
    Instalment i;
    if (row < 0 || row >= list.rowCount())
        return i;
    const QVariant id =
        list.value(row, SideNames(side).id);
    if (!id.isValid() || id.isNull())
        return i;
    // A text that is no number becomes 0 here, which isValid() refuses as well.
    i.idGhest = id.toInt();
    i.idInsgr = list.value(row, QStringLiteral("idInsgr")).toInt();
    i.idIns = list.value(row, QStringLiteral("idIns")).toInt();
    i.insNo = list.value(row, QStringLiteral("InsNo")).toString();
    i.companyName = list.value(row, QStringLiteral("Company_Name")).toString();
    i.subGroupName = list.value(row, QStringLiteral("Ins_SubGroup")).toString();
    return i;
}

bool open(ScheduleSide side, const Instalment &instalment, QWidget *parent)
{
    if (!instalment.isValid())
        return false;
    ProgramVars &v = Vars();
    const bool pay = side == ScheduleSide::Pay;
    // Only the id of the side being opened is set; the other side's id keeps its earlier value.
    v.InsGroupIndex = instalment.idInsgr;
    (pay ? v.PayGhestId : v.RecGhestId) = instalment.idGhest;
    v.PolicyIdIns = instalment.idIns;
    v.PolicyInsNo = instalment.insNo;
    v.PolicyCompanyName = instalment.companyName;
    v.PolicySubGroupName = instalment.subGroupName;
    v.InstalmentPreselected = true;
    FormHost::openModal(pay ? QStringLiteral("Tfrm_Payments") : QStringLiteral("Tfrm_Receives"), parent);
    // The flag must hold while the form is open and fall afterwards, or a later opening would take
    // the old instalment as preselected. The other values stay set.
    v.InstalmentPreselected = false;
    return true;
}

} // namespace SettlementCall
