// The office day journal.
#include "finance/forms/tfrm_rp_office_day.h"

#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "finance/financetexts.h"
#include "reportframe/forms/printcolumns.h"
#include "finance/forms/settlementcall.h"
#include "finance/officeday.h"
#include "finance/officedaytexts.h"
#include "finance/percentlistmodel.h"
#include "reportframe/reporttexts.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace T = OfficeDayTexts;

// Shows the journal of policy revisions for a day or window, optionally for one insurer, with the
// payable and receivable instalments of the current revision in two tabs below. Moving in the
// journal refilters both tabs, and an empty journal empties them. From a tab the user settles an
// instalment, after which that tab is read again on the same line. Printing joins each journal row
// with its instalments, which are read beforehand under the filter of the last run.
Tfrm_rp_Office_Day::Tfrm_rp_Office_Day(QWidget *parent) : ReportForm(QStringLiteral("Tfrm_rp_Office_Day"), parent)
{
    lbl_Title->setText(T::Caption);
    setWindowTitle(T::Caption);
    setupList(OfficeDay::journalSql(), OfficeDay::journalColumns(), OfficeDay::initialSort(), Qt::AscendingOrder,
              OfficeDay::tieBreak());
    setWaitBoxShown(false);
    // The footer counts the policies found by InsNo and sums the premium from pay_Ins_Cost.
    useFindPanel({{T::FooterCount, QStringLiteral("InsNo"), true}, {T::FooterPremium, QStringLiteral("pay_Ins_Cost")}});
    listView()->setRefreshButtonVisible(true);
    enableSms(SmsListSource::OfficeDay);

    // The insurer box: every insurer, or one.
    txt_Company_Name = NamedCombo(this, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(220);
    // The data value -1 stands for every insurer, and insurer() also returns it when no entry is
    // current. This entry is added before the query, so it is there even if the names cannot be
    // read.
    txt_Company_Name->addItem(T::AllInsurers, -1);
    QSqlError error;
    if (const auto list = OfficeDay::insurers(&error)) {
        for (const auto &[id, name] : *list)
            txt_Company_Name->addItem(name, id);
    } else {
        showDbError(error);
    }
    txt_Company_Name->setCurrentIndex(0);
    // On the window's line, before the report button: the list keeps the room of a line.
    auto *insurer = NamedLabel(this, "lbl_Company_Name", T::InsurerLabel);
    addWindowWidget(insurer);
    addWindowWidget(txt_Company_Name);

    // The two instalment tabs of the current revision, under the journal.
    pgc_Aghsat = new QTabWidget(this);
    pgc_Aghsat->setObjectName(QStringLiteral("pgc_Aghsat"));
    tbs_Pay_Aghsat = makeTab(ScheduleSide::Pay);
    tbs_Rec_Aghsat = makeTab(ScheduleSide::Rec);
    pgc_Aghsat->addTab(tbs_Pay_Aghsat, T::PayTab);
    pgc_Aghsat->addTab(tbs_Rec_Aghsat, T::RecTab);
    pgc_Aghsat->setMinimumHeight(150);
    addBelowListResizable(pgc_Aghsat);

    // The day itself unless changed.
    txt_From_Date->setText(Vars().TodayJalali);
    txt_To_Date->setText(Vars().TodayJalali);
}

Tfrm_rp_Office_Day::~Tfrm_rp_Office_Day() = default;

// Builds one instalment tab with its model, grid, footer and settle button, and stores the three
// in the members of its side. Both tabs must be built before a run, because row changes and
// settling look up the grid and model by side.
QWidget *Tfrm_rp_Office_Day::makeTab(ScheduleSide side)
{
    const bool pay = side == ScheduleSide::Pay;
    auto *tab = new QWidget(this);
    tab->setObjectName(pay ? QStringLiteral("tbs_Pay_Aghsat") : QStringLiteral("tbs_Rec_Aghsat"));
    auto *box = new QHBoxLayout(tab);
    box->setContentsMargins(2, 2, 2, 2);
    auto *model = new PercentListModel(this);
    model->setQuery(OfficeDay::instalmentSql(side), OfficeDay::instalmentColumns(side));
    model->setDefaultOrder(model->columnIndex(OfficeDay::instalmentOrder(side)));
    // The tie-break is the instalment's own id, qualified with its table, so instalments with
    // equal order values keep a steady order.
    model->setTieBreak(SideNames(side).table + u'.' + SideNames(side).id);
    // No revision is chosen yet, so the condition matches nothing; showInstalments replaces it
    // once a journal row is current.
    model->setFilter(SqlFilter{QStringLiteral("0 = 1"), {}});
    OfficeDay::setInstalmentPercents(*model);
    auto *g = new DataGrid(tab);
    g->setObjectName(pay ? QStringLiteral("grd_Pay_Aghsat") : QStringLiteral("grd_Rec_Aghsat"));
    g->setListModel(model);
    const ScheduleSideNames &n = SideNames(side);
    // The footer fields differ by side for the amount, adjustment and settled sum, while the
    // instalment number and remain have the same name in both selects.
    g->setFooterItems({{QString(ReportTexts::TotalCount).chopped(2), QStringLiteral("GhestNo"), true},
                       {QString(), n.amount},
                       {QString(), n.adjustment},
                       {QString(), pay ? QStringLiteral("SumOfPayment") : QStringLiteral("SumOfReceive")},
                       {QString(), QStringLiteral("remain")}});
    g->setFooterVisible(true);
    auto *button = new QPushButton(pay ? ReportTexts::Pay : ReportTexts::Receive, tab);
    button->setObjectName(pay ? QStringLiteral("cmd_Pay") : QStringLiteral("cmd_Receive"));
    // In a dialog an auto-default button could be pressed by Enter, which would open a settlement
    // unintentionally.
    button->setAutoDefault(false);
    auto *side_ = new QVBoxLayout;
    side_->addWidget(button);
    side_->addStretch(1);
    box->addWidget(g, 1);
    box->addLayout(side_);
    // The button and the double click lead to the same method, so both go through its checks.
    connect(button, &QPushButton::clicked, this, [this, side] { settle(side); });
    connect(g, &QAbstractItemView::doubleClicked, this, [this, side] { settle(side); });
    if (pay) {
        m_pay = model;
        grd_Pay_Aghsat = g;
        cmd_Pay = button;
    } else {
        m_rec = model;
        grd_Rec_Aghsat = g;
        cmd_Receive = button;
    }
    return tab;
}

int Tfrm_rp_Office_Day::insurer() const
{
    // An entry without data would convert to 0, which is not the value for all insurers, hence the
    // test before toInt.
    return txt_Company_Name->currentData().isValid() ? txt_Company_Name->currentData().toInt() : -1;
}

SqlFilter Tfrm_rp_Office_Day::listFilter(const QString &from, const QString &to) const
{
    return OfficeDay::journalFilter(from, to, insurer());
}

void Tfrm_rp_Office_Day::listRan()
{
    // An empty journal has no row to show, so the tabs are emptied here; otherwise they would keep
    // the instalments of the previous run.
    if (list()->rowCount() == 0) {
        showInstalments(ScheduleSide::Pay, -1);
        showInstalments(ScheduleSide::Rec, -1);
    }
}

void Tfrm_rp_Office_Day::showRow(int row)
{
    const QVariant id = list()->value(row, QStringLiteral("idRev"));
    // Without a valid id the tabs stay as they are; converting it anyway would give 0 and query a
    // revision of that number.
    if (!id.isValid())
        return;
    showInstalments(ScheduleSide::Pay, id.toInt());
    showInstalments(ScheduleSide::Rec, id.toInt());
}

// Points one tab at a revision and reads it again. A negative id means none and uses the condition
// that matches no row, so emptying takes the same path as filling.
void Tfrm_rp_Office_Day::showInstalments(ScheduleSide side, int idRev)
{
    m_shownRev = idRev;
    PercentListModel *m = model(side);
    m->setFilter(idRev < 0 ? SqlFilter{QStringLiteral("0 = 1"), {}} : OfficeDay::instalmentFilter(side, idRev));
    if (!grid(side)->refresh())
        showDbError(m->lastError());
}

// Opens the settlement entry for the current instalment of one tab. The instalment id comes from
// the tab, while the policy, insurer and group come from the journal row above it, so both grids
// need a current row.
void Tfrm_rp_Office_Day::settle(ScheduleSide side)
{
    DataGrid *g = grid(side);
    PercentListModel *m = model(side);
    const int row = g->currentRow();
    const int journalRow = grd_Detail->currentRow();
    if (!hasRun() || row < 0 || journalRow < 0) {
        Msg::info(this, T::NoInstalment);
        return;
    }
    const ScheduleSideNames &n = SideNames(side);
    SettlementCall::Instalment i;
    i.idGhest = m->value(row, n.id).toInt();
    i.idInsgr = currentValue(QStringLiteral("idInsgr")).toInt();
    i.idIns = currentValue(QStringLiteral("idIns")).toInt();
    i.insNo = currentValue(QStringLiteral("InsNo")).toString();
    i.companyName = currentValue(QStringLiteral("Company_Name")).toString();
    i.subGroupName = currentValue(QStringLiteral("Ins_SubGroup")).toString();
    // The revision travels through the shared variables and not in the instalment struct, so it
    // has to be set before the entry opens.
    Vars().PolicyIdRev = currentValue(QStringLiteral("idRev")).toInt();
    SettlementCall::open(side, i, this);
    // The tab shows what the entry wrote, on the same instalment.
    WaitBox wait(T::Reloading);
    // Only the tab that was settled is read again; the journal and the other tab keep their rows.
    if (!g->refresh()) {
        showDbError(m->lastError());
        return;
    }
    // The instalment is found again by its id, as its row number may have changed with the new
    // read.
    g->moveToValue(n.id, i.idGhest);
}

QList<ReportColumn> Tfrm_rp_Office_Day::printColumns() const
{
    using namespace ReportTexts;
    ReportColumn premium = ReportColumn::of(T::PrintPremium, QStringLiteral("pay_Ins_Cost"), CellFormat::Money);
    // Marking the column as a total makes its sum available to the summary line; printDocument
    // turns off the total under the lines.
    premium.total = true;
    return {PrintColumns::groupAndLine(ColLine, FinanceTexts::LineSep),
            PrintColumns::policyNumber(RptInsNo),
            ReportColumn::of(T::PrintEndDate, QStringLiteral("End_Date"), CellFormat::Date),
            premium,
            ReportColumn::of(RptCustomer, QStringLiteral("Cust_FN")),
            ReportColumn::of(ColCustMobile1, QStringLiteral("Cust_Mobile_1")),
            ReportColumn::of(RptVisitor, QStringLiteral("Vis_FN")),
            PrintColumns::subject(T::PrintSubject),
            ReportColumn::of(T::PrintMeliCode, QStringLiteral("Cust_MeliCode"))};
}

// Prints the journal as a master table with two detail tables per revision. The instalments of
// both sides are read first, so a failed read is known before the document is put together.
ReportDocument Tfrm_rp_Office_Day::printDocument() const
{
    // The premium column (the fourth) is summed for the summary line, not under the lines.
    constexpr int PremiumColumn = 3;
    // PremiumColumn counts from zero and refers to the order in printColumns. Inserting a column
    // before the premium there means changing the constant as well, or the summary would refer to
    // another column.
    ReportTable master = printTable();
    master.grandTotal = false;

    // The instalments of every printed revision, read with the journal's own condition.
    struct Instalments
    {
        std::optional<OfficeDay::PrintRows> pay, rec;
        QSqlError error;
    };
    // The detail function is kept by the returned document and can run after this method has
    // ended, so the rows live in shared ownership rather than on the stack.
    auto instalments = std::make_shared<Instalments>();
    if (hasRun()) {
        // The receivable rows are read only if the payable ones succeeded. An empty rec therefore
        // covers a failure of either read, and the error still belongs to the read that failed.
        instalments->pay = OfficeDay::instalmentsForPrint(ScheduleSide::Pay, lastFilter(), &instalments->error);
        if (instalments->pay)
            instalments->rec = OfficeDay::instalmentsForPrint(ScheduleSide::Rec, lastFilter(), &instalments->error);
    } else {
        // Before any run there is nothing to read; empty results keep this case apart from a
        // failed read.
        instalments->pay = instalments->rec = OfficeDay::PrintRows();
    }
    if (!instalments->rec) {
        // The journal is not printed without its instalments: the read fails with the reason.
        ReportTable::RowSource failed;
        const QString reason = instalments->error.text();
        // The reason is copied into the function as text. Returning false without delivering a row
        // makes the master table fail instead of printing a journal that lacks its instalments.
        failed.read = [reason](const QStringList &, const std::function<bool(const QVariantList &)> &, QString *error) {
            if (error)
                *error = reason;
            return false;
        };
        master.setRowSource(failed);
    }

    // Builds the instalment table of one side for one revision. A revision without instalments
    // gives a table with no rows. Both results are dereferenced unchecked, which relies on the
    // failing row source above delivering no master row when one is absent.
    const auto detail = [instalments](bool pay, int idRev) {
        using namespace ReportTexts;
        ReportTable t({ReportColumn{T::PrintInstalment},
                       ReportColumn{ColDue, CellFormat::Date},
                       ReportColumn{T::PrintCost, CellFormat::Money, {}, true},
                       ReportColumn{pay ? T::PrintPaid : T::PrintReceived, CellFormat::Money, {}, true},
                       ReportColumn{T::PrintRemain, CellFormat::Money, {}, true}});
        // Each detail table has its own count and sums for cost, settled amount and remainder; the
        // caption of the sum line is left empty.
        t.countCaption = PlatformTexts::TotalCountPrefix;
        t.grandTotalCaption = QString();
        for (const QVariantList &row : (pay ? *instalments->pay : *instalments->rec).value(idRev))
            t.addRow(row);
        return t;
    };
    ReportDocument doc = standardDocument(T::SubTitleInsurer + txt_Company_Name->currentText());
    // The key of each master row is its idRev, and the payable table comes before the receivable
    // one.
    doc.addMasterDetail(master, QStringLiteral("idRev"), [detail](const QVariant &key) {
        return QList<ReportTable>{detail(true, key.toInt()), detail(false, key.toInt())};
    });
    // The number is put into the placeholder here, giving {total_3}, which stands for the sum of
    // the fourth master column.
    doc.setField(QStringLiteral("qlbl_Sum_Premium"),
                 T::SummaryPremium + QStringLiteral(" {total_%1}").arg(PremiumColumn));
    doc.addSummary({QStringLiteral("qlbl_Sum_Premium")}, 1);
    return doc;
}
