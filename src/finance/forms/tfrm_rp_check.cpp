// The cheque lists on the report frame.
#include "finance/forms/tfrm_rp_check.h"

#include "common/forms/formregistry.h"
#include "finance/financetexts.h"
#include "finance/forms/chequewidgets.h"
#include "reportframe/reporttexts.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace FinanceTexts;

namespace {

// Lists cheques in a date window and clearing state, and keeps a clearing panel and document tabs
// in step with the selected cheque. A run empties both, the filter takes its state from the combo
// index through stateOf, and showCheque then fills both from the current row. That method is the
// single path for a finished run, a row change, a cancelled entry and a saved one. In stateOf
// index 1 is passed, 2 is not passed, and anything else, including -1 for no selection, means all.
Cheques::State stateOf(int index)
{
    return index == 1 ? Cheques::State::Passed : index == 2 ? Cheques::State::NotPassed : Cheques::State::All;
}

} // namespace

// Builds the list first and then the parts around it. Many public members are only second names
// for widgets owned by the frame, the clearing panel or the document tabs, so they must be
// assigned after those objects exist.
ChequeListForm::ChequeListForm(ScheduleSide side, QWidget *parent)
    : ReportForm(side == ScheduleSide::Pay ? QStringLiteral("Tfrm_rp_Check_Payments")
                                           : QStringLiteral("Tfrm_rp_Check_Receives"),
                 parent),
      m_side(side)
{
    const QString title = side == ScheduleSide::Pay ? ChequesPaid : ChequesReceived;
    lbl_Title->setText(title);
    setWindowTitle(title);
    // Until the user sorts: the latest cheques first.
    const QList<ListColumn> columns = Cheques::listColumns(side);
    setupList(Cheques::listSelect(side), columns, Cheques::dateField(side), Qt::DescendingOrder,
              Cheques::listTieBreak());
    // The select yields one line per cheque only together with this grouping, and both depend on
    // the side.
    list()->setGroupBy(Cheques::listGroupBy(side));
    setWaitBoxShown(false);
    // The frame's grid is renamed and given a second pointer; grd_Detail and grd_Master_View are
    // the same widget.
    grd_Detail->setObjectName(QStringLiteral("grd_Master_View"));
    grd_Master_View = grd_Detail;
    // The list view's find box and a footer with the number of cheques found and their sum;
    // nothing of this list goes to a sheet.
    useFindPanel({{ReportTexts::TotalCount.chopped(2), QStringLiteral("No_Fish"), true},
                  {QString(), Cheques::sumField(side)}});
    cmd_Export->hide();
    lbl_Total->setText(TotalAll);

    // The entry order is fixed by stateOf and by the caption choice in listFilter, which both test
    // for index 1 and 2.
    Selection_Type = NamedCombo(this, "Selection_Type", {AllCheques, Passed, NotPassed});
    Selection_Type->setCurrentIndex(0);
    auto *state = NamedLabel(this, "lbl_Selection_Type", ChequeState);
    addWindowWidget(state);
    addWindowWidget(Selection_Type);

    m_clearing = new ChequeClearingPanel(this);
    m_clearing->setFixedWidth(300);
    lbl_No_Fish = m_clearing->lbl_No_Fish;
    lbl_Payment_Date = m_clearing->lbl_Payment_Date;
    lbl_Bank_Name = m_clearing->lbl_Bank_Name;
    lbl_Shobe_Name = m_clearing->lbl_Shobe_Name;
    lbl_Payment_Sum = m_clearing->lbl_Payment_Sum;
    chk_Passed = m_clearing->chk_Passed;
    chk_Not_Passed = m_clearing->chk_Not_Passed;
    txt_CheckPass_Date = m_clearing->txt_CheckPass_Date;
    CMD_Accept = m_clearing->CMD_Accept;
    CMD_Cancel = m_clearing->CMD_Cancel;
    connect(m_clearing, &ChequeClearingPanel::saved, this, &ChequeListForm::clearingSaved);
    // Cancelling reloads the cheque from the list row, which replaces whatever was entered in the
    // panel but not saved.
    connect(CMD_Cancel, &QPushButton::clicked, this, &ChequeListForm::showCheque);
    addBesideList(m_clearing);

    // The documents of the cheque under the list, the handle between them resizing both.
    m_documents = new ChequeDocumentTabs(side, Cheques::DocumentsView::ChequeList, this);
    m_documents->setMinimumHeight(120);
    pgc_Pay_Rec = m_documents;
    tbs_Payments = m_documents->tbs_Payments;
    tbs_Receives = m_documents->tbs_Receives;
    grd_Payments = m_documents->grd_Payments;
    grd_Receives = m_documents->grd_Receives;
    addBelowListResizable(m_documents);

    listView()->setHintText(SortHint);
}

