// The cheque reminders.
#include "reminders/forms/tfrm_alarm_check.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "finance/financetexts.h"
#include "finance/forms/chequewidgets.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "reminders/remindertexts.h"
#include "ui/blinkingtotal.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ReminderTexts;

namespace {

// The clearing panel's colour (0x00BBGGRR), a light blue.
constexpr unsigned ClearingColour = 16744576;

} // namespace

// Builds and runs the cheque list of one side, with the documents of the current cheque beside it.
// showRow hands the four-part identity from currentCheque to the document tabs, and the count from
// the background run arrives later in showTotal. registerState puts the clearing panel in place of
// the buttons and locks the list; closePanel undoes both. That panel's visibility is the form's
// only record of a registration in progress, and followRecount and Esc go by it. The widgets must
// exist before openList, as the row and count handlers write to them.
ChequeReminderForm::ChequeReminderForm(ScheduleSide side, const QString &objectName, QWidget *parent)
    : ReminderListForm(side == ScheduleSide::Pay ? ReminderKind::ChequePayments : ReminderKind::ChequeReceives,
                       objectName, parent),
      m_side(side)
{
    const bool pay = side == ScheduleSide::Pay;
    QVBoxLayout *main = mainLayout();

    pnl_Button = new QFrame(this);
    pnl_Button->setObjectName(QStringLiteral("pnl_Button"));
    pnl_Button->setFrameShape(QFrame::StyledPanel);
    auto *bar = new QHBoxLayout(pnl_Button);
    lbl_Search = NamedLabel(pnl_Button, "lbl_Search", ChequeSearchInitial);
    TXT_SearchName = TextBox(pnl_Button, "TXT_SearchName");
    TXT_SearchName->setFixedWidth(130);
    lbl_Total = NamedLabel(pnl_Button, "lbl_Total", ChequeCount);
    blink = BlinkingTotal::countBox(pnl_Button, "txt_Total", 55);
    // The count box is made by BlinkingTotal; txt_Total points to that same box, so what showTotal
    // writes appears in it.
    txt_Total = blink->box();
    cmd_Accept_Check = NamedButton(pnl_Button, "cmd_Accept_Check", CmdAcceptCheck);
    cmd_CustList_Form = NamedButton(pnl_Button, "cmd_CustList_Form", HintCustList);
    // The names of the next two buttons do not tell their work: cmd_Delete runs the list again and
    // deletes nothing, and cmd_Edit prints.
    cmd_Delete = NamedButton(pnl_Button, "cmd_Delete", CmdRefresh);
    cmd_Edit = NamedButton(pnl_Button, "cmd_Edit", HintPrint);
    cmd_Export = NamedButton(pnl_Button, "cmd_Export", HintExport);
    bar->addWidget(lbl_Search);
    bar->addWidget(TXT_SearchName);
    bar->addSpacing(10);
    bar->addWidget(lbl_Total);
    bar->addWidget(txt_Total);
    bar->addStretch(1);
    for (QPushButton *b : {cmd_Accept_Check, cmd_CustList_Form, cmd_Delete, cmd_Edit, cmd_Export})
        bar->addWidget(b);
    // The received cheques have no sending form: they show no SMS button.
    if (pay) {
        cmd_Send_SMS_To_All = NamedButton(pnl_Button, "cmd_Send_SMS_To_All", HintSms);
        bar->addWidget(cmd_Send_SMS_To_All);
        connect(cmd_Send_SMS_To_All, &QPushButton::clicked, this, [this] { sendSms(); });
    }
    main->addWidget(pnl_Button);

    pnl_Check_Pass = new ChequeClearingPanel(this);
    pnl_Check_Pass->setAutoFillBackground(true);
    QPalette pal = pnl_Check_Pass->palette();
    pal.setColor(QPalette::Window, QColor(BgrToHtml(ClearingColour)));
    pnl_Check_Pass->setPalette(pal);
    // Hidden until registerState shows it. It sits directly below pnl_Button in the layout, so
    // when one is hidden and the other shown they seem to trade places.
    pnl_Check_Pass->hide();
    main->addWidget(pnl_Check_Pass);

    // The cheques and, beside them, the documents of the current cheque: in a tab beside the main
    // window's side panel the list keeps its height for its rows; the handle between them gives
    // either side more width.
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("spl_Cheques"));
    split->setChildrenCollapsible(false);
    pnl_Show = new QWidget(split);
    pnl_Show->setObjectName(QStringLiteral("pnl_Show"));
    auto *show = new QVBoxLayout(pnl_Show);
    show->setContentsMargins(0, 0, 0, 0);
    show->setSpacing(2);
    grd_Detail = new DataGrid(pnl_Show);
    useGrid(grd_Detail);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);
    // Set after setSearchBox, which is given this label too, so the opening caption stands
    // whatever that call wrote there.
    lbl_Search->setText(ChequeSearchInitial);
    auto *navLine = new QHBoxLayout;
    DBNavigator1 = new ListNavigator(grd_Detail, pnl_Show);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->button(ListNavigator::PriorPage)->hide();
    DBNavigator1->button(ListNavigator::NextPage)->hide();
    lbl_Status = NamedLabel(pnl_Show, "lbl_Status", FinanceTexts::SortHint);
    lbl_Status->setWordWrap(true);
    navLine->addWidget(DBNavigator1);
    navLine->addWidget(lbl_Status, 1);
    show->addLayout(navLine);
    show->addWidget(grd_Detail, 1);
    pgc_Pay_Rec = new ChequeDocumentTabs(side, Cheques::DocumentsView::Reminder, split);
    // Wide enough for its two captions (the tabs keep room for them whole) and the insurer and
    // customer of each document.
    pgc_Pay_Rec->setMinimumWidth(qMax(360, pgc_Pay_Rec->minimumWidth()));
    // The documents of the list's own table first.
    if (!pay)
        pgc_Pay_Rec->setCurrentWidget(pgc_Pay_Rec->tbs_Receives);
    split->addWidget(pnl_Show);
    split->addWidget(pgc_Pay_Rec);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    main->addWidget(split, 1);

    connect(cmd_Accept_Check, &QPushButton::clicked, this, &ChequeReminderForm::registerState);
    connect(cmd_CustList_Form, &QPushButton::clicked, this, &ChequeReminderForm::openCustomerPolicies);
    connect(cmd_Delete, &QPushButton::clicked, this, &ChequeReminderForm::refreshList);
    connect(cmd_Edit, &QPushButton::clicked, this, [this] { print(); });
    connect(cmd_Export, &QPushButton::clicked, this, [this] { exportList(); });
    // Saving and cancelling end alike. closePanel writes nothing and does not run the list, so the
    // clearing panel itself has to store the data before it emits saved.
    connect(pnl_Check_Pass, &ChequeClearingPanel::saved, this, &ChequeReminderForm::closePanel);
    connect(pnl_Check_Pass->CMD_Cancel, &QPushButton::clicked, this, &ChequeReminderForm::closePanel);
    // Either signal may bring the number. showTotal ignores which one came and asks the model
    // afresh, so their order does not matter.
    connect(model(), &SqlListModel::rowsCounted, this, &ChequeReminderForm::showTotal);
    connect(model(), &SqlListModel::totalsReady, this, &ChequeReminderForm::showTotal);

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setSearchBox(TXT_SearchName, grd_Detail);
    // Esc first closes the clearing panel, then the list.
    conv->setEscapeHandler([this, conv] {
        if (isRegistering())
            closePanel();
        else
            conv->closeForm();
    });

    // Called from this constructor and not from the base one, because during the base constructor
    // a virtual call to showRow would not yet reach this class. The two final classes add no
    // overrides, so nothing of theirs is missed here.
    openList();
    // Without rows there is no cheque to show, so the tabs get an empty identity.
    if (model()->rowCount() == 0)
        pgc_Pay_Rec->showCheque({});
    model()->computeTotalsInBackground();
}

