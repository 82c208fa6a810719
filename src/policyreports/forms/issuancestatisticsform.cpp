// The issuance statistics.
#include "policyreports/forms/issuancestatisticsform.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "finance/forms/reportform.h"
#include "finance/reporttexts.h"
#include "finance/reportwindow.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/memorylistmodel.h"
#include "policyreports/forms/policyreportkit.h"
#include "policyreports/policyreporttexts.h"
#include "ui/datebox.h"
#include "ui/reportheader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PolicyReports;
using namespace PolicyReportKit;
namespace T = PolicyReportTexts;
namespace R = ReportTexts;

Tfrm_rp_Company_Sodoor::Tfrm_rp_Company_Sodoor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_rp_Company_Sodoor"));
    setLayoutDirection(Qt::RightToLeft);
    const ProgramVars &v = Vars();
    auto *title = new QLabel(v.FormTitle, this);
    title->setObjectName(QStringLiteral("lbl_Title"));
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() + 3);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    setWindowTitle(v.FormTitle);

    auto *window = new QHBoxLayout;
    // The window as every report form takes it: date boxes, each with its "today" button.
    txt_From_Date = new DateBox(this, "txt_From_Date");
    txt_To_Date = new DateBox(this, "txt_To_Date");
    txt_From_Date->setText(EarliestReportDate);
    txt_To_Date->setText(v.TodayJalali);
    for (QLineEdit *d : {txt_From_Date, txt_To_Date})
        d->setFixedWidth(95);
    cmd_Today_From = button(this, "cmd_Today_From", R::Today);
    cmd_Today_To = button(this, "cmd_Today_To", R::Today);
    for (QPushButton *b : {cmd_Today_From, cmd_Today_To})
        b->setFixedWidth(60);
    connect(cmd_Today_From, &QPushButton::clicked, this, [this] { txt_From_Date->setText(Vars().TodayJalali); });
    connect(cmd_Today_To, &QPushButton::clicked, this, [this] { txt_To_Date->setText(Vars().TodayJalali); });
    txt_Company_Name = combo(this, "txt_Company_Name", 220);
    FillInsurerBox(txt_Company_Name);
    cmd_Report = button(this, "cmd_Report", R::RunReport);
    cmd_Print = button(this, "cmd_Print", T::PrintCaption);
    cmd_Export = button(this, "cmd_Export", R::ExportExcel);
    window->addWidget(new QLabel(T::LblCompany, this));
    window->addWidget(txt_Company_Name);
    window->addSpacing(16);
    window->addWidget(new QLabel(T::LblFrom, this));
    window->addWidget(txt_From_Date);
    window->addWidget(cmd_Today_From);
    window->addSpacing(8);
    window->addWidget(new QLabel(T::LblTo, this));
    window->addWidget(txt_To_Date);
    window->addWidget(cmd_Today_To);
    window->addSpacing(16);
    window->addWidget(cmd_Report);
    window->addStretch(1);
    window->addWidget(cmd_Print);
    window->addWidget(cmd_Export);

    auto *tablo = new QLabel(v.FormTitle, this);
    tablo->setObjectName(QStringLiteral("tablo"));
    tablo->setAlignment(Qt::AlignCenter);

    m_model = new MemoryListModel(this);
    m_model->setColumns(issuanceStatisticsColumns());
    grd_Detail = new DataGrid(this);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(m_model);

    auto *totals = new QGridLayout;
    txt_Total_Count = totalBox(this, "txt_Total_Count");
    txt_Total_Payment = totalBox(this, "txt_Total_Payment");
    txt_Total_Surcharge = totalBox(this, "txt_Total_Surcharge");
    txt_Total_Discount = totalBox(this, "txt_Total_Discount");
    placeTotals(this, totals,
                {{T::TotCount, txt_Total_Count},
                 {T::TotPayment, txt_Total_Payment},
                 {T::TotSurcharge, txt_Total_Surcharge},
                 {T::TotDiscount, txt_Total_Discount}});
    totals->setColumnStretch(totals->columnCount(), 1);

    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(window);
    main->addWidget(tablo);
    main->addWidget(grd_Detail, 1);
    main->addLayout(totals);

    connect(cmd_Report, &QPushButton::clicked, this, &Tfrm_rp_Company_Sodoor::runReport);
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_rp_Company_Sodoor::print);
    connect(cmd_Export, &QPushButton::clicked, this, &Tfrm_rp_Company_Sodoor::exportList);
    FormBehaviour *conv = FormBehaviour::attach(this);
    addAction(conv->calculatorAction());
    resize(1000, 600);
}

