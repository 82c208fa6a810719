// The header, the two schedule sides and their footers of the editor and the status view.
#include "policies/forms/scheduleformbase.h"
#include "common/database.h"

#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policyformtexts.h"
#include "policies/forms/scheduleformtexts.h"
#include "policies/scheduletexts.h"
#include "ui/namedwidgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a dialog that shows one revision's payable and receivable schedules next to each other
// and opens other forms on the chosen instalment, customer or marketer. The constructor reads the
// header, builds both sides with buildSide() and then fills them. Each side's widgets sit in a
// SideWidgets reached through side(), so most methods serve both sides from a ScheduleSide
// argument. The grid rows come from a ScheduleListModel, the footer from a separate read of the
// totals. Data passes to and from the other forms through the global Vars(), which has to be set
// before they open.
constexpr int LifeGroup = 5;
// Colours given as 0x00BBGGRR.
const QColor PaySettled(0x64, 0x64, 0xFF); // 0xFF6464
// Read from the right, the value's bytes are red, green and blue: 0xBB00 has red 00, green BB and
// blue 00, which gives QColor(0x00, 0xBB, 0x00).
const QColor RecSettled(0x00, 0xBB, 0x00); // 0xBB00
const QColor Red(0xFF, 0x00, 0x00);        // 255
// 128 is 0x80 in the lowest byte, which is the red one.
const QColor Maroon(0x80, 0x00, 0x00);     // 128
const QColor TitlePay(0x1F, 0x4E, 0x79);
const QColor TitleRec(0x1E, 0x6B, 0x3A);

// Sets two roles because labels draw their text with WindowText and line edits with Text.
void setTextColour(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

} // namespace

// The rows of one side: the stored values, the prepayment shown by its name, settled rows coloured.
class ScheduleListModel : public SqlListModel
{
public:
    ScheduleListModel(ScheduleSide side, QObject *parent) : SqlListModel(parent), m_side(side) {}

    // Changes only what is displayed. value() still gives the stored fields, and the form's
    // lookups by id, date and number rely on that.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Must stay first: an invalid index has row and column -1, which the lookups below cannot
        // use.
        if (!index.isValid())
            return SqlListModel::data(index, role);
        // Colours the whole row, as the test looks at the row's Settled field and not at the
        // column asked for.
        if (role == Qt::BackgroundRole && value(index.row(), QStringLiteral("Settled")).toInt() == 1)
            return m_side == ScheduleSide::Pay ? PaySettled : RecSettled;
        // Number 0 marks the prepayment. Only the display role is replaced, so search(), which
        // compares value(), finds this row by typing 0 and not by its label.
        if (role == Qt::DisplayRole && columns().at(index.column()).field == QLatin1String("GhestNo") &&
            value(index.row(), QStringLiteral("GhestNo")).toInt() == 0)
            return ScheduleTexts::PrepaymentLabel;
        // An endorsement's rows belong to no policy year: left blank rather than shown as year 0.
        if (role == Qt::DisplayRole && columns().at(index.column()).field == QLatin1String("LifeYear") &&
            value(index.row(), QStringLiteral("LifeYear")).toInt() == 0)
            return QString();
        return SqlListModel::data(index, role);
    }

private:
    ScheduleSide m_side;
};

