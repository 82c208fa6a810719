// The birthday list.
#include "policyreports/forms/birthdaylistform.h"

#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "reportframe/forms/printcolumns.h"
#include "reportframe/reporttexts.h"
#include "reportframe/reportwindow.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/forms/printpreviewdialog.h"
#include "policies/forms/policyhandover.h"
#include "policyreports/forms/policyreportkit.h"
#include "policyreports/policyreporttexts.h"
#include "ui/namedwidgets.h"
#include "ui/reportheader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PolicyReports;
using namespace PolicyReportKit;
namespace T = PolicyReportTexts;
namespace R = ReportTexts;

// Lists customers by birthday between two month/day picks and leads on to their policies, to text
// messages and to print. The picks, read as 'mm/dd' by fromMonthDay and toMonthDay, take the place
// of the frame's date window: listFilter builds the condition from them. After a run listRan
// stores the window and its form with a year, and smsRequest passes the latter on, so a message
// list describes the run and not picks moved since.
Tfrm_rp_Tavalod::Tfrm_rp_Tavalod(QWidget *parent) : ReportForm(QStringLiteral("Tfrm_rp_Tavalod"), parent)
{
    lbl_Title->setText(T::BdTitle);
    setWindowTitle(T::BdTitle);
    // Many customers can share a birthday, so the customer id comes last to give equal dates a
    // fixed order.
    setupList(birthdaySelect(), birthdayColumns(), QStringLiteral("Cust_BD"), Qt::AscendingOrder,
              QStringLiteral("tbl_Customer.idCust"));
    lbl_Search->setText(T::BdSearchLabel);
    setWaitBoxShown(false);

    // The window is two month/day picks: the frame's date boxes stay hidden at a valid window.
    for (QWidget *w : {static_cast<QWidget *>(txt_From_Date), static_cast<QWidget *>(txt_To_Date),
                       static_cast<QWidget *>(cmd_Today_From), static_cast<QWidget *>(cmd_Today_To)})
        w->hide();
    // The labels are checked for null before use, unlike the boxes above.
    for (QLabel *l : {lbl_From_Date, lbl_To_Date})
        if (l)
            l->hide();

    QHBoxLayout *row = addFilterRow();
    // Builds one day, month and today group and appends it to the row, so the order of the two
    // calls below is the order on screen. The widgets come back as a tuple, which std::tie spreads
    // over the members.
    const auto picks = [this, row](const char *day, const char *month, const char *today,
                                   const QString &label) {
        // The combo starts empty and gets 1 to 31 whatever the month, so an index is always the
        // day less 1. The readers and setToday depend on that.
        auto *d = NamedCombo(this, day, {}, 60);
        for (int i = 1; i <= 31; ++i)
            d->addItem(QString::number(i));
        auto *m = NamedCombo(this, month, T::Months, 110);
        auto *t = NamedButton(this, today, R::Today);
        setOutOfEnterOrder(t);
        row->addWidget(new QLabel(label, this));
        row->addWidget(d);
        row->addWidget(m);
        row->addWidget(t);
        row->addSpacing(24);
        return std::make_tuple(d, m, t);
    };
    std::tie(TXT_Day1, TXT_Month1, cmd_Today1) = picks("TXT_Day1", "TXT_Month1", "cmd_Today1", T::LblFrom);
    std::tie(TXT_Day2, TXT_Month2, cmd_Today2) = picks("TXT_Day2", "TXT_Month2", "cmd_Today2", T::LblTo);
    row->addStretch(1);
    connect(cmd_Today1, &QPushButton::clicked, this, [this] { setToday(true); });
    connect(cmd_Today2, &QPushButton::clicked, this, [this] { setToday(false); });

    cmd_CustList_Form = NamedButton(this, "cmd_CustList_Form", R::CustomerPolicies);
    cmd_CustList_Form->setToolTip(R::CustomerPolicies);
    qHelp_1 = NamedButton(this, "qHelp_1", QStringLiteral("?"));
    qHelp_1->setToolTip(T::BdHelpHint);
    qHelp_1->setFixedWidth(30);
    actionRow()->addWidget(cmd_CustList_Form);
    enableSms(SmsListSource::BirthdayList);
    actionRow()->addWidget(qHelp_1);
    connect(cmd_CustList_Form, &QPushButton::clicked, this, &Tfrm_rp_Tavalod::customerPolicies);
    connect(qHelp_1, &QPushButton::clicked, this,
            [this] { FormHost::openModal(QStringLiteral("Tfrm_Quick_Search_Help"), this); });
    // Printing shows the list as it stands; it does not run it.
    disconnect(cmd_Print, &QPushButton::clicked, nullptr, nullptr);
    // The disconnect above drops every receiver of the button's click, the one from the base class
    // included. This connect has to come after it, or it would be dropped too.
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_rp_Tavalod::printWithoutRun);
}

