// The two pickers a life policy form opens by name, stood in: they choose the fixture's customer
// and marketer as the picker protocol hands them back.
#pragma once

#include "common/database.h"
#include "common/globals.h"
#include "policyfixture.h"
#include "standin.h"

#include <QtTest>

namespace LifeFixture {

inline void standInPickers(const Fixture::Parties &p)
{
    registerStandIn(QStringLiteral("Tfrm_Customers"), [p] {
        QVERIFY(Vars().CustomerPickerMode);
        ProgramVars &v = Vars();
        v.CustomerSelected = true;
        v.SelectedCustomerId = p.customerId;
        v.SelectedCustName = QStringLiteral("علی");
        v.SelectedCustFamily = QStringLiteral("رضایی");
        v.SelectedCustWorkTel = QStringLiteral("02188888888");
        v.SelectedCustMobile1 = QStringLiteral("09120000000");
        v.SelectedCustCompCode = QString::number(p.customerId);
    });
    const int code =
        scalar(QStringLiteral("SELECT VisitorCode FROM tbl_Visitors WHERE idVs = ?"), {p.visitorId}).value().toInt();
    registerStandIn(QStringLiteral("Tfrm_visitors_QuickView"), [code] { Vars().SelectedVisitorCode = code; });
}

} // namespace LifeFixture
