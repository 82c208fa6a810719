// The cheque lists and their clearing panel.
#include "finance/forms/tfrm_rp_check.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "finance/financetexts.h"
#include "finance/forms/blinkingtotal.h"
#include "finance/forms/chequewidgets.h"
#include "finance/reportwindow.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/sqllistmodel.h"
#include "common/textutil.h"
#include "ui/datebox.h"
#include "ui/reportheader.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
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

} // namespace

ChequeListForm::ChequeListForm(ScheduleSide side, QWidget *parent) : QDialog(parent), m_side(side)
{
    const bool pay = side == ScheduleSide::Pay;
    setObjectName(pay ? QStringLiteral("Tfrm_rp_Check_Payments") : QStringLiteral("Tfrm_rp_Check_Receives"));
    setLayoutDirection(Qt::RightToLeft);
    const QString title = pay ? ChequesPaid : ChequesReceived;
    setWindowTitle(title);

    auto *main = new QVBoxLayout(this);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel4"));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(4, 0, 4, 0);
    lbl_Title = label(header, "lbl_Title", title);
    QFont f = lbl_Title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 3);
    lbl_Title->setFont(f);
    hl->addWidget(lbl_Title);
    hl->addStretch(1);
    lbl_Total = label(header, "lbl_Total", TotalAll);
    txt_Total = new QLineEdit(header);
    txt_Total->setObjectName(QStringLiteral("txt_Total"));
    txt_Total->setReadOnly(true);
    txt_Total->setFocusPolicy(Qt::NoFocus);
    txt_Total->setFixedWidth(90);
    QFont tf = txt_Total->font();
    tf.setBold(true);
    txt_Total->setFont(tf);
    QPalette red = txt_Total->palette();
    red.setColor(QPalette::Text, Qt::red);
    txt_Total->setPalette(red);
    blink = new BlinkingTotal(txt_Total);
    hl->addWidget(lbl_Total);
    hl->addWidget(txt_Total);
    main->addWidget(header);

    buildWindowPanel(this);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("spl_Main"));
    auto *top = new QWidget(split);
    auto *tl = new QHBoxLayout(top);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(buildList(top), 1);
    tl->addWidget(buildClearingPanel(top));
    split->addWidget(top);
    split->addWidget(buildDocuments(split));
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    main->addWidget(split, 1);

    auto *status = label(this, "lbl_Status", SortHint);
    main->addWidget(status);

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setSearchBox(TXT_SearchName, grd_Master_View);
    addAction(conv->calculatorAction());
    resize(1280, 700);
}

void ChequeListForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_placed && isWindow()) {
        m_placed = true;
        showMaximisedOnScreen(this);
    }
}

void ChequeListForm::buildWindowPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("pnl_View"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(panel);
    txt_From_Date = new DateBox(panel, "txt_From_Date");
    txt_To_Date = new DateBox(panel, "txt_To_Date");
    txt_From_Date->setText(DefaultFrom);
    txt_To_Date->setText(Vars().TodayJalali);
    cmd_Today_From = button(panel, "cmd_Today_From", Today);
    cmd_Today_To = button(panel, "cmd_Today_To", Today);
    Selection_Type = new QComboBox(panel);
    Selection_Type->setObjectName(QStringLiteral("Selection_Type"));
    Selection_Type->addItems({AllCheques, Passed, NotPassed});
    Selection_Type->setCurrentIndex(0);
    cmd_Report = button(panel, "cmd_Report", RunReport);
    cmd_Print = button(panel, "cmd_Print", Print);
    row->addWidget(new QLabel(FromDate, panel));
    row->addWidget(txt_From_Date);
    row->addWidget(cmd_Today_From);
    row->addSpacing(12);
    row->addWidget(new QLabel(ToDate, panel));
    row->addWidget(txt_To_Date);
    row->addWidget(cmd_Today_To);
    row->addSpacing(12);
    row->addWidget(new QLabel(ChequeState, panel));
    row->addWidget(Selection_Type);
    row->addSpacing(12);
    row->addWidget(cmd_Report);
    row->addWidget(cmd_Print);
    row->addStretch(1);
    static_cast<QVBoxLayout *>(layout())->addWidget(panel);
    connect(cmd_Today_From, &QPushButton::clicked, this, [this] { txt_From_Date->setText(Vars().TodayJalali); });
    connect(cmd_Today_To, &QPushButton::clicked, this, [this] { txt_To_Date->setText(Vars().TodayJalali); });
    connect(cmd_Report, &QPushButton::clicked, this, [this] { runReport(); });
    connect(cmd_Print, &QPushButton::clicked, this, &ChequeListForm::print);
}

