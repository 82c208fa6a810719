// The office day journal.
#include "finance/forms/tfrm_rp_office_day.h"

#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "finance/financetexts.h"
#include "finance/forms/settlementcall.h"
#include "finance/officeday.h"
#include "finance/officedaytexts.h"
#include "finance/percentlistmodel.h"
#include "finance/reporttexts.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace T = OfficeDayTexts;

Tfrm_rp_Office_Day::Tfrm_rp_Office_Day(QWidget *parent) : ReportForm(QStringLiteral("Tfrm_rp_Office_Day"), parent)
{
    lbl_Title->setText(T::Caption);
    setWindowTitle(T::Caption);
    setupList(OfficeDay::journalSql(), OfficeDay::journalColumns(), OfficeDay::initialSort(), Qt::AscendingOrder,
              OfficeDay::tieBreak());
    setWaitBoxShown(false);
    useFindPanel({{T::FooterCount, QStringLiteral("InsNo"), true}, {T::FooterPremium, QStringLiteral("pay_Ins_Cost")}});
    listView()->setRefreshButtonVisible(true);
    enableSms(SmsListSource::OfficeDay);

    // The insurer box: every insurer, or one.
    txt_Company_Name = new QComboBox(this);
    txt_Company_Name->setObjectName(QStringLiteral("txt_Company_Name"));
    txt_Company_Name->setMinimumWidth(220);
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
    auto *insurer = new QLabel(T::InsurerLabel, this);
    insurer->setObjectName(QStringLiteral("lbl_Company_Name"));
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
    model->setTieBreak(SideNames(side).table + u'.' + SideNames(side).id);
    model->setFilter(SqlFilter{QStringLiteral("0 = 1"), {}});
    OfficeDay::setInstalmentPercents(*model);
    auto *g = new DataGrid(tab);
    g->setObjectName(pay ? QStringLiteral("grd_Pay_Aghsat") : QStringLiteral("grd_Rec_Aghsat"));
    g->setListModel(model);
    const ScheduleSideNames &n = SideNames(side);
    g->setFooterItems({{QString(ReportTexts::TotalCount).chopped(2), QStringLiteral("GhestNo"), true},
                       {QString(), n.amount},
                       {QString(), n.adjustment},
                       {QString(), pay ? QStringLiteral("SumOfPayment") : QStringLiteral("SumOfReceive")},
                       {QString(), QStringLiteral("remain")}});
    g->setFooterVisible(true);
    auto *button = new QPushButton(pay ? ReportTexts::Pay : ReportTexts::Receive, tab);
    button->setObjectName(pay ? QStringLiteral("cmd_Pay") : QStringLiteral("cmd_Receive"));
    button->setAutoDefault(false);
    auto *side_ = new QVBoxLayout;
    side_->addWidget(button);
    side_->addStretch(1);
    box->addWidget(g, 1);
    box->addLayout(side_);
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
    return txt_Company_Name->currentData().isValid() ? txt_Company_Name->currentData().toInt() : -1;
}

SqlFilter Tfrm_rp_Office_Day::listFilter(const QString &from, const QString &to) const
{
    return OfficeDay::journalFilter(from, to, insurer());
}

void Tfrm_rp_Office_Day::listRan()
{
    if (list()->rowCount() == 0) {
        showInstalments(ScheduleSide::Pay, -1);
        showInstalments(ScheduleSide::Rec, -1);
    }
}

void Tfrm_rp_Office_Day::showRow(int row)
{
    const QVariant id = list()->value(row, QStringLiteral("idRev"));
    if (!id.isValid())
        return;
    showInstalments(ScheduleSide::Pay, id.toInt());
    showInstalments(ScheduleSide::Rec, id.toInt());
}

void Tfrm_rp_Office_Day::showInstalments(ScheduleSide side, int idRev)
{
    m_shownRev = idRev;
    PercentListModel *m = model(side);
    m->setFilter(idRev < 0 ? SqlFilter{QStringLiteral("0 = 1"), {}} : OfficeDay::instalmentFilter(side, idRev));
    if (!grid(side)->refresh())
        showDbError(m->lastError());
}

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
    Vars().PolicyIdRev = currentValue(QStringLiteral("idRev")).toInt();
    SettlementCall::open(side, i, this);
    // The tab shows what the entry wrote, on the same instalment.
    WaitBox wait(T::Reloading);
    if (!g->refresh()) {
        showDbError(m->lastError());
        return;
    }
    g->moveToValue(n.id, i.idGhest);
}

