// The marketer's commission statements, non-life and life.
#include "commissions/forms/marketerstatementform.h"

#include "commissions/forms/commissionformtexts.h"
#include "common/forms/grouppicture.h"
#include "common/globals.h"
#include "platform/memorylistmodel.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Commission;
namespace T = CommissionFormTexts;

// Lists one marketer's payments for a single insurance group, with the computed commission, and
// prints them. The constructor chooses columns and titles by group and keeps them, because
// computeRows() needs the same columns to map the statement's rows onto the grid. A successful run
// replaces the stored statement, then the grid rows and the boxes; printing uses that statement's
// tax rates and the boxes' text. The group and its name are fixed at construction, so a later
// change in Vars() does not reach an open form.
MarketerStatementForm::MarketerStatementForm(const QString &objectName, int group)
    : CommissionReportForm(objectName, Viewpoint::Marketer, Insurers::OneOnly), m_group(group),
      m_groupName(Vars().FormTitle)
{
    lbl_Title->setText(T::ListCaptionPrefix + m_groupName);
    setWindowTitle(lbl_Title->text());
    cmd_Print->setText(T::PrintShort);

    QList<Field> fields;
    fields << Field{"InsNo", T::ColInsNo, 110} << Field{"Rev", T::ColRev, 55} << Field{"CustName", T::ColCustName, 170}
           << Field{"pay_Ghest_No", T::ColGhestNo, 75} << Field{"pay_Ghest_Date", T::ColGhestDate, 85}
           << Field{"pay_Ghest_Cost", T::ColGhestCost, 110} << Field{"pay_Ghest_Surcharge", T::ColGhestSurcharge, 90}
           << Field{"Payment_Date", T::ColPaymentDate, 85};
    // Life lists show the rates here, before the amounts; non-life lists get theirs at the end,
    // under other titles.
    if (isLife())
        fields << Field{"MethodType", T::ColMethodType, 80} << Field{"Visit_Rate", T::ColVisitRate, 75}
               << Field{"Visitor_Rate", T::ColVisitorRate, 75} << Field{"Life_Portion_Rate", T::ColLifePortion, 75};
    fields << Field{"Payment", T::ColPayment, 110} << Field{"Surcharge", T::ColSurcharge, 90}
           << Field{"MaliatAfzoode", T::ColMaliatAfzoode, 110}
           << Field{"ValueForCommission", T::ColValueForCommission, 150} << Field{"Commission", T::ColCommission, 110}
           << Field{"MaliatTaklifi", T::ColMaliatTaklifi, 110} << Field{"PureCommission", T::ColPureCommission, 110};
    // The subject columns name what a group insures: a vehicle and its plate (groups 1 and 2), a
    // journey and its visa (group 8); those have no address.
    const bool vehicle = m_group == 1 || m_group == 2, travel = m_group == 8;
    // Group 1 gets vehicle and plate, group 8 destination and visa, and any other group the
    // general titles. The empty address title for groups 1, 2 and 8 makes paymentColumns() hide
    // that column.
    fields << Field{"Subject_Name", vehicle ? T::Vehicle : travel ? T::Destination : T::ColSubjectName, 130}
           << Field{"Subject_No", vehicle ? T::Plate : travel ? T::Visa : T::ColSubjectNo, 110}
           << Field{"Subject_Address", vehicle || travel ? QString() : T::ColSubjectAddress, 160}
           << Field{"Company_Name", T::ColCompanyName, 120} << Field{"Ins_SubGroup", T::ColSubGroup, 120}
           << Field{"Elhaghi_Type_Title", T::ColElhaghiType, 130};
    if (!isLife())
        fields << Field{"Visit_Rate", T::ColVisitRateNonLife, 110} << Field{"Visitor_Rate", T::ColVisitorRateNonLife, 110};
    // Both stay in the list as hidden columns because their titles are empty.
    fields << Field{"idPay", QString(), 0} << Field{"Cust_CompCode", QString(), 0};
    m_columns = paymentColumns(fields);
    setupComputedList(m_columns, QStringLiteral("InsNo"));
    addGridCaption();

    auto *kind = new QHBoxLayout;
    if (isLife()) {
        lbl_Life = NamedLabel(this, "lbl_Life", T::LifeLabel);
        QFont f = lbl_Life->font();
        f.setBold(true);
        lbl_Life->setFont(f);
        kind->addWidget(lbl_Life);
    } else {
        lbl_GroupPicture = NamedLabel(this, "GroupPicture");
        lbl_GroupPicture->setPixmap(GroupPicture(m_group, 40));
        kind->addWidget(lbl_GroupPicture);
        // A negative payment (a decreasing endorsement) stands out.
        const int payment = memoryList()->columnIndex(QStringLiteral("Payment"));
        // The colour rule reads the value through the list, so it follows the rows of the latest
        // run.
        const MemoryListModel *list = memoryList();
        memoryList()->setRowColor([list, payment](int row) -> QVariant {
            if (list->value(row, payment).toDouble() < 0)
                return negativeRowColour();
            return {};
        });
    }
    // Position 0 puts the mark ahead of the insurer's caption.
    insurerRow()->insertLayout(0, kind);
}

// Narrows the common selection to this form's group and kind before the run.
bool MarketerStatementForm::computeRows(const QString &from, const QString &to)
{
    Selection s = selection(from, to);
    s.idInsgr = m_group;
    s.kind = isLife() ? Kind::Life : Kind::NonLife;
    Statement st;
    if (!runStatement(s, Order::ByPolicy, &st))
        return false;
    // Reached only after success, so a failed run leaves the previous statement and rows in place.
    m_statement = std::move(st);
    memoryList()->setRows(paymentRows(m_statement.rows, m_columns));
    showTotals(m_statement.totals, true);
    return true;
}

ReportDocument MarketerStatementForm::printDocument() const
{
    ReportDocument doc = standardDocument(T::SubTitlePrefix + m_groupName);
    doc.setField(ReportDocument::Title, T::ListTitle);
    // The header names the marketer without the code and leaves the insurer out.
    addPartiesHeader(doc, false, false);
    addPaymentLines(doc);
    addTotalsSummary(doc, m_statement.tax, true);
    addSignatures(doc, false, lbl_VisitorName->text());
    return doc;
}

// The group is whatever Vars() holds when the form is created.
Tfrm_Commission::Tfrm_Commission() : MarketerStatementForm(QStringLiteral("Tfrm_Commission"), Vars().InsGroupIndex) {}

// The life statement has a fixed group and does not consult InsGroupIndex.
Tfrm_Commission_Life::Tfrm_Commission_Life()
    : MarketerStatementForm(QStringLiteral("Tfrm_Commission_Life"), LifeGroup)
{
}
