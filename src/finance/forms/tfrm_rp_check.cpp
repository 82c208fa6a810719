// The cheque lists and their clearing panel.
#include "finance/forms/tfrm_rp_check.h"

#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "finance/financetexts.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "ui/datebox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FinanceTexts;

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

DataGrid *documentsGrid(QWidget *parent, const char *name, SqlListModel *model)
{
    auto *g = new DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setListModel(model);
    g->setFocusPolicy(Qt::NoFocus); // skipped by Tab
    return g;
}

Cheques::State stateOf(int index)
{
    return index == 1 ? Cheques::State::Passed : index == 2 ? Cheques::State::NotPassed : Cheques::State::All;
}

} // namespace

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
    setupList(Cheques::listSelect(side), Cheques::listColumns(side),
              Cheques::listColumns(side).value(0).field, Qt::DescendingOrder, QStringLiteral("No_Fish"));
    list()->setGroupBy(Cheques::listGroupBy(side));
    setWaitBoxShown(false);
    // The grid's own find box and footer; nothing of this list goes to a sheet.
    grd_Detail->setObjectName(QStringLiteral("grd_Master_View"));
    grd_Master_View = grd_Detail;
    useFindPanel({});
    cmd_Export->hide();
    lbl_Total->setText(TotalAll);

    Selection_Type = new QComboBox(this);
    Selection_Type->setObjectName(QStringLiteral("Selection_Type"));
    Selection_Type->addItems({AllCheques, Passed, NotPassed});
    Selection_Type->setCurrentIndex(0);
    rowHeaderRow()->addWidget(new QLabel(ChequeState, this));
    rowHeaderRow()->addWidget(Selection_Type);
    rowHeaderRow()->addStretch(1);

    addBesideList(buildClearingPanel());
    addBelowList(buildDocuments());
}

QWidget *ChequeListForm::buildClearingPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnl_Check_Pass"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(300);
    auto *l = new QVBoxLayout(panel);
    lbl_No_Fish = label(panel, "lbl_No_Fish", LblChequeNo);
    lbl_Payment_Date = label(panel, "lbl_Payment_Date", LblChequeDate);
    lbl_Bank_Name = label(panel, "lbl_Bank_Name", LblBank);
    lbl_Shobe_Name = label(panel, "lbl_Shobe_Name", LblBranch);
    lbl_Payment_Sum = label(panel, "lbl_Payment_Sum", LblChequeSum);
    for (QLabel *x : {lbl_No_Fish, lbl_Payment_Date, lbl_Bank_Name, lbl_Shobe_Name, lbl_Payment_Sum})
        l->addWidget(x);
    l->addSpacing(8);
    auto *passedRow = new QHBoxLayout;
    chk_Passed = new QRadioButton(PassedRadio, panel);
    chk_Passed->setObjectName(QStringLiteral("chk_Passed"));
    txt_CheckPass_Date = new DateBox(panel, "txt_CheckPass_Date");
    passedRow->addWidget(chk_Passed);
    passedRow->addWidget(new QLabel(OnDate, panel));
    passedRow->addWidget(txt_CheckPass_Date);
    passedRow->addStretch(1);
    l->addLayout(passedRow);
    chk_Not_Passed = new QRadioButton(NotPassedRadio, panel);
    chk_Not_Passed->setObjectName(QStringLiteral("chk_Not_Passed"));
    chk_Not_Passed->setChecked(true);
    l->addWidget(chk_Not_Passed);
    auto *group = new QButtonGroup(panel);
    group->addButton(chk_Passed);
    group->addButton(chk_Not_Passed);
    auto *buttons = new QHBoxLayout;
    CMD_Accept = button(panel, "CMD_Accept", Accept);
    CMD_Cancel = button(panel, "CMD_Cancel", Cancel);
    buttons->addWidget(CMD_Accept);
    buttons->addWidget(CMD_Cancel);
    buttons->addStretch(1);
    l->addLayout(buttons);
    l->addStretch(1);
    connect(CMD_Accept, &QPushButton::clicked, this, &ChequeListForm::saveClearing);
    connect(CMD_Cancel, &QPushButton::clicked, this, &ChequeListForm::showCheque);
    return panel;
}

QWidget *ChequeListForm::buildDocuments()
{
    pgc_Pay_Rec = new QTabWidget(this);
    pgc_Pay_Rec->setObjectName(QStringLiteral("pgc_Pay_Rec"));
    pgc_Pay_Rec->setMinimumHeight(170);
    m_payTab = PaymentDocs;
    m_recTab = ReceiptDocs;
    const bool pay = m_side == ScheduleSide::Pay;
    auto documents = [this](ScheduleSide table, bool longRev) {
        auto *m = new SqlListModel(this);
        m->setQuery(Cheques::documentsSelect(table), Cheques::documentsColumns(table, longRev));
        m->setDefaultOrder(0);
        return m;
    };
    m_payments = documents(ScheduleSide::Pay, false);
    m_receives = documents(ScheduleSide::Rec, !pay);
    tbs_Payments = new QWidget(pgc_Pay_Rec);
    tbs_Payments->setObjectName(QStringLiteral("tbs_Payments"));
    tbs_Receives = new QWidget(pgc_Pay_Rec);
    tbs_Receives->setObjectName(QStringLiteral("tbs_Receives"));
    grd_Payments = documentsGrid(tbs_Payments, "grd_Payments", m_payments);
    grd_Receives = documentsGrid(tbs_Receives, "grd_Receives", m_receives);
    for (auto [tab, grid] : {std::pair<QWidget *, DataGrid *>{tbs_Payments, grd_Payments}, {tbs_Receives, grd_Receives}}) {
        auto *l = new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
    }
    pgc_Pay_Rec->addTab(tbs_Payments, m_payTab);
    pgc_Pay_Rec->addTab(tbs_Receives, m_recTab);
    return pgc_Pay_Rec;
}