// Reads the identity from the list's own columns: number, bank, branch and the date field of this
// side. It is empty before the first run and when no row is current, so callers test isEmpty()
// before using it.
Cheques::Identity ChequeReminderForm::currentCheque() const
{
    const int r = currentRow();
    if (!hasRun() || r < 0)
        return {};
    SqlListModel *m = model();
    return {m->value(r, QStringLiteral("No_Fish")), m->value(r, QStringLiteral("Bank_Name")),
            m->value(r, QStringLiteral("Shobe_Name")), m->value(r, Cheques::dateField(m_side)).toString()};
}

// The row number is not used: currentCheque reads currentRow(), so the row to show must already be
// the current one when this is called.
void ChequeReminderForm::showRow(int row)
{
    Q_UNUSED(row)
    pgc_Pay_Rec->showCheque(currentCheque());
}

void ChequeReminderForm::showTotal()
{
    const qint64 n = model()->knownRows();
    // A negative number means the count is not known yet, and the box keeps what it holds. Zero is
    // a real count and is written as "0".
    if (n >= 0)
        txt_Total->setText(QString::number(n));
}

bool ChequeReminderForm::isRegistering() const
{
    // isVisibleTo and not isVisible: the answer stays true while the whole form is hidden, for
    // example in a tab that is not in front, so an open registration is not forgotten there.
    return pnl_Check_Pass->isVisibleTo(this);
}

