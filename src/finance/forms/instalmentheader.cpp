// The row header of the instalment lists.
#include "finance/forms/instalmentheader.h"

#include "common/textutil.h"
#include "platform/documentchain.h"
#include "platform/sqllistmodel.h"
#include "reportframe/reporttexts.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds a row of labelled boxes and a settle button in the caller's layout once, then copies the
// current list row into the boxes at each show(). The side is kept because it decides which date
// and amount columns show() reads; it also sets the button's caption. The button is not connected
// here.
InstalmentHeader::InstalmentHeader(QWidget *form, QHBoxLayout *h, ScheduleSide side) : m_side(side)
{
    using namespace ReportTexts;
    const bool pay = side == ScheduleSide::Pay;
    txt_InsNo = ShownBox(form, QStringLiteral("txt_InsNo"), 150);
    txt_Rev = ShownBox(form, QStringLiteral("txt_Rev"), 50);
    txt_GhestNo = ShownBox(form, QStringLiteral("txt_GhestNo"), 80);
    // The date, the amount and the button carry the side in their object names; the policy number,
    // revision and instalment number do not, so two headers on one form would share those three
    // names.
    txt_Ghest_Date =
        ShownBox(form, pay ? QStringLiteral("txt_pay_Ghest_Date") : QStringLiteral("txt_Rec_Ghest_Date"), 95);
    txt_Ghest_Cost = ShownBox(
        form, pay ? QStringLiteral("txt_pay_Ghest_Cost") : QStringLiteral("txt_Rec_Ghest_Cost"), 130);
    // Left to right also keeps AlignRight at the right edge: in a right-to-left widget Qt mirrors
    // it to the left.
    txt_Ghest_Cost->setLayoutDirection(Qt::LeftToRight);
    txt_Ghest_Cost->setAlignment(Qt::AlignRight);
    cmd_Settle = new QPushButton(pay ? Pay : Receive, form);
    cmd_Settle->setObjectName(pay ? QStringLiteral("cmd_Payment") : QStringLiteral("cmd_Receives"));
    // Otherwise Enter in a dialog could press this button.
    cmd_Settle->setAutoDefault(false);
    h->addWidget(new QLabel(ColInsNo, form));
    h->addWidget(txt_InsNo);
    h->addWidget(new QLabel(ColRev, form));
    h->addWidget(txt_Rev);
    h->addWidget(new QLabel(ColGhestNo, form));
    h->addWidget(txt_GhestNo);
    h->addWidget(new QLabel(ColDue, form));
    h->addWidget(txt_Ghest_Date);
    h->addWidget(new QLabel(ColCost, form));
    h->addWidget(txt_Ghest_Cost);
    h->addWidget(cmd_Settle);
    h->addStretch(1);
}

void InstalmentHeader::show(const SqlListModel &m, int row)
{
    if (row < 0 || row >= m.rowCount())
        return;
    txt_InsNo->setText(m.value(row, QStringLiteral("InsNo")).toString());
    txt_Rev->setText(RevisionNumberText(m.value(row, QStringLiteral("Rev")).toString()));
    txt_GhestNo->setText(m.value(row, QStringLiteral("GhestNo")).toString());
    txt_Ghest_Date->setText(m.value(row, SideNames(m_side).date).toString());
    txt_Ghest_Cost->setText(
        FormatMoney(m.value(row, SideNames(m_side).amount).toLongLong()));
}
