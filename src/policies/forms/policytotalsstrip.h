// The policy's totals over all its revisions, as the policy forms show them beside the entries:
// what is owed to the insurer and paid, and what the customer owes and has settled, each with its
// remainder or its excess.
#pragma once

#include "policies/policystore.h"

#include <QWidget>

class QLabel;

class PolicyTotalsStrip : public QWidget
{
    Q_OBJECT
public:
    explicit PolicyTotalsStrip(QWidget *parent = nullptr);

    QLabel *lbl_Pay_Total = nullptr, *lbl_Pay_Done = nullptr, *lbl_Pay_Remain = nullptr;
    QLabel *lbl_Rec_Total = nullptr, *lbl_Rec_Done = nullptr, *lbl_Rec_Remain = nullptr;
    // The captions in front of the two remainders ("remaining" or "overpaid"/"over-received").
    QLabel *lbl_Pay_RemainCaption = nullptr, *lbl_Rec_RemainCaption = nullptr;

    void setBalances(const PolicyBalances &b);
    // Reads and shows the totals of one policy; when they cannot be read every amount is left
    // empty and the failure is shown (no zeros in place of amounts not read).
    void showBalancesOf(int idIns);
    // Every amount "0" (no policy shown, or a policy being entered).
    void clear();
};
