// The policy report forms.
#include "commissions/forms/policyreportforms.h"

#include "commissions/policyreporttexts.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "finance/forms/printcolumns.h"
#include "finance/reporttexts.h"
#include "finance/reportwindow.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/memorylistmodel.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policyhandover.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"
#include "ui/reportheader.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <functional>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PolicyReports;
namespace T = PolicyReportTexts;
namespace R = ReportTexts;

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QString &hint = QString())
{
    // The tooltip is more than a hint for some callers: RenewalListForm::quickView() passes the
    // button's tooltip on to its "no policy" message, so a button made without a hint would hand
    // over an empty text there.
    QPushButton *b = NamedButton(parent, name, caption);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QComboBox *makeCombo(QWidget *parent, const char *name, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMinimumWidth(width);
    return c;
}

QLineEdit *rowBox(QWidget *parent, const char *name, int width)
{
    QLineEdit *b = ShownBox(parent, name, width);
    // These boxes mirror the current row and take no input, so the Tab key passes over them.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit *totalBox(QWidget *parent, const char *name)
{
    QLineEdit *b = ShownBox(parent, name, 140);
    // Zero is the same text the forms put back at the start of a run, so a form not yet run and
    // one whose run gave nothing look alike.
    b->setText(QStringLiteral("0"));
    b->setAlignment(Qt::AlignLeft);
    return b;
}

void fillGroups(QComboBox *box)
{
    // The group's name is shown and its idInsgr travels as the item's data, which is what the
    // filters read. If the query fails the box stays empty and its current index is -1.
    SqlQuery q(QStringLiteral("SELECT idInsgr, Ins_Group FROM tbl_Ins_Group ORDER BY idInsgr"));
    if (q.exec())
        while (q.next())
            box->addItem(q.value(1).toString(), q.value(0));
}

QString captionOf(RenewalList mode)
{
    // The switch names each mode and has no default, so a compiler can warn when a mode is added.
    // All leaves the switch and takes the caption after it.
    switch (mode) {
    case RenewalList::ByGroup:
        return T::RenewalCaptions.at(0);
    case RenewalList::BySubGroup:
        return T::RenewalCaptions.at(1);
    case RenewalList::ByCompany:
        return T::RenewalCaptions.at(2);
    case RenewalList::All:
        break;
    }
    return T::RenewalCaptions.at(3);
}

QString objectNameOf(RenewalList mode)
{
    // These names are the same strings under which registerPolicyReportForms() registers the four
    // modes. A change here has to be made there too.
    switch (mode) {
    case RenewalList::ByGroup:
        return QStringLiteral("Tfrm_rp_Repeat_Ins_Group");
    case RenewalList::BySubGroup:
        return QStringLiteral("Tfrm_rp_Repeat_Ins_SubGroup");
    case RenewalList::ByCompany:
        return QStringLiteral("Tfrm_rp_Repeat_Company");
    case RenewalList::All:
        break;
    }
    return QStringLiteral("Tfrm_rp_Repeat_All");
}

// The four total boxes of the issuance forms, labelled, in a row of `grid`.
void placeTotals(QWidget *form, QGridLayout *grid, const QList<QPair<QString, QLineEdit *>> &boxes)
{
    // Each pair takes two neighbouring columns, label first: the first pair stands in columns 0
    // and 1, the fourth in 6 and 7.
    int col = 0;
    for (const auto &[label, box] : boxes) {
        grid->addWidget(new QLabel(label, form), 0, col++);
        grid->addWidget(box, 0, col++);
    }
}

QList<ReportSignature> signatures(bool withNames)
{
    // The names are read from the shared program variables at the time of printing. Without names,
    // the name line keeps its caption alone, to be filled in by hand.
    const ProgramVars &v = Vars();
    return {{T::Accounting, {T::SignName + (withNames ? QStringLiteral(" ") + v.AccountantName : QString()),
                             T::SignSign, T::SignDate}},
            {T::Manager, {T::SignName + (withNames ? QStringLiteral(" ") + v.ManagerName : QString()), T::SignSign,
                          T::SignDate}}};
}

} // namespace

void FillInsurerBox(QComboBox *box)
{
    // Clearing first lets the box be filled again without doubling its entries. The entry for all
    // insurers is added before the query, so index 0 exists and can be selected even when the
    // query fails.
    box->clear();
    box->addItem(T::AllInsurers, AllInsurers);
    SqlQuery q(QStringLiteral("SELECT idCom, Company_Name FROM tbl_Company ORDER BY idCom"));
    if (q.exec())
        while (q.next())
            box->addItem(q.value(1).toString(), q.value(0));
    box->setCurrentIndex(0);
}

// ---- Renewal lists -------------------------------------------------------------------------------

RenewalListForm::RenewalListForm(RenewalList mode, QWidget *parent)
    : ReportForm(objectNameOf(mode), parent), m_mode(mode)
{
    lbl_Title->setText(captionOf(mode));
    setWindowTitle(lbl_Title->text());
    // Opens with the policies that end first at the top. The revision id is the tie break, which
    // keeps rows with the same end date in a fixed order.
    setupList(renewalSelect(mode), renewalColumns(), QStringLiteral("End_Date"), Qt::AscendingOrder,
              QStringLiteral("tbl_Rev.idRev"));
    useFindPanel({});
    setWaitBoxShown(false);

    // In a tab beside the main window's side panel the list needs the height: the title is the
    // tab's caption, the window and the commands keep to one line, and the choices, the current
    // row and its actions stand in a panel beside the list. The navigator counts the rows.
    lbl_Title->hide();
    lbl_Total->hide();
    txt_Total->hide();
    grd_Detail->setFooterVisible(false);
    auto *side = new QFrame(this);
    side->setObjectName(QStringLiteral("pnl_Row"));
    side->setFrameShape(QFrame::StyledPanel);
    auto *sideBox = new QVBoxLayout(side);
    sideBox->setContentsMargins(6, 4, 6, 4);
    sideBox->setSpacing(4);
    // The boxes are built by mode: none for All, the insurer alone for ByCompany, insurer and
    // group for ByGroup, and the line as well for BySubGroup. Pointers of boxes not built stay
    // null, and choice() relies on that.
    if (mode != RenewalList::All) {
        auto *filters = new QFormLayout;
        filters->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        txt_Company_Name = makeCombo(side, "txt_Company_Name", 160);
        FillInsurerBox(txt_Company_Name);
        filters->addRow(T::LblCompany, txt_Company_Name);
        if (mode != RenewalList::ByCompany) {
            txt_Ins_Group = makeCombo(side, "txt_Ins_Group", 120);
            fillGroups(txt_Ins_Group);
            // The group's picture beside its box, as the other group lists show it.
            Image2 = new QLabel(side);
            Image2->setObjectName(QStringLiteral("Image2"));
            Image2->setFixedSize(28, 28);
            auto *group = new QHBoxLayout;
            group->addWidget(txt_Ins_Group, 1);
            group->addWidget(Image2);
            filters->addRow(T::LblGroup, group);
            // Connected after fillGroups(), so the selection made while filling reaches no slot.
            // The direct call that follows sets the picture for the group selected at the start.
            connect(txt_Ins_Group, &QComboBox::currentIndexChanged, this, &RenewalListForm::showGroupPicture);
            showGroupPicture();
        }
        if (mode == RenewalList::BySubGroup) {
            txt_Ins_SubGroup = makeCombo(side, "txt_Ins_SubGroup", 160);
            filters->addRow(T::LblLine, txt_Ins_SubGroup);
            // The lines depend on both the group and the insurer, so a change of either one
            // refills them. Both boxes are already filled here, and the call below loads the first
            // set of lines.
            connect(txt_Ins_Group, &QComboBox::currentIndexChanged, this, &RenewalListForm::refillLines);
            connect(txt_Company_Name, &QComboBox::currentIndexChanged, this, &RenewalListForm::refillLines);
            refillLines();
        }
        sideBox->addLayout(filters);
        auto *rule = new QFrame(side);
        rule->setFrameShape(QFrame::HLine);
        sideBox->addWidget(rule);
    }

    // These boxes belong to the current row: showRow() fills them and listRan() empties them when
    // a run finds nothing. renew() also reads the end date from its box.
    auto *current = new QFormLayout;
    current->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txt_Rev = rowBox(side, "txt_Rev", 60);
    txt_InsNo = rowBox(side, "txt_InsNo", 150);
    txt_Start_Date = rowBox(side, "txt_Start_Date", 90);
    txt_End_Date = rowBox(side, "txt_End_Date", 90);
    txt_pay_Ins_Cost = rowBox(side, "txt_pay_Ins_Cost", 130);
    for (const auto &[label, box] : QList<QPair<QString, QLineEdit *>>{{T::RowRev, txt_Rev},
                                                                      {T::RowInsNo, txt_InsNo},
                                                                      {T::RowStart, txt_Start_Date},
                                                                      {T::RowEnd, txt_End_Date},
                                                                      {T::RowCost, txt_pay_Ins_Cost}})
        current->addRow(label, box);
    sideBox->addLayout(current);

    cmd_Repeat = makeButton(side, "cmd_Repeat", T::Renew, T::Renew);
    cmd_Quick_View = makeButton(side, "cmd_Quick_View", R::QuickView, R::QuickView);
    cmd_CustList_Form = makeButton(side, "cmd_CustList_Form", R::CustomerPolicies, R::CustomerPolicies);
    for (QPushButton *b : {cmd_Repeat, cmd_Quick_View, cmd_CustList_Form})
        sideBox->addWidget(b);
    sideBox->addStretch(1);
    addBesideList(side);
    enableSms(SmsListSource::RenewalList);
    connect(cmd_Repeat, &QPushButton::clicked, this, &RenewalListForm::renew);
    connect(cmd_Quick_View, &QPushButton::clicked, this, &RenewalListForm::quickView);
    connect(cmd_CustList_Form, &QPushButton::clicked, this, &RenewalListForm::customerPolicies);
    // The picker mode is a program-wide variable, so it is switched off whenever this dialog
    // finishes, whatever its result. Left on, it would still be set for the next form that reads
    // it.
    connect(this, &QDialog::finished, this, [] { Vars().CustomerPickerMode = false; });
}

// Collects the filter from the boxes this mode has. A box that was not built leaves its field at
// the default of RenewalChoice, so one function serves the four modes.
RenewalChoice RenewalListForm::choice() const
{
    RenewalChoice c;
    if (txt_Company_Name)
        c.idCom = txt_Company_Name->currentData().toLongLong();
    if (txt_Ins_Group)
        c.idInsgr = txt_Ins_Group->currentData().toLongLong();
    // With no line selected the id is -1. The current data would be an invalid QVariant then,
    // which converts to 0, and the filter could not tell "nothing selected" from an id of 0.
    if (txt_Ins_SubGroup)
        c.idInSbGr = txt_Ins_SubGroup->currentIndex() < 0 ? -1 : txt_Ins_SubGroup->currentData().toLongLong();
    return c;
}

void RenewalListForm::showGroupPicture()
{
    // An empty group box has no id to look up, so the picture is removed instead of leaving that
    // of an earlier group.
    if (txt_Ins_Group->currentIndex() < 0)
        Image2->clear();
    else
        Image2->setPixmap(GroupPicture(txt_Ins_Group->currentData().toInt(), Image2->width()));
}

void RenewalListForm::refillLines()
{
    if (!txt_Ins_SubGroup)
        return;
    // The insurer's id both shapes the SQL text and decides how many values are bound. The two
    // must agree: the group is bound first, then the insurer, and the insurer only when a single
    // one is chosen.
    const qint64 idCom = txt_Company_Name->currentData().toLongLong();
    SqlQuery q(renewalLinesSql(idCom));
    q.bind(txt_Ins_Group->currentData());
    if (idCom != AllInsurers)
        q.bind(idCom);
    // Emptied before the query runs, so a failed query leaves no lines of the previous group to
    // choose from.
    txt_Ins_SubGroup->clear();
    if (q.exec())
        while (q.next())
            txt_Ins_SubGroup->addItem(q.value(1).toString(), q.value(0));
    // With no lines found the index is -1, which choice() turns into the id -1. Otherwise the
    // first line is selected.
    txt_Ins_SubGroup->setCurrentIndex(txt_Ins_SubGroup->count() > 0 ? 0 : -1);
}

SqlFilter RenewalListForm::listFilter(const QString &from, const QString &to) const
{
    return renewalFilter(from, to, choice());
}

void RenewalListForm::showRow(int row)
{
    // Revision 0 is shown as a blank box and other numbers as they are: "0" gives an empty text,
    // "2" stays "2".
    const QString rev = list()->value(row, QStringLiteral("Rev")).toString();
    txt_Rev->setText(rev == QLatin1String("0") ? QString() : rev);
    txt_InsNo->setText(list()->value(row, QStringLiteral("InsNo")).toString());
    txt_Start_Date->setText(list()->value(row, QStringLiteral("Start_Date")).toString());
    txt_End_Date->setText(list()->value(row, QStringLiteral("End_Date")).toString());
    txt_pay_Ins_Cost->setText(FormatCell(list()->value(row, QStringLiteral("pay_Ins_Cost")), CellFormat::Money));
}

void RenewalListForm::listRan()
{
    // A run without rows has no current row to show, so the boxes would keep the policy of the
    // previous run. With rows they are left to showRow().
    if (list()->rowCount() == 0)
        for (QLineEdit *b : {txt_Rev, txt_InsNo, txt_Start_Date, txt_End_Date, txt_pay_Ins_Cost})
            b->clear();
}

PolicyRowCall RenewalListForm::currentCall() const
{
    // Before the first run, or with no row selected, there is nothing to read, so a default call
    // is returned. The callers test isValid() before they use it.
    if (!hasRun() || grd_Detail->currentRow() < 0)
        return PolicyRowCall();
    return PolicyRowCallFrom([this](const QString &field) { return currentValue(field); });
}

// Without a usable row this returns silently, unlike quickView() and customerPolicies(), which
// tell the user that no policy is selected.
void RenewalListForm::renew()
{
    const PolicyRowCall c = currentCall();
    if (!c.isValid())
        return;
    // The end date of the old policy is taken from the row's box and goes along with the call.
    // RenewalMode is program-wide and is cleared once OpenRenewal() has returned, so that it does
    // not carry over to policy forms opened later.
    OpenRenewal(this, c, txt_End_Date->text());
    Vars().RenewalMode = false;
}

void RenewalListForm::quickView()
{
    const PolicyRowCall c = currentCall();
    if (!c.isValid()) {
        ShowNoPolicyFor(this, cmd_Quick_View->toolTip());
        return;
    }
    OpenQuickView(this, c);
}

void RenewalListForm::customerPolicies()
{
    // The call is built here just to check that a row can be used. What is passed on is the
    // customer's id and names, read from the same current row.
    if (!currentCall().isValid()) {
        ShowNoPolicyFor(this, R::CustomerPolicies);
        return;
    }
    OpenCustomerPolicies(this, R::CustomerPolicies, currentValue(QStringLiteral("idCust")).toInt(),
                         currentValue(QStringLiteral("Cust_Name")).toString(),
                         currentValue(QStringLiteral("Cust_Family")).toString());
}

ReportDocument RenewalListForm::printDocument() const
{
    QString sub;
    // Each case reads a box that its own mode has built, since the others may be null. All has no
    // choice to name and prints without a subtitle.
    switch (m_mode) {
    case RenewalList::ByGroup:
        sub = txt_Ins_Group->currentText();
        break;
    case RenewalList::BySubGroup:
        sub = txt_Ins_SubGroup->currentText();
        break;
    case RenewalList::ByCompany:
        sub = T::InsurerSub + txt_Company_Name->currentText();
        break;
    case RenewalList::All:
        break;
    }
    ReportDocument doc = standardDocument(sub);
    doc.addTable(printTable());
    return doc;
}

QList<ReportColumn> RenewalListForm::printColumns() const
{
    // The lists by insurer and of all policies mix insurance groups, so group and line are printed
    // together. In the other two modes the group is already fixed by the choice, and the line
    // alone is enough.
    const bool groupAndLine = m_mode == RenewalList::ByCompany || m_mode == RenewalList::All;
    return {groupAndLine ? PrintColumns::groupAndLine(T::RptGroupLine, QStringLiteral(" / "))
                         : ReportColumn::of(T::RptLine, QStringLiteral("Ins_SubGroup")),
            PrintColumns::policyNumber(R::RptInsNo),
            ReportColumn::of(T::RptEnd, QStringLiteral("End_Date"), CellFormat::Date),
            ReportColumn::of(T::RptCost, QStringLiteral("pay_Ins_Cost"), CellFormat::Money),
            PrintColumns::subject(T::RptSubject),
            PrintColumns::withCodeBelow(
                PrintColumns::names(T::RptCustomer, QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name"), R::NameSep),
                T::RptCode),
            ReportColumn::of(T::RptMobile1, QStringLiteral("Cust_Mobile_1")),
            PrintColumns::names(T::RptVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), R::NameSep)};
}

// ---- Birthday list -------------------------------------------------------------------------------

Tfrm_rp_Tavalod::Tfrm_rp_Tavalod(QWidget *parent) : ReportForm(QStringLiteral("Tfrm_rp_Tavalod"), parent)
{
    lbl_Title->setText(T::BdTitle);
    setWindowTitle(T::BdTitle);
    setupList(birthdaySelect(), birthdayColumns(), QStringLiteral("Cust_BD"), Qt::AscendingOrder,
              QStringLiteral("tbl_Customer.idCust"));
    lbl_Search->setText(T::BdSearchLabel);
    setWaitBoxShown(false);

    // The window is two month/day picks: the frame's date boxes stay hidden at a valid window.
    for (QWidget *w : {static_cast<QWidget *>(txt_From_Date), static_cast<QWidget *>(txt_To_Date),
                       static_cast<QWidget *>(cmd_Today_From), static_cast<QWidget *>(cmd_Today_To)})
        w->hide();
    // Unlike the boxes and buttons above, the labels are checked for null before they are hidden.
    for (QLabel *l : {lbl_From_Date, lbl_To_Date})
        if (l)
            l->hide();

    QHBoxLayout *row = addFilterRow();
    // Builds one day and month pick with its "today" button and returns the three widgets for the
    // members. Items are added in calendar order, so an index is one less than the day or month it
    // stands for, which fromMonthDay(), toMonthDay() and setToday() depend on.
    const auto picks = [this, row](const char *day, const char *month, const char *today, const QString &label) {
        auto *d = makeCombo(this, day, 60);
        for (int i = 1; i <= 31; ++i)
            d->addItem(QString::number(i));
        auto *m = makeCombo(this, month, 110);
        m->addItems(T::Months);
        auto *t = makeButton(this, today, R::Today);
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
    // One slot serves both buttons: true sets the start of the window, false its end.
    connect(cmd_Today1, &QPushButton::clicked, this, [this] { setToday(true); });
    connect(cmd_Today2, &QPushButton::clicked, this, [this] { setToday(false); });

    cmd_CustList_Form = makeButton(this, "cmd_CustList_Form", R::CustomerPolicies, R::CustomerPolicies);
    qHelp_1 = makeButton(this, "qHelp_1", QStringLiteral("?"), T::BdHelpHint);
    qHelp_1->setFixedWidth(30);
    actionRow()->addWidget(cmd_CustList_Form);
    enableSms(SmsListSource::BirthdayList);
    actionRow()->addWidget(qHelp_1);
    connect(cmd_CustList_Form, &QPushButton::clicked, this, &Tfrm_rp_Tavalod::customerPolicies);
    connect(qHelp_1, &QPushButton::clicked, this,
            [this] { FormHost::openModal(QStringLiteral("Tfrm_Quick_Search_Help"), this); });
    // Printing shows the list as it stands; it does not run it.
    disconnect(cmd_Print, &QPushButton::clicked, nullptr, nullptr);
    // Has to come after the disconnect above, which drops every receiver of the button's clicked
    // signal and would remove this one as well.
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_rp_Tavalod::printWithoutRun);
}

QString Tfrm_rp_Tavalod::fromMonthDay() const
{
    // Indexes start at 0, months and days at 1: month index 2 with day index 4 gives month 3, day
    // 5.
    return monthDay(TXT_Month1->currentIndex() + 1, TXT_Day1->currentIndex() + 1);
}

QString Tfrm_rp_Tavalod::toMonthDay() const
{
    return monthDay(TXT_Month2->currentIndex() + 1, TXT_Day2->currentIndex() + 1);
}

void Tfrm_rp_Tavalod::setToday(bool from)
{
    // Cuts day and month by position out of a text laid out as yyyy/mm/dd. For 1402/03/15, the
    // characters at 8 give 15 and so index 14, and those at 5 give 03 and so index 2. The year is
    // not used.
    const QString today = Vars().TodayJalali;
    (from ? TXT_Day1 : TXT_Day2)->setCurrentIndex(today.mid(8, 2).toInt() - 1);
    (from ? TXT_Month1 : TXT_Month2)->setCurrentIndex(today.mid(5, 2).toInt() - 1);
}

// The two dates handed over by the frame are ignored, since its date boxes are hidden. The window
// is the pair of month/day picks.
SqlFilter Tfrm_rp_Tavalod::listFilter(const QString &, const QString &) const
{
    return birthdayFilter(fromMonthDay(), toMonthDay());
}

// Keeps the window of this run. The picks can be changed afterwards without a new run, and a
// message list made then must still carry the dates its rows were selected by.
void Tfrm_rp_Tavalod::listRan()
{
    m_runFrom = fromMonthDay();
    m_runTo = toMonthDay();
    const ProgramVars &v = Vars();
    // The year is the program's current one or, where that is empty, the first four characters of
    // today's date. The picks hold no year of their own, and the caption dates need one.
    const int year = (v.CurrentJalaliYear.isEmpty() ? v.TodayJalali.left(4) : v.CurrentJalaliYear).toInt();
    const auto caption = birthdayCaptionDates(year, m_runFrom, m_runTo);
    m_captionFrom = caption.first;
    m_captionTo = caption.second;
}

SmsListRequest Tfrm_rp_Tavalod::smsRequest() const
{
    // The base class fills the request and only the two dates are replaced. Before the first run
    // the caption dates are not set yet, so the request is passed on unchanged.
    SmsListRequest r = ReportForm::smsRequest();
    if (r.hasRun) {
        r.fromDate = m_captionFrom;
        r.toDate = m_captionTo;
    }
    return r;
}

void Tfrm_rp_Tavalod::customerPolicies()
{
    // Both checks are needed: before a run the grid has no customer to offer, and after a run that
    // found nothing there is no current row.
    if (!hasRun() || grd_Detail->currentRow() < 0) {
        ShowNoPolicyFor(this, cmd_CustList_Form->text());
        return;
    }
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
    h.window = R::WindowFrom + TXT_Day1->currentText() + u' ' + TXT_Month1->currentText() + R::WindowTo +
               TXT_Day2->currentText() + u' ' + TXT_Month2->currentText();
    ReportDocument doc;
    h.applyTo(doc);
    doc.addTable(table);
    return doc;
}

// ---- Issuance list -------------------------------------------------------------------------------

Tfrm_rp_Company_Sodoor_List::Tfrm_rp_Company_Sodoor_List(QWidget *parent)
    : ReportForm(QStringLiteral("Tfrm_rp_Company_Sodoor_List"), parent)
{
    setupList(issuanceListSelect(), issuanceListColumns(), QStringLiteral("InsNo"), Qt::DescendingOrder,
              issuanceListTieBreak());
    useFindPanel({{T::ListFooter, QStringLiteral("InsNo"), true}, {T::ListFooterSum, QStringLiteral("pay_Ins_Cost"), false}});
    listView()->setRefreshButtonVisible(true);

    QHBoxLayout *row = addFilterRow();
    txt_Company_Name = makeCombo(this, "txt_Company_Name", 220);
    FillInsurerBox(txt_Company_Name);
    row->addWidget(new QLabel(T::LblCompany, this));
    row->addWidget(txt_Company_Name);
    row->addStretch(1);

    // These four boxes are listed in the order count, payment, surcharge, discount here and in
    // showTotals(), which fills them by position.
    txt_Total_Count = totalBox(this, "txt_Total_Count");
    txt_Total_Payment = totalBox(this, "txt_Total_Payment");
    txt_Total_Surcharge = totalBox(this, "txt_Total_Surcharge");
    txt_Total_Discount = totalBox(this, "txt_Total_Discount");
    placeTotals(this, totalsArea(),
                {{T::TotCount, txt_Total_Count},
                 {T::TotPayment, txt_Total_Payment},
                 {T::TotSurcharge, txt_Total_Surcharge},
                 {T::TotDiscount, txt_Total_Discount}});
    // This report words an invalid start in its own way, from the report button and from print.
    setBadStartMessage(T::BadStartSodoor);
}

qint64 Tfrm_rp_Company_Sodoor_List::insurer() const
{
    // Both listFilter() and totals() take the insurer from here, so the rows and the totals of a
    // run cover the same selection.
    return txt_Company_Name->currentData().toLongLong();
}

void Tfrm_rp_Company_Sodoor_List::runStarting()
{
    // Zeroed before each run because showTotals() skips a total that could not be read. Its box
    // then shows 0 and not the figure of the previous run.
    for (QLineEdit *b : {txt_Total_Count, txt_Total_Payment, txt_Total_Surcharge, txt_Total_Discount})
        b->setText(QStringLiteral("0"));
}

SqlFilter Tfrm_rp_Company_Sodoor_List::listFilter(const QString &from, const QString &to) const
{
    return issuanceListFilter(from, to, insurer());
}

QList<ReportTotal> Tfrm_rp_Company_Sodoor_List::totals(const QString &from, const QString &to) const
{
    return issuanceListTotals(from, to, insurer());
}

void Tfrm_rp_Company_Sodoor_List::showTotals(const QList<TotalResult> &results)
{
    // Results are matched to boxes by position alone, so issuanceListTotals() has to deliver
    // count, payment, surcharge and discount in this order. The loop stops at the shorter of the
    // two lists.
    const QList<QLineEdit *> boxes = {txt_Total_Count, txt_Total_Payment, txt_Total_Surcharge, txt_Total_Discount};
    for (int i = 0; i < boxes.size() && i < results.size(); ++i)
        if (results.at(i).ok) // a total that cannot be read leaves its box as it was
            boxes.at(i)->setText(FormatTotal(results.at(i).value));
}

QList<ReportColumn> Tfrm_rp_Company_Sodoor_List::printColumns() const
{
    return {PrintColumns::policyNumber(R::RptInsNo),
            PrintColumns::groupAndLine(T::ListGroupLine, QStringLiteral("/")),
            ReportColumn::of(R::ColIssueDate, QStringLiteral("Issue_Date"), CellFormat::Date),
            ReportColumn::of(T::RowStart, QStringLiteral("Start_Date"), CellFormat::Date),
            ReportColumn::of(T::RptEnd, QStringLiteral("End_Date"), CellFormat::Date),
            ReportColumn::of(T::RptCost, QStringLiteral("pay_Ins_Cost"), CellFormat::Money),
            PrintColumns::names(T::ListHolder, QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name"), QStringLiteral(","), true),
            PrintColumns::names(T::RptVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), QStringLiteral(","), true)};
}

ReportDocument Tfrm_rp_Company_Sodoor_List::printDocument() const
{
    ReportTable table = printTable();
    table.countCaption.clear(); // the count is in the summary
    ReportHeader h = ReportHeader::forOffice(T::RecordSheet);
    h.subTitle = T::InsurerSub + txt_Company_Name->currentText();
    // The heading takes the dates of the last run, not the present text of the date boxes, which
    // may have been edited since.
    h.window = ReportWindowText(lastFrom(), lastTo());
    ReportDocument doc;
    h.applyTo(doc);
    doc.addTable(table);
    doc.setField(QStringLiteral("qlbl_Total_Payment"), T::TotalPaymentPrefix + txt_Total_Payment->text());
    // The count of the rows printed; the premium total the frame computed for this print.
    doc.setField(QStringLiteral("qlbl_Total_Count"), T::TotalPoliciesPrefix + u'{' + ReportDocument::PrintedRows + u'}');
    // The summary refers to the fields by name, so these strings must be the same as in the
    // setField() calls above.
    doc.addSummary({QStringLiteral("qlbl_Total_Payment"), QStringLiteral("qlbl_Total_Count")});
    doc.setSignatures(signatures(true));
    return doc;
}

// ---- Issuance statistics -------------------------------------------------------------------------

Tfrm_rp_Company_Sodoor::Tfrm_rp_Company_Sodoor(QWidget *parent) : QDialog(parent)
{
    // This form is a plain QDialog and not a ReportForm. The date window, its check, the buttons,
    // the grid and the totals that the other reports get from their frame are therefore built and
    // connected here.
    setObjectName(QStringLiteral("Tfrm_rp_Company_Sodoor"));
    setLayoutDirection(Qt::RightToLeft);
    const ProgramVars &v = Vars();
    // The title is read from the shared variables once, so it has to be set before the form is
    // created. The printed heading uses windowTitle() later and so keeps this text even if the
    // variable has changed by then.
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
    // Unless the user changes it, the window runs from the earliest report date up to today.
    txt_From_Date->setText(EarliestReportDate);
    txt_To_Date->setText(v.TodayJalali);
    for (QLineEdit *d : {txt_From_Date, txt_To_Date})
        d->setFixedWidth(95);
    cmd_Today_From = makeButton(this, "cmd_Today_From", R::Today);
    cmd_Today_To = makeButton(this, "cmd_Today_To", R::Today);
    for (QPushButton *b : {cmd_Today_From, cmd_Today_To})
        b->setFixedWidth(60);
    // Today's date is read at the click and not captured when the form is built, so a later change
    // of the variable is followed.
    connect(cmd_Today_From, &QPushButton::clicked, this, [this] { txt_From_Date->setText(Vars().TodayJalali); });
    connect(cmd_Today_To, &QPushButton::clicked, this, [this] { txt_To_Date->setText(Vars().TodayJalali); });
    txt_Company_Name = makeCombo(this, "txt_Company_Name", 220);
    FillInsurerBox(txt_Company_Name);
    cmd_Report = makeButton(this, "cmd_Report", R::RunReport);
    cmd_Print = makeButton(this, "cmd_Print", T::PrintCaption);
    cmd_Export = makeButton(this, "cmd_Export", R::ExportExcel);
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
    // The order of these columns is the order in which runReport() puts the cells of a row
    // together. A column added or moved there has to be moved in both places.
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
    // The four pairs fill columns 0 to 7, so columnCount() is 8 and the stretch goes to an empty
    // column behind them. It takes the spare width and keeps the boxes together.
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

// Returns true only when the grid, the totals and the kept statistics all belong to the window now
// in the boxes. print() depends on this result.
bool Tfrm_rp_Company_Sodoor::runReport()
{
    // Old results go before the dates are checked. A refused window or a failed query then leaves
    // an empty report and not the figures of an earlier one under new dates.
    m_model->clear();
    m_stats = IssuanceStatistics();
    resetTotals();
    const ReportWindow w = ReportWindow::check(txt_From_Date->text(), txt_To_Date->text());
    // The dates are written back as the check returned them, also when it refused them, so the
    // user sees the text that was judged.
    txt_From_Date->setText(w.from);
    txt_To_Date->setText(w.to);
    // The special wording is for a start that is not a valid date. A start at fault for another
    // reason, or a fault in the end date, shows the check's own message, and the focus goes to the
    // box at fault.
    if (!w.ok) {
        // This report words an invalid start in its own way.
        const bool badStart = w.fromAtFault && !IsValidJalaliDate(w.from);
        Msg::info(this, badStart ? T::BadStartSodoor + QStringLiteral("\r\r") + Vars().MsgPleaseCheck : w.message);
        (w.fromAtFault ? txt_From_Date : txt_To_Date)->setFocus();
        return false;
    }
    // Held in a local until it is known to be good: on an error m_stats stays empty as reset
    // above, and the user gets the database message.
    const IssuanceStatistics s = issuanceStatistics(w.from, w.to, txt_Company_Name->currentData().toLongLong());
    if (!s.ok) {
        Msg::error(this, dbErrorMessage(s.error));
        return false;
    }
    m_stats = s;
    // The window of this run is kept for the printed heading, which must not follow later edits in
    // the date boxes.
    m_from = w.from;
    m_to = w.to;
    QList<QVariantList> rows;
    // A figure that is absent becomes an empty QVariant and is not turned into 0, so a group
    // without a value differs from one whose value is zero.
    const auto cell = [](const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); };
    for (const GroupIssuance &g : s.rows)
        rows << QVariantList{g.idInsgr, g.group, cell(g.count), cell(g.value), cell(g.surcharge), cell(g.discount)};
    m_model->setRows(rows);
    // The totals come ready from the statistics and are not added up from the cells, some of which
    // may be empty.
    txt_Total_Count->setText(FormatTotal(s.totalCount));
    txt_Total_Payment->setText(FormatTotal(s.totalValue));
    txt_Total_Surcharge->setText(FormatTotal(s.totalSurcharge));
    txt_Total_Discount->setText(FormatTotal(s.totalDiscount));
    return true;
}

ReportDocument Tfrm_rp_Company_Sodoor::printDocument() const
{
    // The printed table is narrower than the grid: group, count and value, without surcharge and
    // discount. Absent figures stay empty here as well.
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
    // The printed totals are copied from the boxes, so they carry the same formatting as on the
    // screen. They are right only after a successful runReport(), which print() ensures.
    doc.setField(QStringLiteral("qlbl_Total_Payment"), T::TotalPaymentPrefix + txt_Total_Payment->text());
    doc.setField(QStringLiteral("qlbl_Total_Count"), T::TotalIssuedPrefix + txt_Total_Count->text());
    doc.addSummary({QStringLiteral("qlbl_Total_Payment"), QStringLiteral("qlbl_Total_Count")});
    doc.setSignatures(signatures(false));
    return doc;
}

void Tfrm_rp_Company_Sodoor::print()
{
    // Runs the report again so that the paper matches the present choices. After a refused window
    // or a database error the message has been shown already, and no preview opens.
    if (!runReport())
        return;
    PrintPreviewDialog::preview(printDocument(), this);
}

void Tfrm_rp_Company_Sodoor::exportList()
{
    // Exports what the grid holds at the moment. Unlike print(), it does not run the report first.
    grd_Detail->exportToExcel(R::ExportQuestion, ReportExportStyle());
}

// ---- Registration --------------------------------------------------------------------------------

void registerPolicyReportForms()
{
    // Each entry pairs a form's name with a function that creates a new instance on each call. The
    // four renewal names share one class and differ in the mode passed to it.
    FormRegistry::add(QStringLiteral("Tfrm_rp_Repeat_Ins_Group"), [] { return new RenewalListForm(RenewalList::ByGroup); });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Repeat_Ins_SubGroup"),
                      [] { return new RenewalListForm(RenewalList::BySubGroup); });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Repeat_Company"), [] { return new RenewalListForm(RenewalList::ByCompany); });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Repeat_All"), [] { return new RenewalListForm(RenewalList::All); });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Tavalod"), [] { return new Tfrm_rp_Tavalod; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Company_Sodoor"), [] { return new Tfrm_rp_Company_Sodoor; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Company_Sodoor_List"), [] { return new Tfrm_rp_Company_Sodoor_List; });
}