QString Tfrm_rp_Tavalod::fromMonthDay() const
{
    // Indexes count from 0, hence the 1 added to both: month index 6 and day index 4 give '07/05'.
    return monthDay(TXT_Month1->currentIndex() + 1, TXT_Day1->currentIndex() + 1);
}

QString Tfrm_rp_Tavalod::toMonthDay() const
{
    return monthDay(TXT_Month2->currentIndex() + 1, TXT_Day2->currentIndex() + 1);
}

void Tfrm_rp_Tavalod::setToday(bool from)
{
    // Expects yyyy/mm/dd, with the month at position 5 and the day at 8. For 1403/07/05 the day
    // index becomes 4 and the month index 6. An empty date gives index -1, which clears both
    // picks.
    const QString today = Vars().TodayJalali;
    (from ? TXT_Day1 : TXT_Day2)->setCurrentIndex(today.mid(8, 2).toInt() - 1);
    (from ? TXT_Month1 : TXT_Month2)->setCurrentIndex(today.mid(5, 2).toInt() - 1);
}

// The two dates from the frame are left unnamed because they come from the hidden boxes and have
// no bearing on this list.
SqlFilter Tfrm_rp_Tavalod::listFilter(const QString &, const QString &) const
{
    return birthdayFilter(fromMonthDay(), toMonthDay());
}

void Tfrm_rp_Tavalod::listRan()
{
    // Keeps the window of this run, since the picks can be changed afterwards without running the
    // list again.
    m_runFrom = fromMonthDay();
    m_runTo = toMonthDay();
    const ProgramVars &v = Vars();
    // A birthday window has no year of its own, so the captions borrow the current Jalali year, or
    // the first four digits of today's date when that is not set.
    const int year = (v.CurrentJalaliYear.isEmpty() ? v.TodayJalali.left(4) : v.CurrentJalaliYear).toInt();
    const auto caption = birthdayCaptionDates(year, m_runFrom, m_runTo);
    m_captionFrom = caption.first;
    m_captionTo = caption.second;
}

SmsListRequest Tfrm_rp_Tavalod::smsRequest() const
{
    SmsListRequest r = ReportForm::smsRequest();
    // Before the first run the stored captions are still empty, so the base request is left as it
    // is. After a run they replace its dates, which stem from the hidden boxes.
    if (r.hasRun) {
        r.fromDate = m_captionFrom;
        r.toDate = m_captionTo;
    }
    return r;
}

void Tfrm_rp_Tavalod::customerPolicies()
{
    // Without a run, or with no row selected (row -1), there is no customer to open, and the
    // values read below would be empty.
    if (!hasRun() || grd_Detail->currentRow() < 0) {
        ShowNoPolicyFor(this, cmd_CustList_Form->text());
        return;
    }
    // The values are fetched by column name, so birthdaySelect has to go on delivering idCust,
    // Cust_Name and Cust_Family.
    OpenCustomerPolicies(this, cmd_CustList_Form->text(), currentValue(QStringLiteral("idCust")).toInt(),
                         currentValue(QStringLiteral("Cust_Name")).toString(),
                         currentValue(QStringLiteral("Cust_Family")).toString());
}

void Tfrm_rp_Tavalod::printWithoutRun()
{
    PrintPreviewDialog::preview(printDocument(), this);
}

QList<ReportColumn> Tfrm_rp_Tavalod::printColumns() const
{
    // The order here is the order of the printed columns. The first one joins family name and name
    // and sets the customer's code below them.
    return {PrintColumns::withCodeBelow(
                PrintColumns::names(T::RptCustomer, QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name"), R::NameSep),
                T::RptCode),
            ReportColumn::of(T::BdJob, QStringLiteral("Cust_Job")),
            ReportColumn::of(T::BdBirth, QStringLiteral("Cust_BD"), CellFormat::Date),
            ReportColumn::of(T::BdMobile1, QStringLiteral("Cust_Mobile_1")),
            ReportColumn::of(T::BdMobile2, QStringLiteral("Cust_Mobile_2")),
            ReportColumn::of(T::BdWorkTel, QStringLiteral("Cust_Work_Tel")),
            ReportColumn::of(T::BdWorkAddress, QStringLiteral("Cust_Work_Address")),
            ReportColumn::of(T::BdCredit, QStringLiteral("Cust_Type"))};
}

ReportDocument Tfrm_rp_Tavalod::printDocument() const
{
    const ReportTable table = printTable();
    ReportHeader h = ReportHeader::forOffice(T::BdTitle);
    // Puts the window in words, day number and then month name for each end, because it has no
    // year and so is not a pair of full dates.
    h.window = R::WindowFrom + TXT_Day1->currentText() + u' ' + TXT_Month1->currentText() + R::WindowTo +
               TXT_Day2->currentText() + u' ' + TXT_Month2->currentText();
    ReportDocument doc;
    h.applyTo(doc);
    doc.addTable(table);
    return doc;
}