QWidget *ChequeListForm::buildList(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pnl_List"));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);

    auto *bar = new QHBoxLayout;
    lbl_Search = label(box, "lbl_Search");
    TXT_SearchName = new QLineEdit(box);
    TXT_SearchName->setObjectName(QStringLiteral("TXT_SearchName"));
    TXT_SearchName->setMaximumWidth(220);
    // The start of a right-to-left list lies at the right: first and previous point there.
    cmd_First = button(box, "cmd_First", QStringLiteral(">|"));
    cmd_Prior = button(box, "cmd_Prior", QStringLiteral(">"));
    cmd_Next = button(box, "cmd_Next", QStringLiteral("<"));
    cmd_Last = button(box, "cmd_Last", QStringLiteral("|<"));
    cmd_First->setToolTip(NavFirst);
    cmd_Prior->setToolTip(NavPrior);
    cmd_Next->setToolTip(NavNext);
    cmd_Last->setToolTip(NavLast);
    for (QPushButton *b : {cmd_First, cmd_Prior, cmd_Next, cmd_Last}) {
        b->setFixedWidth(34);
        b->setLayoutDirection(Qt::LeftToRight);
    }
    lbl_Navigator = label(box, "lbl_Navigator");
    bar->addWidget(lbl_Search);
    bar->addWidget(TXT_SearchName);
    bar->addStretch(1);
    // The navigator reads right to left like the list: first at the right.
    bar->addWidget(cmd_First);
    bar->addWidget(cmd_Prior);
    bar->addWidget(lbl_Navigator);
    bar->addWidget(cmd_Next);
    bar->addWidget(cmd_Last);
    l->addLayout(bar);

    m_list = new SqlListModel(this);
    m_list->setQuery(Cheques::listSelect(m_side), Cheques::listColumns(m_side));
    m_list->setGroupBy(Cheques::listGroupBy(m_side));
    // Until the user sorts: the latest cheques first.
    m_list->setDefaultOrder(0, Qt::DescendingOrder);
    m_list->setTieBreak(QStringLiteral("No_Fish"));
    grd_Master_View = new DataGrid(box);
    grd_Master_View->setObjectName(QStringLiteral("grd_Master_View"));
    grd_Master_View->setListModel(m_list);
    grd_Master_View->setSearchBox(TXT_SearchName, lbl_Search);
    grd_Master_View->setFooterVisible(true);
    l->addWidget(grd_Master_View, 1);

    connect(grd_Master_View, &DataGrid::currentRowChanged, this, [this] {
        updateNavigator();
        if (m_canShowOnScroll)
            showCheque();
    });
    connect(m_list, &SqlListModel::totalsReady, this, [this] {
        showTotal();
        updateNavigator();
    });
    auto move = [this](int to) {
        const int rows = m_list->rowCount();
        if (rows == 0)
            return;
        int r = grd_Master_View->currentRow();
        if (to == -2) { // last: read to the end
            while (m_list->canFetchMore())
                m_list->fetchMore();
            r = m_list->rowCount() - 1;
        } else if (to == 0) {
            r = 0;
        } else {
            r = qBound(0, r + to, m_list->rowCount() - 1);
            if (to > 0 && r == m_list->rowCount() - 1 && m_list->canFetchMore())
                m_list->fetchMore();
        }
        grd_Master_View->setCurrentIndex(m_list->index(r, 0));
    };
    connect(cmd_First, &QPushButton::clicked, this, [move] { move(0); });
    connect(cmd_Prior, &QPushButton::clicked, this, [move] { move(-1); });
    connect(cmd_Next, &QPushButton::clicked, this, [move] { move(1); });
    connect(cmd_Last, &QPushButton::clicked, this, [move] { move(-2); });
    return box;
}

QWidget *ChequeListForm::buildClearingPanel(QWidget *parent)
{
    auto *panel = new ChequeClearingPanel(parent);
    panel->setFixedWidth(300);
    m_clearing = panel;
    lbl_No_Fish = panel->lbl_No_Fish;
    lbl_Payment_Date = panel->lbl_Payment_Date;
    lbl_Bank_Name = panel->lbl_Bank_Name;
    lbl_Shobe_Name = panel->lbl_Shobe_Name;
    lbl_Payment_Sum = panel->lbl_Payment_Sum;
    chk_Passed = panel->chk_Passed;
    chk_Not_Passed = panel->chk_Not_Passed;
    txt_CheckPass_Date = panel->txt_CheckPass_Date;
    CMD_Accept = panel->CMD_Accept;
    CMD_Cancel = panel->CMD_Cancel;
    connect(panel, &ChequeClearingPanel::saved, this, &ChequeListForm::clearingSaved);
    connect(CMD_Cancel, &QPushButton::clicked, this, &ChequeListForm::showCheque);
    return panel;
}

