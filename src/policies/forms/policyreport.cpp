// Layout of the printed policy on the report layer.
#include "policies/forms/policyreport.h"

#include "common/insurancegroups.h"
#include "common/textutil.h"
#include "policies/forms/policyformtexts.h"
#include "ui/reportheader.h"

namespace {

using namespace PolicyFormTexts;

// Turns an already loaded policy into a ReportDocument: page header, block of particulars, two
// instalment tables and a closing summary. BuildPolicyReport takes its values from the two structs
// it is handed, so the caller fills both beforehand. Texts are stored under a name with setField
// and then placed by that name through addHeaderLine, addFields or addSummary, so the names in
// both calls have to agree. scheduleTable builds both tables, which differ in heading, settled
// caption and rows.
ReportTable scheduleTable(const QString &heading, const QString &settledCaption,
                          const QList<PrintInstalment> &rows)
{
    ReportTable t({ReportColumn{PrintColNo},
                   ReportColumn{PrintColDue, CellFormat::Date},
                   ReportColumn{PrintColAmount, CellFormat::Money, {}, true},
                   ReportColumn{settledCaption, CellFormat::Money, {}, true},
                   ReportColumn{PrintColRemain, CellFormat::Money, {}, true}});
    t.heading = heading;
    t.lineNumbers = true;
    t.lineNumberCaption = PrintColRow;
    t.countCaption = PrintCount;
    // The cells follow the order of the five columns declared above; a column added or moved there
    // needs the same change in this row.
    for (const PrintInstalment &r : rows)
        t.addRow({r.number, r.date, qlonglong(r.amount), qlonglong(r.settled), qlonglong(r.remain)});
    return t;
}

} // namespace

ReportDocument BuildPolicyReport(const PolicyPrintData &d, const PolicyReportContext &ctx)
{
    const PolicyRecord &p = d.policy;
    ReportDocument doc;
    ReportHeader header;
    header.title = PrintTitle;
    header.office = ctx.officeTitle;
    header.dateCaption = PrintDate;
    header.date = ctx.today;
    header.subTitle = PrintCustomer + ctx.customerText + QString(20, u' ') + PrintVisitor + p.visitorName.trimmed() +
                      u' ' + p.visitorFamily.trimmed();
    header.window = PrintInsNo + ctx.insNoText;
    header.logo = ctx.logo;
    header.applyTo(doc);
    // A blank code gives an empty field instead of a caption with nothing after it. The field is
    // set either way, because the header line below names it.
    doc.setField(PolicyReportMeliCodeField,
                 p.custMeliCode.trimmed().isEmpty() ? QString() : PrintMeliCode + p.custMeliCode);
    doc.addHeaderLine({PolicyReportMeliCodeField});

    // Motor groups print the subject's name and number together. When the number is empty the
    // joined text ends in a space, which the trimmed() on the "subject" field removes.
    const QString subject = IsMotorGroup(p.groupId) ? p.subjectName + u' ' + p.subjectNo : p.subjectName;
    doc.setField(QStringLiteral("line"), PrintLine + u' ' + p.groupName + PrintLineSep + p.lineName);
    doc.setField(QStringLiteral("premium"), PrintPremium + u' ' + FormatMoney(p.terms.premium));
    doc.setField(QStringLiteral("start"), PrintStart + u' ' + p.startDate);
    doc.setField(QStringLiteral("end"), PrintEnd + u' ' + p.endDate);
    doc.setField(QStringLiteral("subject"), PrintSubject + u' ' + subject.trimmed());
    doc.setField(QStringLiteral("mobile"), PrintMobile + u' ' + p.custMobile1);
    doc.setField(QStringLiteral("worktel"), PrintWorkTel + u' ' + p.custWorkTel);
    doc.addFields({QStringLiteral("line"), QStringLiteral("premium"), QStringLiteral("start"), QStringLiteral("end"),
                   QStringLiteral("subject"), QStringLiteral("mobile"), QStringLiteral("worktel")},
                  2);

    // Right to left: the payable schedule stands on the right, the receivable one on the left.
    doc.addTablesSideBySide({scheduleTable(PrintPayments, PrintColPaid, d.pay),
                             scheduleTable(PrintReceipts, PrintColReceived, d.rec)});

    // The count is fixed at 1, as the document describes a single policy; the total is therefore
    // the same premium as in the "premium" field.
    doc.setField(QStringLiteral("count"), PrintCount + QStringLiteral("1"));
    doc.setField(QStringLiteral("total"), PrintPremiumTotal + u' ' + FormatMoney(p.terms.premium));
    doc.addSummary({QStringLiteral("count"), QStringLiteral("total")}, 2);
    return doc;
}
