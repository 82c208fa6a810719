// The two totals panels of the policy forms.
#include "policies/forms/policytotalsstrip.h"
#include "common/forms/messages.h"
#include "common/database.h"

#include "common/textutil.h"
#include "policies/forms/policyformtexts.h"
#include "ui/namedwidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>

namespace {

using namespace PolicyFormTexts;

// Shows two framed groups of amounts, the payable side above the receivable one, each with a
// total, the part done and a remainder. The constructor builds both through panel(), which hands
// the labels back into the public members. Amounts then reach the labels through setBalances(),
// where showRemainder() picks caption, colour and difference for each side. showBalancesOf() loads
// the balances of a policy first, while clear() passes empty ones.
const QColor Red(255, 0, 0);
const QColor Maroon(128, 0, 0);

// The four label parameters are references to pointers, so the members passed in point to the new
// labels on return. The remainder's caption is a label of its own because its text and colour
// change with the balance.
QGroupBox *panel(QWidget *parent, const char *name, const QString &title, const QString &doneCaption,
                 QLabel *&total, QLabel *&done, QLabel *&remainCaption, QLabel *&remain, const char *totalName,
                 const char *doneName, const char *remainName, const char *remainCaptionName)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto *g = new QGridLayout(box);
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(2);
    total = AmountLabel(box, totalName);
    done = AmountLabel(box, doneName);
    remain = AmountLabel(box, remainName);
    remainCaption = NamedLabel(box, remainCaptionName, RemainCaptionPanel);
    PlaceCaptioned(g, 0, 0, TotalCaption, total);
    PlaceCaptioned(g, 1, 0, doneCaption, done);
    g->addWidget(remainCaption, 2, 0);
    g->addWidget(remain, 2, 1);
    g->setColumnStretch(1, 1);
    return box;
}

void paint(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The remainder of one side: what is still owed, or the excess when more was settled than owed.
void showRemainder(QLabel *caption, QLabel *remain, qint64 total, qint64 done, const QString &excessCaption)
{
    // Both labels keep the colour of the previous call, so the normal colours are restored first;
    // otherwise maroon from an overpaid policy would stay on the next one.
    paint(remain, Red);
    paint(caption, Qt::black);
    // With total 1000 and done 400 this shows 600 in red; with done 1200 it shows 200 in maroon
    // under the excess caption. The difference is taken larger minus smaller, so no minus sign
    // appears.
    if (total > done) {
        caption->setText(RemainCaption);
        remain->setText(FormatMoney(total - done));
    } else if (done > total) {
        caption->setText(excessCaption);
        paint(remain, Maroon);
        paint(caption, Maroon);
        remain->setText(FormatMoney(done - total));
    } else {
        caption->setText(RemainCaption);
        remain->setText(QStringLiteral("0"));
    }
}

} // namespace

PolicyTotalsStrip::PolicyTotalsStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnl_Totals"));
    auto *row = new QVBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(panel(this, "grp_Pay_Totals", PayPanel, PaidCaption, lbl_Pay_Total, lbl_Pay_Done,
                         lbl_Pay_RemainCaption, lbl_Pay_Remain, "lbl_Pay_Total", "lbl_Pay_Done", "lbl_Pay_Remain",
                         "lbl_Pay_RemainCaption"));
    row->addWidget(panel(this, "grp_Rec_Totals", RecPanel, SettledCaption, lbl_Rec_Total, lbl_Rec_Done,
                         lbl_Rec_RemainCaption, lbl_Rec_Remain, "lbl_Rec_Total", "lbl_Rec_Done", "lbl_Rec_Remain",
                         "lbl_Rec_RemainCaption"));
    row->addStretch(1);
    lbl_Rec_Done->setToolTip(SettledHint);
    // Has to come after both panel() calls, since setBalances() writes through all eight label
    // pointers.
    clear();
}

void PolicyTotalsStrip::setBalances(const PolicyBalances &b)
{
    lbl_Pay_Total->setText(FormatMoney(b.payTotal));
    lbl_Pay_Done->setText(FormatMoney(b.paid));
    lbl_Rec_Total->setText(FormatMoney(b.recTotal));
    lbl_Rec_Done->setText(FormatMoney(b.settled));
    showRemainder(lbl_Pay_RemainCaption, lbl_Pay_Remain, b.payTotal, b.paid, OverpaidCaption);
    showRemainder(lbl_Rec_RemainCaption, lbl_Rec_Remain, b.recTotal, b.settled, OverreceivedCaption);
}

void PolicyTotalsStrip::showBalancesOf(int idIns)
{
    QSqlError e;
    if (const std::optional<PolicyBalances> b = LoadPolicyBalances(idIns, &e)) {
        setBalances(*b);
        return;
    }
    // The two remainder captions are not in this list and keep their last text and colour.
    for (QLabel *l : {lbl_Pay_Total, lbl_Pay_Done, lbl_Pay_Remain, lbl_Rec_Total, lbl_Rec_Done, lbl_Rec_Remain})
        l->clear();
    Msg::error(this, dbReadErrorMessage(e));
}

void PolicyTotalsStrip::clear()
{
    // Empty balances count as equal on both sides, so the remainders become "0" under the normal
    // caption and a former excess disappears.
    setBalances(PolicyBalances{});
}
