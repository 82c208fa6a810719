// Layout of the policy list by insurer on the report layer.
#include "basedata/forms/companypolicyreport.h"

#include "basedata/forms/ratesformtexts.h"
#include "basedata/instxt.h"
#include "basedata/policylists.h"
#include "platform/documentchain.h"
#include "platform/sqllistmodel.h"
#include "ui/reportheader.h"

// Turns the policy list into a printable document: the header is applied first, then one table row
// is added per record, and the table goes in last. Fields are looked up by name once, before the
// rows are read, so the order of the list's columns does not matter.
ReportDocument BuildCompanyPolicyReport(const SqlListModel &list, const CompanyPolicyReportHeader &h,
                                        bool *ok)
{
    using namespace InsTexts;
    ReportDocument doc;
    ReportHeader header;
    header.title = h.title;
    header.subTitle = RpInsurer + h.insurer;
    header.window = RpGroup + h.group;
    header.date = h.today;
    header.office = h.office;
    header.logo = h.logo;
    header.applyTo(doc);

    ReportTable t({ReportColumn{RpLine},
                   ReportColumn{RpInsNo},
                   ReportColumn{RpEndDate, CellFormat::Date},
                   ReportColumn{RpPremium, CellFormat::Money, {}, true},
                   ReportColumn{RpSubject},
                   ReportColumn{RpCustomer},
                   ReportColumn{RpMobile},
                   ReportColumn{RpVisitor}});
    t.lineNumbers = true;
    t.lineNumberCaption = RpRow;
    t.countCaption = RpTotal;

    const auto at = [&list](const char *field) { return list.columnIndex(QLatin1String(field)); };
    const int line = at("Ins_SubGroup"), insNo = at("InsNo"), rev = at("Rev"), end = at("End_Date"),
              premium = at("pay_Ins_Cost"), group = at("idInsgr"), subject = at("Subject_Name"),
              subjectNo = at("Subject_No"), custFamily = at("Cust_Family"), custName = at("Cust_Name"),
              mobile = at("Cust_Mobile_1"), visFamily = at("Visitor_Family"), visName = at("Visitor_Name");
    // A field the list lacks has a negative index and gives an empty text, so its column prints
    // blank.
    const auto text = [](const QVariantList &row, int column) {
        return column >= 0 ? row.value(column).toString() : QString();
    };
    // An inactive list is not read and counts as success, giving an empty table with *ok true.
    // When reading fails, the document still comes back with the rows added so far, so a caller
    // has to look at ok before printing.
    const bool read = !list.isActive() || list.forEachRow([&](const QVariantList &r) {
        t.addRow({text(r, line), PolicyNumberText(text(r, insNo), text(r, rev)), text(r, end),
                  r.value(premium).toLongLong(),
                  PolicySubjectText(r.value(group).toInt(), text(r, subject), text(r, subjectNo)).trimmed(),
                  text(r, custFamily).trimmed() + RatesFormTexts::NameSeparator + text(r, custName).trimmed(),
                  text(r, mobile),
                  text(r, visFamily).trimmed() + RatesFormTexts::NameSeparator + text(r, visName).trimmed()});
        // Asks for the next row.
        return true;
    });
    if (ok)
        *ok = read;
    doc.addTable(t);
    return doc;
}
