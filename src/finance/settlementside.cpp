// The two settlement sides, named after the one description of the schedule sides.
#include "finance/settlementside.h"

#include "policies/scheduleside.h"

namespace {

SettlementSide fromSchedule(ScheduleSide side)
{
    const ScheduleSideNames &n = SideNames(side);
    return SettlementSide{side,
                          n.table,
                          n.id,
                          n.number,
                          n.date,
                          n.amount,
                          n.condition,
                          n.settlements,
                          n.settlementId,
                          n.settlementKey,
                          n.settlementKind,
                          n.settlementAmount,
                          n.settlementDate,
                          n.settlementNote,
                          n.kinds,
                          n.settlementKind, // the kind table's key has the same name as its reference
                          n.kindName,
                          !n.settlementDiscount.isEmpty()};
}

} // namespace

const SettlementSide &SettlementSide::of(ScheduleSide side)
{
    static const SettlementSide pay = fromSchedule(ScheduleSide::Pay);
    static const SettlementSide rec = fromSchedule(ScheduleSide::Rec);
    return side == ScheduleSide::Pay ? pay : rec;
}
