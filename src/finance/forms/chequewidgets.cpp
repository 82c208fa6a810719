// The documents of a cheque and the clearing panel.
#include "finance/forms/chequewidgets.h"

#include "common/database.h"
#include "common/forms/messages.h"
#include "common/textutil.h"
#include "finance/financetexts.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using namespace FinanceTexts;

namespace {

// Shows the documents settled with a cheque and records whether the cheque has cleared. The tabs
// keep one model and one grid for payments and one for receipts; showCheque() filters both models,
// rereads them and puts a separately read count in each caption. The clearing panel remembers the
// identity given to its own showCheque(), and save() writes the chosen state and date for that
// identity, not for what the labels say. Success is announced by saved(); clear() drops the
// identity again.
DataGrid *documentsGrid(QWidget *parent, const char *name, SqlListModel *model)
{
    auto *g = new DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setListModel(model);
    g->setFocusPolicy(Qt::NoFocus); // skipped by Tab
    auto *l = new QVBoxLayout(parent);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(g);
    return g;
}

} // namespace

namespace {

// The tabs are never narrower than their titles (with their counts): a title is read whole, never
// scrolled half out of sight beside the list it stands by.
void keepTitlesWhole(QTabWidget *tabs)
{
    // The frame is counted on both sides: a tab bar of 240 with a frame of 2 needs 244. The
    // minimum is only ever raised, so the tabs do not shrink back when a later cheque has shorter
    // counts.
    const int titles = tabs->tabBar()->sizeHint().width() + 2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    if (tabs->minimumWidth() < titles)
        tabs->setMinimumWidth(titles);
}

} // namespace

ChequeDocumentTabs::ChequeDocumentTabs(ScheduleSide side, Cheques::DocumentsView view, QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("pgc_Pay_Rec"));
    // `table` picks whose documents are listed and `side` whose cheques they belong to, so the two
    // models differ in `table` alone. Both are children of the tabs and go with them.
    auto documents = [this, side, view](ScheduleSide table) {
        auto *m = new SqlListModel(this);
        m->setQuery(Cheques::documentsSelect(table), Cheques::documentsColumns(table, side, view));
        m->setDefaultOrder(0);
        return m;
    };
    m_payments = documents(ScheduleSide::Pay);
    m_receives = documents(ScheduleSide::Rec);
    tbs_Payments = new QWidget(this);
    tbs_Payments->setObjectName(QStringLiteral("tbs_Payments"));
    tbs_Receives = new QWidget(this);
    tbs_Receives->setObjectName(QStringLiteral("tbs_Receives"));
    grd_Payments = documentsGrid(tbs_Payments, "grd_Payments", m_payments);
    grd_Receives = documentsGrid(tbs_Receives, "grd_Receives", m_receives);
    addTab(tbs_Payments, PaymentDocs);
    addTab(tbs_Receives, ReceiptDocs);
    // Measured here with the bare captions; showCheque() measures again once counts have made them
    // longer.
    keepTitlesWhole(this);
}

void ChequeDocumentTabs::showCheque(const Cheques::Identity &cheque)
{
    const bool none = cheque.isEmpty();
    struct Tab
    {
        ScheduleSide table;
        SqlListModel *model;
        QWidget *page;
        QString caption;
    };
    for (const Tab &t : {Tab{ScheduleSide::Pay, m_payments, tbs_Payments, PaymentDocs},
                         Tab{ScheduleSide::Rec, m_receives, tbs_Receives, ReceiptDocs}}) {
        // No cheque: nothing matches the identity of no row.
        t.model->setFilter(none ? SqlFilter{QStringLiteral("1 = 0"), {}} : Cheques::documentsFilter(t.table, cheque));
        // Run for an empty identity too, so that the rows of the previous cheque leave the grid.
        const bool ran = t.model->refresh();
        const int at = indexOf(t.page);
        // Cleared before the outcome is known, otherwise the hint of an earlier failed read would
        // stay on a tab that now reads well.
        setTabToolTip(at, QString());
        if (none) {
            setTabText(at, t.caption);
            continue;
        }
        QSqlError error;
        // The count is asked for only when the list itself could be read. If the list failed, n
        // stays empty and the error comes from the model; if the count failed, documentCount() has
        // filled it. Either way the caption shows TabCountUnread.
        const std::optional<int> n = ran ? Cheques::documentCount(t.table, cheque, &error) : std::nullopt;
        if (!ran)
            error = t.model->lastError();
        // A count that cannot be read says so (the database's reason in the tab's hint), never a
        // count of nothing.
        setTabText(at, t.caption + TabCountOpen + (n ? QString::number(*n) : TabCountUnread) + TabCountClose);
        if (!n)
            setTabToolTip(at, dbReadErrorMessage(error));
    }
    keepTitlesWhole(this);
}