// The revision is taken from Vars().PolicyIdRev once, here, so the caller sets it before creating
// the form; a later change of the global does not move an open form to another revision.
ScheduleFormBase::ScheduleFormBase(const QString &objectName, const QString &caption, QWidget *parent)
    : QDialog(parent), m_idRev(Vars().PolicyIdRev)
{
    setObjectName(objectName);
    setWindowTitle(caption + Vars().CurrentUserName);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(760, 560);
    // Has to be read before the sides are built: buildSide() looks at m_header to decide whether
    // the revision column is shown.
    m_header = LoadScheduleHeader(m_idRev);

    auto *layout = new QVBoxLayout(this);
    buildHeader(layout);
    auto *halves = new QHBoxLayout;
    halves->setSpacing(6);
    layout->addLayout(halves, 1);
    // Right-to-left: the first half added stands on the right.
    auto *payPanel = new QFrame(this);
    auto *recPanel = new QFrame(this);
    halves->addWidget(payPanel, 1);
    halves->addWidget(recPanel, 1);
    m_pay.panel = payPanel;
    m_rec.panel = recPanel;
    payPanel->setObjectName(QStringLiteral("pnl_pay"));
    recPanel->setObjectName(QStringLiteral("pnl_Rec"));
    buildSide(ScheduleSide::Pay, payPanel);
    buildSide(ScheduleSide::Rec, recPanel);

    // Comes after both sides exist, since it needs the payable search box and grid.
    auto *conv = FormBehaviour::attach(this);
    conv->setSearchBox(m_pay.search, m_pay.grid);
    // Only the payable box is registered as the form's search box, so the receivable one is given
    // the search colour by hand.
    QPalette searchColour = m_rec.search->palette();
    searchColour.setColor(QPalette::Base, searchBoxColour());
    m_rec.search->setPalette(searchColour);
    addAction(conv->calculatorAction());

    fillHeader();
    // While this constructor runs, a row change reported by a grid reaches the empty
    // currentRowChanged() of this class, not an override. A derived form that depends on the
    // current row has to bring itself up to date in its own constructor.
    for (ScheduleSide s : {ScheduleSide::Pay, ScheduleSide::Rec}) {
        updateTotals(s);
        refreshList(s);
    }
}

// The widget pointers own nothing: the widgets, layouts and models belong to their Qt parents and
// go with the dialog.
ScheduleFormBase::~ScheduleFormBase() = default;

// Only creates and places the widgets; fillHeader() writes the values later and hides the revision
// pair when it does not apply.
void ScheduleFormBase::buildHeader(QVBoxLayout *layout)
{
    using namespace ScheduleFormTexts;
    auto *head = new QFrame(this);
    head->setObjectName(QStringLiteral("pnl_Header"));
    head->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(head);
    txt_InsNo = ShownBox(head, QStringLiteral("txt_InsNo"));
    txt_Rev = ShownBox(head, QStringLiteral("txt_Rev"), 70);
    lbl_Rev = NamedLabel(head, QStringLiteral("lbl_Rev"), LblRev);
    txt_Issue_Date = ShownBox(head, QStringLiteral("txt_Issue_Date"), 95);
    txt_Start_Date = ShownBox(head, QStringLiteral("txt_Start_Date"), 95);
    txt_End_Date = ShownBox(head, QStringLiteral("txt_End_Date"), 95);
    txt_Cust_Family = ShownBox(head, QStringLiteral("txt_Cust_Family"));
    txt_Visitor_Name = ShownBox(head, QStringLiteral("txt_Visitor_Name"));
    // The policy's fields are there to be read and copied: a click reaches them, Tab passes them by.
    for (QLineEdit *b : {txt_InsNo, txt_Rev, txt_Issue_Date, txt_Start_Date, txt_End_Date, txt_Cust_Family,
                         txt_Visitor_Name})
        b->setFocusPolicy(Qt::ClickFocus);
    cmd_Customers_Statistics = new QPushButton(PolicyListButton, head);
    cmd_Customers_Statistics->setObjectName(QStringLiteral("cmd_Customers_Statistics"));
    cmd_Visitors_Statistics = new QPushButton(PolicyListButton, head);
    cmd_Visitors_Statistics->setObjectName(QStringLiteral("cmd_Visitors_Statistics"));

    PlaceCaptioned(g, 0, 0, PolicyFormTexts::LblInsNo, txt_InsNo);
    // The revision caption is a member placed by hand, unlike the other captions, because
    // fillHeader() has to show or hide it together with its box.
    g->addWidget(lbl_Rev, 0, 2);
    g->addWidget(txt_Rev, 0, 3);
    PlaceCaptioned(g, 0, 4, PolicyFormTexts::LblIssueDate, txt_Issue_Date);
    PlaceCaptioned(g, 0, 6, LblStartDate, txt_Start_Date);
    PlaceCaptioned(g, 0, 8, LblEndDate, txt_End_Date);
    // The customer's caption takes column 0 and the box spans 1 to 3, which puts the button in 4;
    // the marketer follows the same way with 5, 6 to 8 and 9. Changing a span means moving
    // everything to its right.
    PlaceCaptioned(g, 1, 0, PolicyFormTexts::LblCustomer, txt_Cust_Family, 3);
    g->addWidget(cmd_Customers_Statistics, 1, 4);
    PlaceCaptioned(g, 1, 5, PolicyFormTexts::ColVisitor, txt_Visitor_Name, 3);
    g->addWidget(cmd_Visitors_Statistics, 1, 9);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(6, 1);
    layout->addWidget(head);

    // The flag tells openPolicyList() whose policies to list: true for the customer, false for the
    // marketer.
    connect(cmd_Customers_Statistics, &QPushButton::clicked, this, [this] { openPolicyList(true); });
    connect(cmd_Visitors_Statistics, &QPushButton::clicked, this, [this] { openPolicyList(false); });
}