void Tfrm_rp_Company_Sodoor::resetTotals()
{
    for (QLineEdit *b : {txt_Total_Count, txt_Total_Payment, txt_Total_Surcharge, txt_Total_Discount})
        b->setText(QStringLiteral("0"));
}

bool Tfrm_rp_Company_Sodoor::runReport()
{
    m_model->clear();
    m_stats = IssuanceStatistics();
    resetTotals();
    const ReportWindow w = ReportWindow::check(txt_From_Date->text(), txt_To_Date->text());
    txt_From_Date->setText(w.from);
    txt_To_Date->setText(w.to);
    if (!w.ok) {
        // This report words an invalid start in its own way.
        const bool badStart = w.fromAtFault && !IsValidJalaliDate(w.from);
        Msg::info(this, badStart ? T::BadStartSodoor + QStringLiteral("\r\r") + Vars().MsgPleaseCheck : w.message);
        (w.fromAtFault ? txt_From_Date : txt_To_Date)->setFocus();
        return false;
    }
    const IssuanceStatistics s = issuanceStatistics(w.from, w.to, txt_Company_Name->currentData().toLongLong());
    if (!s.ok) {
        Msg::error(this, dbErrorMessage(s.error));
        return false;
    }
    m_stats = s;
    m_from = w.from;
    m_to = w.to;
    QList<QVariantList> rows;
    const auto cell = [](const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); };
    for (const GroupIssuance &g : s.rows)
        rows << QVariantList{g.idInsgr, g.group, cell(g.count), cell(g.value), cell(g.surcharge), cell(g.discount)};
    m_model->setRows(rows);
    txt_Total_Count->setText(FormatTotal(s.totalCount));
    txt_Total_Payment->setText(FormatTotal(s.totalValue));
    txt_Total_Surcharge->setText(FormatTotal(s.totalSurcharge));
    txt_Total_Discount->setText(FormatTotal(s.totalDiscount));
    return true;
}

ReportDocument Tfrm_rp_Company_Sodoor::printDocument() const
{
    ReportTable table({ReportColumn{T::StGroup}, ReportColumn{T::StCount, CellFormat::Integer},
                       ReportColumn{T::StValue, CellFormat::Money}});
    table.lineNumbers = true;
    table.lineNumberCaption = T::RptRow;
    for (const GroupIssuance &g : m_stats.rows)
        table.addRow({g.group, g.count ? QVariant(*g.count) : QVariant(), g.value ? QVariant(*g.value) : QVariant()});
    ReportHeader h = ReportHeader::forOffice(windowTitle());
    h.subTitle = T::InsurerSub + txt_Company_Name->currentText();
    h.window = ReportWindowText(m_from, m_to);
    ReportDocument doc;
    h.applyTo(doc);
    doc.addTable(table);
    doc.setField(QStringLiteral("qlbl_Total_Payment"), T::TotalPaymentPrefix + txt_Total_Payment->text());
    doc.setField(QStringLiteral("qlbl_Total_Count"), T::TotalIssuedPrefix + txt_Total_Count->text());
    doc.addSummary({QStringLiteral("qlbl_Total_Payment"), QStringLiteral("qlbl_Total_Count")});
    doc.setSignatures(signatures(false));
    return doc;
}

void Tfrm_rp_Company_Sodoor::print()
{
    if (!runReport())
        return;
    PrintPreviewDialog::preview(printDocument(), this);
}

void Tfrm_rp_Company_Sodoor::exportList()
{
    grd_Detail->exportToExcel(R::ExportQuestion, ReportExportStyle());
}
