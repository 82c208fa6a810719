// The totals of the cash balances and statements.
#include "finance/forms/cashtotalspanel.h"

#include "reportframe/reportframe.h"
#include "finance/cashtexts.h"
#include "platform/output/reportdocument.h"
#include "ui/namedwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace CashTexts;

namespace {

// Lays out six total boxes as label and box pairs and fills them from one Totals value, for the
// screen and for a printout. Both ways go through texts(), which fixes the order of the six
// strings: deposit sum and count, withdrawal sum and count, document count, balance. The box array
// in show() and the index numbers in addSummaryFields() depend on that order, so a change in one
// place must be made in all three. Printing runs its own statements and never reads the boxes.
void paintText(QLineEdit *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    box->setPalette(p);
}

} // namespace

CashTotalsPanel::CashTotalsPanel(QGridLayout *area)
{
    // The layout must already belong to a widget, because that widget becomes the parent of the
    // boxes and labels.
    QWidget *parent = area->parentWidget();
    txt_Deposite_Value = TotalBox(parent, "txt_Deposite_Value");
    txt_Deposite_Count = TotalBox(parent, "txt_Deposite_Count");
    txt_Withdraw_Value = TotalBox(parent, "txt_Withdraw_Value");
    txt_Withdraw_Count = TotalBox(parent, "txt_Withdraw_Count");
    txt_Total_Count = TotalBox(parent, "txt_Total_Count");
    txt_Remain = TotalBox(parent, "txt_Remain");
    for (QLineEdit *b : {txt_Deposite_Count, txt_Withdraw_Count, txt_Total_Count})
        b->setFixedWidth(80);
    const std::pair<const QString &, QLineEdit *> grid[3][2] = {
        {{DepositValueLabel, txt_Deposite_Value}, {DepositCountLabel, txt_Deposite_Count}},
        {{WithdrawValueLabel, txt_Withdraw_Value}, {WithdrawCountLabel, txt_Withdraw_Count}},
        {{RemainLabel, txt_Remain}, {TotalCountLabel, txt_Total_Count}}};
    // Read once before anything is added, since each addWidget() can raise the column count. With
    // c0 = 4, row 0 gets its labels in columns 4 and 6 and its boxes in 5 and 7, to the right of
    // what the layout already holds.
    const int c0 = area->columnCount();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            auto *label = new QLabel(grid[r][c].first, parent);
            label->setBuddy(grid[r][c].second);
            area->addWidget(label, r, c0 + c * 2);
            area->addWidget(grid[r][c].second, r, c0 + c * 2 + 1);
        }
    reset();
}

// Only the texts go back; the balance box keeps the colour show() last gave it.
void CashTotalsPanel::reset()
{
    for (QLineEdit *b : {txt_Deposite_Value, txt_Deposite_Count, txt_Withdraw_Value, txt_Withdraw_Count,
                         txt_Total_Count, txt_Remain})
        b->setText(QStringLiteral("0"));
}

QStringList CashTotalsPanel::texts(const CashReports::Totals &t)
{
    // A kind without documents in the window shows "0" in its two boxes.
    const QString zero = QStringLiteral("0");
    // The optional sum decides for its count too: without t.deposits both strings are "0",
    // whatever depositCount holds. The count of all documents hangs on t.balance in the same way.
    return {t.deposits ? FormatTotal(*t.deposits) : zero,
            t.deposits ? QString::number(t.depositCount) : zero,
            t.withdrawals ? FormatTotal(*t.withdrawals) : zero,
            t.withdrawals ? QString::number(t.withdrawalCount) : zero,
            t.balance ? QString::number(t.count) : zero,
            t.balance ? FormatTotal(*t.balance) : zero};
}

void CashTotalsPanel::show(const CashReports::Totals &t)
{
    const QStringList shown = texts(t);
    QLineEdit *boxes[] = {txt_Deposite_Value, txt_Deposite_Count, txt_Withdraw_Value,
                          txt_Withdraw_Count, txt_Total_Count,    txt_Remain};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(shown.at(i));
    // The balance's colour tells its sign; with no document it stays as it was.
    if (t.balance)
        paintText(txt_Remain, *t.balance >= 0 ? QColor(0, 0x80, 0) : Qt::red);
}

void CashTotalsPanel::addSummaryFields(ReportDocument &doc, const QList<ReportTotal> &statements) const
{
    QList<TotalResult> results;
    for (const ReportTotal &s : statements)
        results << RunTotal(s);
    const QStringList shown = texts(CashReports::totalsFrom(results));
    // In the printed order: each count beside its sum.
    const std::pair<const QString &, int> items[] = {{DepositCountLabel, 1}, {DepositValueLabel, 0},
                                                     {WithdrawCountLabel, 3}, {WithdrawValueLabel, 2},
                                                     {TotalCountLabel, 4},    {RemainLabel, 5}};
    const char *fieldNames[] = {"qlbl_Deposite_Count", "qlbl_Deposite_Value", "qlbl_Withdraw_Count",
                                "qlbl_Withdraw_Value", "qlbl_Total_Count",    "qlbl_Remain"};
    QStringList fields;
    for (int i = 0; i < 6; ++i) {
        const QString name = QLatin1String(fieldNames[i]);
        doc.setField(name, items[i].first + u' ' + shown.at(items[i].second));
        fields << name;
    }
    doc.addSummary(fields, 2);
}