SqlFilter ChequeListForm::listFilter(const QString &from, const QString &to) const
{
    const int state = Selection_Type->currentIndex();
    lbl_Total->setText(state == 1 ? TotalPassed : state == 2 ? TotalNotPassed : TotalAll);
    return Cheques::listFilter(m_side, from, to, stateOf(state));
}

void ChequeListForm::listRan()
{
    // The first cheque, or an empty panel and empty tabs.
    showCheque();
}

void ChequeListForm::showRow(int row)
{
    Q_UNUSED(row)
    showCheque();
}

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
    if (!hasRun() || r < 0) {
        showDocuments({});
        return;
    }
    const Cheques::Identity c = currentCheque();
    showDocuments(c);
    lbl_No_Fish->setText(LblChequeNo + c.number.toString());
    lbl_Payment_Date->setText(LblChequeDate + c.date);
    lbl_Bank_Name->setText(LblBank + c.bank.toString());
    lbl_Shobe_Name->setText(LblBranch + c.branch.toString());
    lbl_Payment_Sum->setText(LblChequeSum + FormatMoney(list()->value(r, Cheques::sumField(m_side)).toLongLong()));
    const QVariant cleared = list()->value(r, QStringLiteral("CheckPass_Date"));
    if (!cleared.isNull()) {
        txt_CheckPass_Date->setText(cleared.toString());
        chk_Passed->setChecked(true);
    } else {
        txt_CheckPass_Date->clear();
        chk_Not_Passed->setChecked(true);
    }
}

void ChequeListForm::showDocuments(const Cheques::Identity &cheque)
{
    const bool none = cheque.isEmpty();
    struct Tab
    {
        ScheduleSide table;
        SqlListModel *model;
        QWidget *page;
        QString caption;
    };
    for (const Tab &t : {Tab{ScheduleSide::Pay, m_payments, tbs_Payments, m_payTab},
                         Tab{ScheduleSide::Rec, m_receives, tbs_Receives, m_recTab}}) {
        // No cheque: nothing matches the identity of no row.
        t.model->setFilter(none ? SqlFilter{QStringLiteral("1 = 0"), {}} : Cheques::documentsFilter(t.table, cheque));
        const bool ran = t.model->refresh();
        const int at = pgc_Pay_Rec->indexOf(t.page);
        if (none) {
            pgc_Pay_Rec->setTabText(at, t.caption);
            continue;
        }
        QSqlError error;
        const std::optional<int> n = ran ? Cheques::documentCount(t.table, cheque, &error) : std::nullopt;
        if (!ran)
            error = t.model->lastError();
        // A count that cannot be read shows the error, never a count of nothing.
        pgc_Pay_Rec->setTabText(at, n ? t.caption + TabCountOpen + QString::number(*n) + TabCountClose
                                      : t.caption + TabCountOpen + dbErrorMessage(error) + TabCountClose);
    }
}

void ChequeListForm::saveClearing()
{
    const Cheques::Identity c = currentCheque();
    const Cheques::ClearResult r = Cheques::clear(c, chk_Passed->isChecked(), txt_CheckPass_Date->text());
    txt_CheckPass_Date->setText(r.date);
    switch (r.status) {
    case Cheques::ClearResult::Status::NoCheque:
        return;
    case Cheques::ClearResult::Status::BadDate:
        Msg::info(this, r.message);
        txt_CheckPass_Date->setFocus();
        return;
    case Cheques::ClearResult::Status::Failed:
        Msg::error(this, r.message);
        return;
    case Cheques::ClearResult::Status::Done:
        break;
    }
    Shell::requestDashboardRecount();
    // The list again with the window and state of the last run, on its first row.
    rerunList();
}

ReportDocument ChequeListForm::printDocument() const
{
    ReportTable table({ReportColumn{ChequeDate, 1.2, CellFormat::Date}, ReportColumn{ChequeNo, 1.4},
                       ReportColumn{ColBank, 1.5}, ReportColumn{ColBranch, 1.5},
                       ReportColumn{ChequeSum, 1.5, CellFormat::Money}});
    table.lineNumberCaption = RowNo;
    if (m_side == ScheduleSide::Rec)
        table.countCaption = CountCaption;
    const SqlListModel *m = list();
    const QStringList fields = {Cheques::dateField(m_side), QStringLiteral("No_Fish"), QStringLiteral("Bank_Name"),
                                QStringLiteral("Shobe_Name"), Cheques::sumField(m_side)};
    QList<int> cols;
    for (const QString &f : fields)
        cols << m->columnIndex(f);
    if (hasRun()) {
        m->forEachRow([&](const QVariantList &row) {
            QVariantList cells;
            for (int c : cols)
                cells << row.value(c);
            table.addRow(cells);
            return true;
        });
    }
    ReportDocument doc = standardDocument();
    doc.addTable(table);
    return doc;
}