QWidget *ChequeListForm::buildDocuments(QWidget *parent)
{
    m_documents = new ChequeDocumentTabs(m_side, parent);
    pgc_Pay_Rec = m_documents;
    tbs_Payments = m_documents->tbs_Payments;
    tbs_Receives = m_documents->tbs_Receives;
    grd_Payments = m_documents->grd_Payments;
    grd_Receives = m_documents->grd_Receives;
    return m_documents;
}

bool ChequeListForm::runReport()
{
    m_canShowOnScroll = false;
    const ReportWindow w = ReportWindow::check(txt_From_Date->text(), txt_To_Date->text());
    txt_From_Date->setText(w.from);
    txt_To_Date->setText(w.to);
    if (!w.ok) {
        Msg::info(this, w.message);
        (w.fromAtFault ? txt_From_Date : txt_To_Date)->setFocus();
        return false;
    }
    const int state = Selection_Type->currentIndex();
    const Cheques::State s = state == 1 ? Cheques::State::Passed
                             : state == 2 ? Cheques::State::NotPassed
                                          : Cheques::State::All;
    lbl_Total->setText(state == 1 ? TotalPassed : state == 2 ? TotalNotPassed : TotalAll);
    m_list->setFilter(Cheques::listFilter(m_side, w.from, w.to, s));
    m_from = w.from;
    m_to = w.to;
    txt_Total->clear();
    return openList();
}

bool ChequeListForm::openList()
{
    m_canShowOnScroll = false;
    m_ran = m_list->refresh();
    if (!m_ran)
        Msg::error(this, dbErrorMessage(m_list->lastError()));
    else
        m_list->computeTotalsInBackground();
    if (m_list->rowCount() > 0)
        grd_Master_View->setCurrentIndex(m_list->index(0, 0));
    showCheque();
    m_canShowOnScroll = true;
    updateNavigator();
    return m_ran;
}

void ChequeListForm::showTotal()
{
    if (m_list->totalsKnown())
        txt_Total->setText(QString::number(m_list->totalRows()));
}

void ChequeListForm::updateNavigator()
{
    const int row = grd_Master_View->currentRow();
    const QString count = m_list->totalsKnown() ? QString::number(m_list->totalRows()) : QStringLiteral("…");
    lbl_Navigator->setText(m_ran ? QStringLiteral("%1 %2 %3").arg(row + 1).arg(NavigatorWord, count) : QString());
}

Cheques::Identity ChequeListForm::currentCheque() const
{
    const int r = grd_Master_View->currentRow();
    if (!m_ran || r < 0)
        return {};
    return {m_list->value(r, QStringLiteral("No_Fish")), m_list->value(r, QStringLiteral("Bank_Name")),
            m_list->value(r, QStringLiteral("Shobe_Name")), m_list->value(r, Cheques::dateField(m_side)).toString()};
}

void ChequeListForm::showCheque()
{
    const int r = grd_Master_View->currentRow();
    if (!m_ran || r < 0) {
        m_documents->showCheque({});
        return;
    }
    const Cheques::Identity c = currentCheque();
    m_documents->showCheque(c);
    m_clearing->showCheque(c, m_list->value(r, Cheques::sumField(m_side)).toLongLong(),
                           m_list->value(r, QStringLiteral("CheckPass_Date")));
}

void ChequeListForm::saveClearing()
{
    m_clearing->save();
}

void ChequeListForm::clearingSaved()
{
    Shell::requestDashboardRecount();
    // The list again with the window and state of the last run, on its first row.
    openList();
}

ReportDocument ChequeListForm::printDocument() const
{
    ReportTable table({ReportColumn{ChequeDate, 1.2, CellFormat::Date}, ReportColumn{ChequeNo, 1.4},
                       ReportColumn{ColBank, 1.5}, ReportColumn{ColBranch, 1.5},
                       ReportColumn{ChequeSum, 1.5, CellFormat::Money}});
    table.lineNumberCaption = RowNo;
    if (m_side == ScheduleSide::Rec)
        table.countCaption = CountCaption;
    const QStringList fields = {Cheques::dateField(m_side), QStringLiteral("No_Fish"), QStringLiteral("Bank_Name"),
                                QStringLiteral("Shobe_Name"), Cheques::sumField(m_side)};
    QList<int> cols;
    for (const QString &f : fields)
        cols << m_list->columnIndex(f);
    m_list->forEachRow([&](const QVariantList &row) {
        QVariantList cells;
        for (int c : cols)
            cells << row.value(c);
        table.addRow(cells);
        return true;
    });
    ReportDocument doc;
    ReportHeader h = ReportHeader::forOffice(lbl_Title->text());
    h.window = ReportWindowText(m_from, m_to);
    h.applyTo(doc);
    doc.addTable(table);
    return doc;
}

void ChequeListForm::print()
{
    if (!runReport())
        return;
    m_canShowOnScroll = false;
    PrintPreviewDialog::preview(printDocument(), this);
    m_canShowOnScroll = true;
}