// Fills the SideWidgets of one side and wires its signals. It runs once per side, and the other
// methods use these pointers without a null check, so both calls must precede any use of a side.
void ScheduleFormBase::buildSide(ScheduleSide s, QWidget *parent)
{
    using namespace ScheduleFormTexts;
    const bool pay = s == ScheduleSide::Pay;
    SideWidgets &w = side(s);
    auto *v = new QVBoxLayout(parent);
    v->setContentsMargins(0, 0, 0, 0);

    auto *title = HeadingLabel(parent, pay ? "lbl_Pay_Title" : "lbl_Rec_Title", pay ? PayTitle : RecTitle);
    title->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background by default; without this the Window colour set
    // below would not show.
    title->setAutoFillBackground(true);
    QPalette tp = title->palette();
    tp.setColor(QPalette::Window, pay ? TitlePay : TitleRec);
    tp.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(tp);
    title->setMinimumHeight(26);
    v->addWidget(title);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(LblSearch, parent));
    w.search = new QLineEdit(parent);
    w.search->setObjectName(pay ? QStringLiteral("txt_Search_Pay") : QStringLiteral("txt_Search_Rec"));
    w.search->setMaximumWidth(110);
    setInputKind(w.search, InputKind::Search);
    row->addWidget(w.search);
    row->addStretch(1);
    w.settle = new QPushButton(pay ? CmdPayment : CmdReceive, parent);
    w.settle->setObjectName(pay ? QStringLiteral("cmd_Payment") : QStringLiteral("cmd_Recieve"));
    row->addWidget(w.settle);
    v->addLayout(row);
    // Left empty here as the place where a derived form puts its own commands above the grid.
    w.top = new QVBoxLayout;
    v->addLayout(w.top);

    w.model = new ScheduleListModel(s, this);
    const ScheduleSideNames &n = SideNames(s);
    // Both sides share one query. Their tables and columns differ in name, and names cannot be
    // bound as SQL parameters, so they are inserted with arg(); the aliases then give both sides
    // the same field names, which data(), search() and the lookups use. Revision '0' is turned
    // into an empty text.
    w.model->setQuery(
        QStringLiteral("SELECT a.%1 AS idGhest, a.%2 AS LifeYear, "
                       "CASE WHEN r.Rev = '0' THEN '' ELSE r.Rev END AS RevNo, a.%3 AS GhestNo, "
                       "a.%4 AS GhestDate, a.%5 AS Cost, a.%6 AS Adjustment, a.%7 AS Settled "
                       "FROM tbl_Rev r JOIN %8 a ON a.idRev = r.idRev")
            .arg(n.id, n.lifeYear, n.number, n.date, n.amount, n.adjustment, n.condition, n.table),
        {ListColumn::hidden(QStringLiteral("idGhest")), ListColumn::integer(QStringLiteral("LifeYear"), ColYear, 34),
         ListColumn::text(QStringLiteral("RevNo"), ColRevNo, 72), ListColumn::integer(QStringLiteral("GhestNo"), ColGhestNo, 72),
         ListColumn::date(QStringLiteral("GhestDate"), ColDueDate, 80),
         ListColumn::money(QStringLiteral("Cost"), LblAmount, 95),
         ListColumn::money(QStringLiteral("Adjustment"), pay ? LblSurcharge : LblDiscount, 80),
         ListColumn::hidden(QStringLiteral("Settled"))});
    // The revision's id is bound as a value, so this list stays on the instalments of m_idRev.
    w.model->setFilter({QStringLiteral("a.idRev = ?"), {m_idRev}});
    w.model->setDefaultOrder(3);
    // Rows that are equal in the default order get a fixed sequence by their id, so they do not
    // change places between two reads.
    w.model->setTieBreak(QStringLiteral("a.") + n.id);
    w.grid = new DataGrid(parent);
    w.grid->setObjectName(pay ? QStringLiteral("grd_Detail_Pay") : QStringLiteral("grd_Detail_Rec"));
    w.grid->setTitleSortEnabled(false);
    w.grid->setListModel(w.model);
    // Column numbers are positions in the list passed to setQuery(), hidden fields included: 0 is
    // idGhest, 1 LifeYear, 2 RevNo, 3 GhestNo. The year is shown only when InsGroupIndex equals
    // LifeGroup. Inserting a column further up shifts these numbers and the 3 used when a row is
    // made current.
    w.grid->setColumnHidden(1, Vars().InsGroupIndex != LifeGroup);
    // Without a header the revision column is hidden too, the same rule fillHeader() applies to
    // the revision box.
    w.grid->setColumnHidden(2, !(m_header && m_header->isEndorsement()));
    v->addWidget(w.grid, 1);

    auto *foot = new QFrame(parent);
    foot->setObjectName(pay ? QStringLiteral("pnl_Pay_Footer") : QStringLiteral("pnl_Rec_Footer"));
    foot->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(foot);
    w.total = AmountLabel(foot, pay ? QStringLiteral("lbl_Pay_Total") : QStringLiteral("lbl_Rec_Total"));
    w.done = AmountLabel(foot, pay ? QStringLiteral("lbl_Pay_Done") : QStringLiteral("lbl_Rec_Done"));
    w.remain = AmountLabel(foot, pay ? QStringLiteral("lbl_Pay_Remain") : QStringLiteral("lbl_Rec_Remain"));
    w.remainCaption =
        NamedLabel(foot, pay ? QStringLiteral("lbl_pay_Remain_C") : QStringLiteral("lbl_Rec_Remain_C"),
                   ScheduleTexts::Remaining);
    w.countAll = ShownBox(
        foot, pay ? QStringLiteral("txt_Count_Of_Pay_Ghest") : QStringLiteral("txt_Count_Of_Rec_Ghest"), 55);
    w.countSettled =
        ShownBox(foot, pay ? QStringLiteral("txt_Count_Of_Paid") : QStringLiteral("txt_Count_Of_Reced"), 55);
    w.countOpen = ShownBox(
        foot, pay ? QStringLiteral("txt_Count_Not_Paid_Ghest") : QStringLiteral("txt_Count_Not_Reced_Ghest"),
        55);
    for (QLineEdit *b : {w.countAll, w.countSettled, w.countOpen})
        b->setFocusPolicy(Qt::ClickFocus);
    PlaceCaptioned(g, 0, 0, LblTotal, w.total);
    PlaceCaptioned(g, 1, 0, pay ? LblPaid : LblSettled, w.done);
    g->addWidget(w.remainCaption, 2, 0);
    g->addWidget(w.remain, 2, 1);
    g->addWidget(new QLabel(LblCounts, foot), 0, 2, 1, 2, Qt::AlignCenter);
    PlaceCaptioned(g, 0, 4, LblCountAll, w.countAll);
    PlaceCaptioned(g, 1, 4, pay ? LblPaid : LblSettled, w.countSettled);
    PlaceCaptioned(g, 2, 4, ScheduleTexts::Remaining, w.countOpen);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addWidget(foot);

    connect(w.grid, &DataGrid::currentRowChanged, this, [this, s] { currentRowChanged(s); });
    // A double click and the settle button lead to the same method, which is why openSettlement()
    // checks for itself whether the button is enabled.
    connect(w.grid, &QAbstractItemView::doubleClicked, this, [this, s] { openSettlement(s); });
    connect(w.settle, &QPushButton::clicked, this, [this, s] { openSettlement(s); });
    connect(w.search, &QLineEdit::textChanged, this, [this, s](const QString &text) { search(s, text); });
}