ChequeClearingPanel::ChequeClearingPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnl_Check_Pass"));
    setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(this);
    lbl_No_Fish = NamedLabel(this, "lbl_No_Fish", LblChequeNo);
    lbl_Payment_Date = NamedLabel(this, "lbl_Payment_Date", LblChequeDate);
    lbl_Bank_Name = NamedLabel(this, "lbl_Bank_Name", LblBank);
    lbl_Shobe_Name = NamedLabel(this, "lbl_Shobe_Name", LblBranch);
    lbl_Payment_Sum = NamedLabel(this, "lbl_Payment_Sum", LblChequeSum);
    for (QLabel *x : {lbl_No_Fish, lbl_Payment_Date, lbl_Bank_Name, lbl_Shobe_Name, lbl_Payment_Sum})
        l->addWidget(x);
    l->addSpacing(8);
    auto *passedRow = new QHBoxLayout;
    chk_Passed = new QRadioButton(PassedRadio, this);
    chk_Passed->setObjectName(QStringLiteral("chk_Passed"));
    txt_CheckPass_Date = new DateBox(this, "txt_CheckPass_Date");
    passedRow->addWidget(chk_Passed);
    passedRow->addWidget(new QLabel(OnDate, this));
    passedRow->addWidget(txt_CheckPass_Date);
    passedRow->addStretch(1);
    l->addLayout(passedRow);
    chk_Not_Passed = new QRadioButton(NotPassedRadio, this);
    chk_Not_Passed->setObjectName(QStringLiteral("chk_Not_Passed"));
    chk_Not_Passed->setChecked(true);
    l->addWidget(chk_Not_Passed);
    // The two choices exclude each other, so watching chk_Passed alone is enough: it toggles
    // whichever of the two is clicked.
    auto *group = new QButtonGroup(this);
    group->addButton(chk_Passed);
    group->addButton(chk_Not_Passed);
    auto *buttons = new QHBoxLayout;
    CMD_Accept = NamedButton(this, "CMD_Accept", Accept);
    CMD_Cancel = NamedButton(this, "CMD_Cancel", Cancel);
    buttons->addWidget(CMD_Accept);
    buttons->addWidget(CMD_Cancel);
    buttons->addStretch(1);
    l->addLayout(buttons);
    l->addStretch(1);
    // A click drops the result of save(); listeners learn of a written cheque from saved().
    connect(CMD_Accept, &QPushButton::clicked, this, &ChequeClearingPanel::save);
    // "Not cleared" takes the date away; "cleared" asks for one.
    connect(chk_Passed, &QRadioButton::toggled, this, &ChequeClearingPanel::syncDateBox);
}

// Disabling and emptying go together, so that a date typed before switching to "not cleared" is
// not handed on by save().
void ChequeClearingPanel::syncDateBox()
{
    txt_CheckPass_Date->setEnabled(chk_Passed->isChecked());
    if (!chk_Passed->isChecked())
        txt_CheckPass_Date->clear();
}

void ChequeClearingPanel::showCheque(const Cheques::Identity &c, qint64 amount, const QVariant &clearedOn)
{
    // Kept for save(), which has no other record of the cheque being shown.
    m_cheque = c;
    lbl_No_Fish->setText(LblChequeNo + c.number.toString().trimmed());
    lbl_Payment_Date->setText(LblChequeDate + c.date.trimmed());
    lbl_Bank_Name->setText(LblBank + c.bank.toString().trimmed());
    lbl_Shobe_Name->setText(LblBranch + c.branch.toString().trimmed());
    lbl_Payment_Sum->setText(LblChequeSum + FormatMoney(amount));
    // An empty text counts as not cleared, just like NULL.
    if (!clearedOn.isNull() && !clearedOn.toString().isEmpty()) {
        chk_Passed->setChecked(true);
        txt_CheckPass_Date->setText(clearedOn.toString());
    } else {
        chk_Not_Passed->setChecked(true);
        txt_CheckPass_Date->clear();
    }
    // Called outright because toggled() fires only on a change: going from one uncleared cheque to
    // another sends no signal, and the date box would keep its former state.
    syncDateBox();
}

void ChequeClearingPanel::clear()
{
    m_cheque = {};
    lbl_No_Fish->setText(LblChequeNo);
    lbl_Payment_Date->setText(LblChequeDate);
    lbl_Bank_Name->setText(LblBank);
    lbl_Shobe_Name->setText(LblBranch);
    lbl_Payment_Sum->setText(LblChequeSum);
    chk_Not_Passed->setChecked(true);
    syncDateBox();
}

bool ChequeClearingPanel::save()
{
    // This is the service's clear(), which records the clearing, not the panel's clear(), which
    // empties the display.
    const Cheques::ClearResult r = Cheques::clear(m_cheque, chk_Passed->isChecked(), txt_CheckPass_Date->text());
    // Written back before the status is looked at, so the box shows the date as the service
    // returned it even when the save is refused.
    txt_CheckPass_Date->setText(r.date);
    // A status without a case here would run on to saved() and count as written, so each kind of
    // refusal needs its own return.
    switch (r.status) {
    // With no cheque shown there is nothing to report, so this ends without a message.
    case Cheques::ClearResult::Status::NoCheque:
        return false;
    case Cheques::ClearResult::Status::BadDate:
        Msg::info(this, r.message);
        txt_CheckPass_Date->setFocus();
        return false;
    case Cheques::ClearResult::Status::Failed:
        Msg::error(this, r.message);
        return false;
    case Cheques::ClearResult::Status::Done:
        break;
    }
    emit saved();
    return true;
}