void ChequeReminderForm::registerState()
{
    const Cheques::Identity c = currentCheque();
    if (c.isEmpty()) {
        Msg::info(this, NothingToRegister);
        return;
    }
    QSqlError error;
    // The clearing date is read before any panel is switched. On a database error the form stays
    // as it was, with its buttons shown and the list enabled.
    const QVariant cleared = Cheques::clearingDate(m_side, c, &error);
    if (error.isValid()) {
        showDbError(error);
        return;
    }
    // The amount comes from the list row, while the clearing date comes from the query just run,
    // so a clearing recorded since the list was filled is still shown.
    pnl_Check_Pass->showCheque(c, model()->value(currentRow(), Cheques::sumField(m_side)).toLongLong(), cleared);
    pnl_Button->hide();
    pnl_Check_Pass->show();
    // With the list disabled the user cannot move to another cheque while the panel is open on
    // this one.
    pnl_Show->setEnabled(false);
    (pnl_Check_Pass->chk_Passed->isChecked() ? static_cast<QWidget *>(pnl_Check_Pass->txt_CheckPass_Date)
                                             : pnl_Check_Pass->chk_Passed)
        ->setFocus();
}

void ChequeReminderForm::closePanel()
{
    pnl_Check_Pass->hide();
    pnl_Button->show();
    // Must come before setFocus, since Qt gives no focus to a disabled widget or to a child of
    // one.
    pnl_Show->setEnabled(true);
    grd_Detail->setFocus();
}

void ChequeReminderForm::refreshList()
{
    WaitBox wait(WaitRefresh);
    // The old count goes first, so it cannot be taken for the new one while the background count
    // runs. If the reload fails, the box stays empty.
    txt_Total->clear();
    if (!reload())
        return;
    // A refresh does not keep the user's place; it starts again at the first row.
    showFirstRow();
    if (model()->rowCount() == 0)
        pgc_Pay_Rec->showCheque({});
    model()->computeTotalsInBackground();
}

bool ChequeReminderForm::followRecount()
{
    // The check comes first, so during a registration the base version is not called and the
    // answer is false.
    return !isRegistering() && ReminderListForm::followRecount();
}

// Ends like refreshList, but without clearing the count or moving to the first row: the old number
// stays in the box until the new one is known.
void ChequeReminderForm::listFollowed()
{
    if (model()->rowCount() == 0)
        pgc_Pay_Rec->showCheque({});
    model()->computeTotalsInBackground();
}

// The customer is taken from the cheque's documents, not from the cheque row. With three documents
// and none current, r goes from -1 to 0 and the first one is used; with no documents r stays -1
// and the user gets the message.
void ChequeReminderForm::openCustomerPolicies()
{
    // The customer of the cheque's document in its own table, the current one or else the first.
    DataGrid *docs = m_side == ScheduleSide::Pay ? pgc_Pay_Rec->grd_Payments : pgc_Pay_Rec->grd_Receives;
    SqlListModel *m = pgc_Pay_Rec->documents(m_side);
    int r = docs->currentRow();
    if (r < 0 && m->rowCount() > 0)
        r = 0;
    if (currentCheque().isEmpty() || r < 0) {
        ShowNoPolicyFor(this, HintCustList);
        return;
    }
    OpenCustomerPolicies(this, HintCustList, m->value(r, QStringLiteral("idCust")).toInt(),
                         m->value(r, QStringLiteral("Cust_Name")).toString(),
                         m->value(r, QStringLiteral("Cust_Family")).toString());
}

QList<ReportColumn> ChequeReminderForm::printColumns() const
{
    // Captions are taken by position, so listColumns must give at least five columns in the order
    // date, number, bank, branch, sum. A changed order there would put wrong captions over the
    // printed values.
    const QList<ListColumn> cols = Cheques::listColumns(m_side);
    return {ReportColumn::of(cols.at(0).caption, Cheques::dateField(m_side), CellFormat::Date),
            ReportColumn::of(cols.at(1).caption, QStringLiteral("No_Fish")),
            ReportColumn::of(cols.at(2).caption, QStringLiteral("Bank_Name")),
            ReportColumn::of(cols.at(3).caption, QStringLiteral("Shobe_Name")),
            ReportColumn::of(cols.at(4).caption, Cheques::sumField(m_side), CellFormat::Money)};
}

// The two final classes only fix the side and the object name; all behaviour is in
// ChequeReminderForm.
Tfrm_Alarm_Check_Payments::Tfrm_Alarm_Check_Payments(QWidget *parent)
    : ChequeReminderForm(ScheduleSide::Pay, QStringLiteral("Tfrm_Alarm_Check_Payments"), parent)
{
}

Tfrm_Alarm_Check_Receives::Tfrm_Alarm_Check_Receives(QWidget *parent)
    : ChequeReminderForm(ScheduleSide::Rec, QStringLiteral("Tfrm_Alarm_Check_Receives"), parent)
{
}