// When no header could be loaded the revision pair is hidden, the other boxes stay empty and the
// form remains open.
void ScheduleFormBase::fillHeader()
{
    const bool endorsement = m_header && m_header->isEndorsement();
    txt_Rev->setVisible(endorsement);
    lbl_Rev->setVisible(endorsement);
    if (!m_header)
        return;
    const ScheduleHeader &h = *m_header;
    txt_InsNo->setText(h.insNo);
    txt_Rev->setText(h.rev);
    txt_Cust_Family->setText(h.custFamily + QStringLiteral(", ") + h.custName);
    txt_Visitor_Name->setText(h.visitorFamily + QStringLiteral(", ") + h.visitorName);
    txt_Issue_Date->setText(h.issueDate);
    txt_Start_Date->setText(h.startDate);
    txt_End_Date->setText(h.endDate);
}

// Returns the stored idGhest of the current row. Callers test for a negative result before they
// use it as an id.
int ScheduleFormBase::currentId(ScheduleSide s) const
{
    const SideWidgets &w = side(s);
    const int row = w.grid->currentRow();
    return row < 0 ? -1 : w.model->value(row, QStringLiteral("idGhest")).toInt();
}

// Takes the model's totalRows(), whereas the loops below run over rowCount(), the rows the model
// holds at that moment.
int ScheduleFormBase::rowCount(ScheduleSide s) const
{
    return int(side(s).model->totalRows());
}