SqlFilter ChequeListForm::listFilter(const QString &from, const QString &to) const
{
    const int state = Selection_Type->currentIndex();
    // The caption of the total is set along with the filter, so it names the state the list was
    // read with, not one picked afterwards.
    lbl_Total->setText(state == 1 ? TotalPassed : state == 2 ? TotalNotPassed : TotalAll);
    return Cheques::listFilter(m_side, from, to, stateOf(state));
}

void ChequeListForm::runStarting()
{
    // A refused run leaves no cheque to clear: the panel and the tabs empty with the list.
    m_clearing->clear();
    m_documents->showCheque({});
}

void ChequeListForm::listRan()
{
    // The first cheque, or an empty panel and empty tabs.
    showCheque();
}

void ChequeListForm::showRow(int row)
{
    // The row number is not needed because showCheque asks the grid for its current row.
    Q_UNUSED(row)
    showCheque();
}

// A cheque has no single id here: number, bank, branch and date together identify it, and the date
// field depends on the side. Before the first run or without a current row the result is an empty
// identity.
Cheques::Identity ChequeListForm::currentCheque() const
{
    const int r = grd_Master_View->currentRow();
    if (!hasRun() || r < 0)
        return {};
    const SqlListModel *m = list();
    return {m->value(r, QStringLiteral("No_Fish")), m->value(r, QStringLiteral("Bank_Name")),
            m->value(r, QStringLiteral("Shobe_Name")), m->value(r, Cheques::dateField(m_side)).toString()};
}

void ChequeListForm::showCheque()
{
    const int r = grd_Master_View->currentRow();
    // The same test as in currentCheque is repeated because the sum and clearing date below are
    // read directly with r, which must not be negative.
    if (!hasRun() || r < 0) {
        m_clearing->clear();
        m_documents->showCheque({});
        return;
    }
    const Cheques::Identity c = currentCheque();
    m_documents->showCheque(c);
    m_clearing->showCheque(c, list()->value(r, Cheques::sumField(m_side)).toLongLong(),
                           list()->value(r, QStringLiteral("CheckPass_Date")));
}

// Runs after the panel has saved. The edited cheque may no longer belong to the list: with the
// state "not passed", one just cleared drops out, so the selection starts again at the first row.
void ChequeListForm::clearingSaved()
{
    Shell::requestDashboardRecount();
    // The list again with the window and state of the last run, on its first row.
    if (rerunList() && list()->rowCount() > 0)
        grd_Master_View->moveToRow(0);
    // Called explicitly so that the panel and tabs are also right when the rerun failed, the list
    // came back empty, or row 0 was already the current one.
    showCheque();
}

QList<ReportColumn> ChequeListForm::printColumns() const
{
    // The captions are shared by both sides; only the date and sum fields change with the side.
    return {ReportColumn::of(ChequeNo, QStringLiteral("No_Fish")),
            ReportColumn::of(ChequeDate, Cheques::dateField(m_side), CellFormat::Date),
            ReportColumn::of(ColBank, QStringLiteral("Bank_Name")),
            ReportColumn::of(ColBranch, QStringLiteral("Shobe_Name")),
            ReportColumn::of(ChequeSum, Cheques::sumField(m_side), CellFormat::Money)};
}

ReportDocument ChequeListForm::printDocument() const
{
    ReportTable table = printTable();
    table.lineNumberCaption = RowNo;
    // Only the list of received cheques gets a count caption; the paid list is given an empty one.
    table.countCaption = m_side == ScheduleSide::Rec ? CountCaption : QString();
    ReportDocument doc = standardDocument();
    doc.addTable(table);
    return doc;
}
