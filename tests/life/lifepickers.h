// Stand-ins for the forms a life policy form opens by name that other parts of the program bring:
// each runs its action when created (the opener has set its hand-over values by then) and closes
// at once. The two pickers choose the fixture's customer and marketer.
#pragma once

#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "policyfixture.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace LifeFixture {

inline void standIn(const QString &name, std::function<void()> act)
{
    FormRegistry::add(name, [act] {
        act();
        auto *d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
}

inline void standInPickers(const Fixture::Parties &p)
{
    standIn(QStringLiteral("Tfrm_Customers"), [p] {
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
        scalar(QStringLiteral("SELECT VisitorCode FROM tbl_Visitors WHERE idVs = ?"), {p.visitorId}).toInt();
    standIn(QStringLiteral("Tfrm_visitors_QuickView"), [code] { Vars().SelectedVisitorCode = code; });
}

} // namespace LifeFixture