// Rows are found again by id because a fresh read can change their positions. If the id is not
// among the model's rows, the current row stays wherever the refresh left it.
void ScheduleFormBase::refreshList(ScheduleSide s, int id)
{
    SideWidgets &w = side(s);
    w.model->refresh();
    if (id < 0)
        return;
    for (int r = 0; r < w.model->rowCount(); ++r) {
        if (w.model->value(r, QStringLiteral("idGhest")).toInt() == id) {
            // Column 3, GhestNo, is the first one this form never hides, so the current cell is a
            // visible one.
            w.grid->setCurrentIndex(w.model->index(r, 3));
            return;
        }
    }
}

// Dates are compared as text, so the argument must be written exactly as GhestDate is stored; a
// different separator or a missing zero finds nothing.
bool ScheduleFormBase::locateDate(ScheduleSide s, const QString &date)
{
    SideWidgets &w = side(s);
    for (int r = 0; r < w.model->rowCount(); ++r) {
        if (w.model->value(r, QStringLiteral("GhestDate")).toString() == date) {
            w.grid->setCurrentIndex(w.model->index(r, 3));
            return true;
        }
    }
    return false;
}

// A free function with the labels passed in, so it needs no ScheduleFormBase to work on.
void ShowScheduleTotals(const std::optional<ScheduleTotals> &read, ScheduleSide s, QLabel *total, QLabel *done,
                        QLabel *remainCaption, QLabel *remain)
{
    // An empty optional means the read failed, which is kept apart from totals of zero. The
    // caption is not touched.
    if (!read) {
        for (QLabel *l : {total, done, remain})
            l->clear();
        return;
    }
    const ScheduleTotals &t = *read;
    total->setText(FormatMoney(t.total));
    done->setText(FormatMoney(t.done));
    const ScheduleRemainder r = RemainderOf(t);
    // The label keeps its colour between calls, so red is set first and only an excess changes it
    // to maroon.
    setTextColour(remain, Red);
    switch (r.kind) {
    case ScheduleRemainder::Kind::Over:
        setTextColour(remain, Maroon);
        remainCaption->setText(s == ScheduleSide::Pay ? ScheduleTexts::OverPaid : ScheduleTexts::OverReceived);
        remain->setText(FormatMoney(r.amount));
        break;
    case ScheduleRemainder::Kind::Remaining:
        remainCaption->setText(ScheduleTexts::Remaining);
        remain->setText(FormatMoney(r.amount));
        break;
    case ScheduleRemainder::Kind::Even:
        remain->setText(QStringLiteral("0"));
        break;
    }
}

// The totals are read for the whole revision and not added up from the grid, so they do not depend
// on which rows the list holds.
void ScheduleFormBase::updateTotals(ScheduleSide s)
{
    SideWidgets &w = side(s);
    QSqlError e;
    const std::optional<ScheduleTotals> t = LoadScheduleTotals(m_idRev, s, &e);
    ShowScheduleTotals(t, s, w.total, w.done, w.remainCaption, w.remain);
    // The counts are emptied before the message appears, so no figures of an earlier read remain
    // beside the amounts already cleared.
    if (!t) {
        for (QLineEdit *box : {w.countAll, w.countSettled, w.countOpen})
            box->clear();
        Msg::error(this, dbReadErrorMessage(e));
        return;
    }
    w.countAll->setText(QString::number(t->allCount()));
    w.countSettled->setText(QString::number(t->settledCount));
    w.countOpen->setText(QString::number(t->openCount));
}

