// The receivable dues.
#include "finance/forms/tfrm_rp_receives.h"

#include "common/forms/grouppicture.h"
#include "common/globals.h"
#include "finance/duelists.h"
#include "finance/forms/settlementcall.h"
#include "finance/forms/tfrm_rp_payments.h"
#include "finance/percentlistmodel.h"
#include "reportframe/reporttexts.h"
#include "platform/forms/datagrid.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Lists the receivable dues in a mode taken from the global program variables at construction:
// all, life only, by marketer or by customer. When the form is opened for one marketer, the
// constructor moves the global flag into m_preset, the first showEvent fills in the code, and a
// queued step looks it up and runs the report if it is found. After that the hooks work as in the
// payable dues, with one dueFilter condition for rows and totals. The print adds the chosen party
// as a sub-title.
Tfrm_rp_Receives::Tfrm_rp_Receives(QWidget *parent) : ReportForm(QStringLiteral("Tfrm_rp_Receives"), parent)
{
    using namespace ReportTexts;
    const ProgramVars &v = Vars();
    m_life = v.LifeInsOnly;
    // v refers to the live globals, so the flag has to be copied before the next line clears it;
    // from here on m_preset is tested instead of v.
    m_preset = v.OpenedFromVisitorsForm;
    Vars().OpenedFromVisitorsForm = false; // read once
    m_model = new PercentListModel(this);
    setupList(DueLists::listSql(ScheduleSide::Rec), DueLists::listColumns(ScheduleSide::Rec),
              DueLists::initialSort(ScheduleSide::Rec), Qt::DescendingOrder, DueLists::tieBreak(ScheduleSide::Rec), m_model);
    DueLists::setPercents(ScheduleSide::Rec, *m_model);
    setWaitBoxShown(false);

    header = std::make_unique<InstalmentHeader>(this, rowHeaderRow(), ScheduleSide::Rec);
    img_isLifeIns = NamedLabel(this, "img_isLifeIns");
    img_isLifeIns->setPixmap(GroupPicture(5, 32));
    // Life mode shows its mark from the start here, not only after the first run.
    img_isLifeIns->setVisible(m_life);
    rowHeaderRow()->addWidget(img_isLifeIns);
    enableSms(SmsListSource::ReceivableDues, m_life);
    panel = new DuesTotalsPanel(totalsArea(), DuesCost, Paid, Remain, "txt_SumOfReceive", "lbl_Receive_Percent");

    // A preset marketer needs the chooser even when ReceivablesByVisitor is off, because showEvent
    // writes into its code box. The customer test below is separate, so both choosers can be on
    // show.
    if (v.ReceivablesByVisitor || m_preset)
        showVisitorChooser();
    if (v.ReceivablesByCustomer)
        showCustomerChooser();
    if (m_life) {
        lbl_Title->setText(LifeDuesTitle);
        setWindowTitle(LifeDuesTitle);
    }

    connect(header->cmd_Settle, &QPushButton::clicked, this, &Tfrm_rp_Receives::receiveCurrent);
    connect(grd_Detail, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            receiveCurrent();
    });
}

// Covers a form that is destroyed without passing through done.
Tfrm_rp_Receives::~Tfrm_rp_Receives()
{
    Vars().OpenedFromVisitorsForm = false;
}

void Tfrm_rp_Receives::done(int result)
{
    // The marketer preselection is for this opening only.
    Vars().OpenedFromVisitorsForm = false;
    ReportForm::done(result);
}

void Tfrm_rp_Receives::showEvent(QShowEvent *event)
{
    ReportForm::showEvent(event);
    if (!m_preset)
        return;
    // Show events can come again, for instance after the form was hidden; dropping the flag first
    // limits the automatic run to one per form.
    m_preset = false;
    // Opened for one marketer: the code looked up as when the box is left, then the run.
    txt_VisitorCode->setText(QString::number(Vars().SelectedVisitorCode));
    // The zero timer puts the lookup and the run off until control is back in the event loop,
    // after this show event. With this as context, the call is dropped if the form is destroyed
    // first. An unknown code leaves the list without a run.
    QTimer::singleShot(0, this, [this] {
        lookUpVisitor(false);
        if (visitorFound())
            runReport();
    });
}

SqlFilter Tfrm_rp_Receives::listFilter(const QString &from, const QString &to) const
{
    return DueLists::dueFilter(ScheduleSide::Rec, from, to, m_life);
}

QList<ReportTotal> Tfrm_rp_Receives::totals(const QString &from, const QString &to) const
{
    // Built once and given to both totals, which showTotals reads back in this order.
    const SqlFilter filter = DueLists::dueFilter(ScheduleSide::Rec, from, to, m_life);
    return {DueLists::expectedTotal(ScheduleSide::Rec, filter), DueLists::settledTotal(ScheduleSide::Rec, filter)};
}

void Tfrm_rp_Receives::showTotals(const QList<TotalResult> &results)
{
    panel->show(results.at(0), results.at(1));
}

void Tfrm_rp_Receives::listRan()
{
    // Life mode shows its mark and hides the discount columns (not in the sheet) after each run.
    img_isLifeIns->setVisible(m_life);
    if (m_life) {
        grd_Detail->setColumnHidden(list()->columnIndex(QStringLiteral("SumOfRec_Discount")), true);
        grd_Detail->setColumnHidden(list()->columnIndex(QStringLiteral("PercentOfDiscount")), true);
    }
}

void Tfrm_rp_Receives::showRow(int row)
{
    header->show(*list(), row);
}

void Tfrm_rp_Receives::receiveCurrent()
{
    // The check sits here because both the button and a double click lead to this method.
    if (!hasRun())
        return;
    SettlementCall::open(ScheduleSide::Rec, SettlementCall::fromRow(*list(), grd_Detail->currentRow(), ScheduleSide::Rec),
                         this);
}

ReportDocument Tfrm_rp_Receives::printDocument() const
{
    // The sub-title names the party of the mode (the customer's when both are shown).
    QString sub;
    // isVisibleTo asks whether the panel would show if the form were shown, so the answer holds
    // even while the form itself is hidden. With neither panel on, the sub-title stays empty.
    if (pnl_Visitor->isVisibleTo(this))
        sub = lbl_VisitorName->text();
    if (pnl_Customer->isVisibleTo(this))
        sub = txt_Cust_Family->text();
    ReportDocument doc = standardDocument(sub);
    doc.addTable(printTable());
    return doc;
}

QList<ReportColumn> Tfrm_rp_Receives::printColumns() const
{
    return DuesPrintColumns(ScheduleSide::Rec);
}