ReportDocument Tfrm_rp_Office_Day::printDocument() const
{
    using namespace ReportTexts;
    ReportTable master({{ColLine, 1.4},
                        {RptInsNo, 1.4},
                        {T::PrintEndDate, 0.9, CellFormat::Date},
                        {T::PrintPremium, 1.1, CellFormat::Money},
                        {RptCustomer, 1.4},
                        {ColCustMobile1, 1.0},
                        {RptVisitor, 1.2},
                        {T::PrintSubject, 1.3},
                        {T::PrintMeliCode, 1.0}});
    master.lineNumbers = true;
    master.lineNumberCaption = PlatformTexts::LineNumberCaption;
    master.countCaption = PlatformTexts::TotalCountPrefix;
    const auto detail = [](bool pay) {
        ReportTable t({{T::PrintInstalment, 0.7},
                       {ColDue, 1.0, CellFormat::Date},
                       {T::PrintCost, 1.1, CellFormat::Money, {}, true},
                       {pay ? T::PrintPaid : T::PrintReceived, 1.1, CellFormat::Money, {}, true},
                       {T::PrintRemain, 1.1, CellFormat::Money, {}, true}});
        t.lineNumbers = true;
        t.lineNumberCaption = PlatformTexts::LineNumberCaption;
        t.countCaption = PlatformTexts::TotalCountPrefix;
        t.grandTotalCaption = QString();
        return t;
    };
    QList<QList<ReportTable>> details;
    qint64 premium = 0;
    if (hasRun()) {
        QSqlError error;
        const auto pays = OfficeDay::instalmentsForPrint(ScheduleSide::Pay, lastFilter(), &error);
        const auto recs = pays ? OfficeDay::instalmentsForPrint(ScheduleSide::Rec, lastFilter(), &error) : std::nullopt;
        const SqlListModel *m = list();
        const auto c = [m](const char *f) { return m->columnIndex(QLatin1String(f)); };
        const int group = c("Ins_Group"), line = c("Ins_SubGroup"), insNo = c("InsNo"), rev = c("Rev"),
                  end = c("End_Date"), cost = c("pay_Ins_Cost"), cust = c("Cust_FN"), mobile = c("Cust_Mobile_1"),
                  vis = c("Vis_FN"), subject = c("Subject_Name"), subjectNo = c("Subject_No"), insgr = c("idInsgr"),
                  meli = c("Cust_MeliCode"), idRev = c("idRev");
        if (pays && recs) {
            m->forEachRow([&](const QVariantList &r) {
                QString policy = r.value(insNo).toString();
                const QString rv = r.value(rev).toString();
                if (!rv.isEmpty() && rv != QLatin1String("0"))
                    policy += u'(' + rv + u')';
                QString subj = r.value(subject).toString();
                if (r.value(insgr).toInt() < 3)
                    subj += u' ' + r.value(subjectNo).toString();
                master.addRow({r.value(group).toString() + FinanceTexts::LineSep + r.value(line).toString(), policy, r.value(end),
                               r.value(cost), r.value(cust), r.value(mobile), r.value(vis), subj.trimmed(),
                               r.value(meli)});
                premium += r.value(cost).toLongLong();
                ReportTable p = detail(true), q = detail(false);
                for (const QVariantList &row : pays->value(r.value(idRev).toInt()))
                    p.addRow(row);
                for (const QVariantList &row : recs->value(r.value(idRev).toInt()))
                    q.addRow(row);
                details.append({p, q});
                return true;
            });
        }
    }
    ReportDocument doc = standardDocument(T::SubTitleInsurer + txt_Company_Name->currentText());
    // Two instalment tables share the width under each line: a smaller face keeps amounts whole.
    doc.setBaseFontSize(7.5);
    doc.addMasterDetail(master, details);
    doc.setField(QStringLiteral("qlbl_Sum_Premium"), T::SummaryPremium + u' ' + FormatCell(premium, CellFormat::Money));
    doc.addSummary({QStringLiteral("qlbl_Sum_Premium")}, 1);
    return doc;
}