// Matches the beginning of the number and stops at the first hit: with rows 1, 10 and 12 in that
// order, typing 1 selects 1 and going on to 12 selects 12. Empty input or no match leaves the
// current row alone.
void ScheduleFormBase::search(ScheduleSide s, const QString &text)
{
    const QString typed = NormalizeDigits(text).trimmed();
    if (typed.isEmpty())
        return;
    SideWidgets &w = side(s);
    // Puts the cursor at the end and drops any selection, so the next key adds to the number
    // instead of replacing it.
    w.search->end(false);
    for (int r = 0; r < w.model->rowCount(); ++r) {
        if (w.model->value(r, QStringLiteral("GhestNo")).toString().startsWith(typed)) {
            w.grid->setCurrentIndex(w.model->index(r, 3));
            return;
        }
    }
}

// Passes the current instalment to the payment or receipt form, waits for it to close and then
// brings this side's footer and list up to date.
void ScheduleFormBase::openSettlement(ScheduleSide s)
{
    SideWidgets &w = side(s);
    // A double click gets here without the button, so a disabled button has to block it as well.
    if (!w.settle->isEnabled())
        return;
    const int id = currentId(s);
    if (id < 0) {
        // The derived form decides whether an empty list is answered with a message or with
        // nothing.
        if (emptyListMessage(s))
            Msg::info(this, ScheduleTexts::NothingToPay);
        return;
    }
    const bool pay = s == ScheduleSide::Pay;
    (pay ? Vars().PayGhestId : Vars().RecGhestId) = id;
    // Holds only while the modal form is open. It is reset right after, so that the same form
    // opened from elsewhere does not take this instalment as preselected.
    Vars().InstalmentPreselected = true;
    FormHost::openModal(pay ? QStringLiteral("Tfrm_Payments") : QStringLiteral("Tfrm_Receives"), this);
    Vars().InstalmentPreselected = false;
    {
        // The braces end the wait box once the totals are done, before the list is read again.
        WaitBox wait(ScheduleTexts::Processing);
        updateTotals(s);
    }
    // The id is taken from Vars() again and not from the local id: if the other form has moved to
    // a different instalment and stored it there, the grid follows.
    refreshList(s, pay ? Vars().PayGhestId : Vars().RecGhestId);
}

// Hands the person over in Vars(), so the fields are set before the list form opens. Without a
// header there is nobody to list and the click does nothing.
void ScheduleFormBase::openPolicyList(bool customer)
{
    if (!m_header)
        return;
    const ScheduleHeader &h = *m_header;
    ProgramVars &v = Vars();
    if (customer) {
        v.CustomerListFromMenu = false;
        v.FormTitle = ScheduleFormTexts::CustomerPolicies;
        v.SelectedCustName = h.custName;
        v.SelectedCustFamily = h.custFamily;
        v.SelectedCustomerId = h.customerId;
        FormHost::openModal(QStringLiteral("Tfrm_Customers_Statistics"), this);
    } else {
        v.SelectedVisitorId = h.visitorId;
        v.SelectedVisitorCode = h.visitorCode;
        v.SelectedVisitorName = h.visitorFamily.trimmed() + QStringLiteral(" , ") + h.visitorName.trimmed();
        // Set for the time the list is open and cleared afterwards, so a later opening by another
        // route does not find it set.
        v.OpenedFromVisitorsForm = true;
        v.FormTitle = ScheduleFormTexts::VisitorPolicies;
        FormHost::openModal(QStringLiteral("Tfrm_Visitors_Statistics"), this);
        v.OpenedFromVisitorsForm = false;
    }
}

// accept() and reject() both end in done(), so the picker flag is cleared here whichever way the
// dialog is finished. An override in a derived form has to call this one to keep that.
void ScheduleFormBase::done(int result)
{
    Vars().CustomerPickerMode = false;
    QDialog::done(result);
}
