// The frame of the report forms.
#include "reportframe/forms/reportform.h"

#include "basedata/forms/visitorcodebox.h"
#include "basedata/instxt.h"
#include "basedata/visitor.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/forms/smslistopener.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "reportframe/reporttexts.h"
#include "reportframe/reportwindow.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/memorylistmodel.h"
#include "platform/output/reportrenderer.h"
#include "platform/sidestatements.h"
#include "platform/sqllistmodel.h"
#include "policies/policylist.h"
#include "policies/policytexts.h"
#include "ui/blinkingtotal.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"
#include "ui/partypicker.h"
#include "ui/reportheader.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlDatabase>
#include <QToolButton>
#include <QSqlError>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace {

QLineEdit *dateBox(QWidget *parent, const char *name)
{
    auto *box = new DateBox(parent, name);
    box->setFixedWidth(95);
    return box;
}

} // namespace

// Builds the frame from top to bottom: title, date window with the buttons, party choosers, row
// header, search row, list and totals. The grid has no model yet: a member must call setupList()
// or setupComputedList() before the first runReport(), because clearList() uses one of the two
// models at once.
ReportForm::ReportForm(const QString &objectName, QWidget *parent) : QDialog(parent)
{
    using namespace ReportTexts;
    setObjectName(objectName);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const ProgramVars &v = Vars();

    // The title is taken once, here, so FormTitle has to be set before the form is constructed.
    // standardDocument() later prints this label's text as the heading.
    lbl_Title = HeadingLabel(this, "lbl_Title", v.FormTitle, 3);
    lbl_Title->setAlignment(Qt::AlignCenter);
    setWindowTitle(lbl_Title->text());

    auto *window = new QHBoxLayout;
    // Kept because addFilterRow(), addWindowWidget() and runParameters() find their places by this
    // row.
    m_window = window;
    txt_From_Date = dateBox(this, "txt_From_Date");
    txt_To_Date = dateBox(this, "txt_To_Date");
    cmd_Today_From = NamedButton(this, "cmd_Today_From", Today);
    cmd_Today_To = NamedButton(this, "cmd_Today_To", Today);
    cmd_Report = NamedButton(this, "cmd_Report", RunReport);
    cmd_Today_From->setFixedWidth(60);
    cmd_Today_To->setFixedWidth(60);
    // Enter moves from the start date to the end date and on to the run; a today button pressed
    // on the way would replace a typed date.
    setOutOfEnterOrder(cmd_Today_From);
    setOutOfEnterOrder(cmd_Today_To);
    lbl_From_Date = NamedLabel(this, "lbl_From_Date", WindowFrom);
    lbl_To_Date = NamedLabel(this, "lbl_To_Date", WindowTo);
    window->addWidget(lbl_From_Date);
    window->addWidget(txt_From_Date);
    window->addWidget(cmd_Today_From);
    window->addSpacing(16);
    window->addWidget(lbl_To_Date);
    window->addWidget(txt_To_Date);
    window->addWidget(cmd_Today_To);
    window->addSpacing(16);
    window->addWidget(cmd_Report);
    window->addStretch(1);

    // A layout of its own, so that enableSms() can append its button after Export and
    // runParameters() can skip all the list's actions with one comparison.
    m_actions = new QHBoxLayout;
    cmd_Print = NamedButton(this, "cmd_Print", PrintList);
    cmd_Export = NamedButton(this, "cmd_Export", ExportExcel);
    m_actions->addWidget(cmd_Print);
    m_actions->addWidget(cmd_Export);
    window->addLayout(m_actions);

    m_rowHeader = new QHBoxLayout;

    // The party choosers, hidden until a member's mode shows one.
    auto *parties = new QHBoxLayout;
    pnl_Visitor = new QWidget(this);
    pnl_Visitor->setObjectName(QStringLiteral("pnl_Visitor"));
    {
        auto *row = new QHBoxLayout(pnl_Visitor);
        row->setContentsMargins(0, 0, 0, 0);
        auto *code = NamedLabel(pnl_Visitor, "lbl_VisitorCode", InsTexts::VisitorCodeLabel);
        m_visitorBox = new VisitorCodeBox(pnl_Visitor);
        txt_VisitorCode = m_visitorBox->txt_VisitorCode;
        txt_VisitorCode->setFixedWidth(80);
        cmd_Visitor_Select = m_visitorBox->cmd_Visitor_Select;
        lbl_VisitorName = NamedLabel(pnl_Visitor, "lbl_VisitorName");
        lbl_VisitorName->setMinimumWidth(220);
        row->addWidget(code);
        row->addWidget(txt_VisitorCode);
        row->addWidget(cmd_Visitor_Select);
        row->addWidget(lbl_VisitorName);
    }
    pnl_Customer = new QWidget(this);
    pnl_Customer->setObjectName(QStringLiteral("pnl_Customer"));
    {
        auto *row = new QHBoxLayout(pnl_Customer);
        row->setContentsMargins(0, 0, 0, 0);
        auto *caption = NamedLabel(pnl_Customer, "lbl_Cust_Family", ReportTexts::ColCustomer);
        cmd_Cust_Select = NamedButton(pnl_Customer, "cmd_Cust_Select", ReportTexts::PickCaption);
        cmd_Cust_Select->setToolTip(ReportTexts::CustomerPickHint);
        cmd_Cust_Select->setFixedWidth(40);
        txt_Cust_Family = ShownBox(pnl_Customer, "txt_Cust_Family", 260);
        row->addWidget(caption);
        row->addWidget(cmd_Cust_Select);
        row->addWidget(txt_Cust_Family);
    }
    // Being hidden also switches a chooser off: partiesChosen() asks for a party and partyFilter()
    // adds a condition only for a panel that is shown.
    pnl_Visitor->hide();
    pnl_Customer->hide();
    parties->addWidget(pnl_Visitor);
    parties->addWidget(pnl_Customer);
    parties->addStretch(1);
    // An empty optional means that no marketer belongs to the code, and the label then says so in
    // place of a name.
    m_visitorBox->setShowMarketer([this](const std::optional<VisitorRef> &v) {
        lbl_VisitorName->setText(v ? PolicyVisitorLabel(v->family, v->name) : InsTexts::VisitorNotFound);
    });
    m_visitorBox->setFocusAfterFound(cmd_Report);
    connect(cmd_Cust_Select, &QPushButton::clicked, this, &ReportForm::pickCustomer);

    m_searchRow = new QWidget(this);
    auto *search = new QHBoxLayout(m_searchRow);
    search->setContentsMargins(0, 0, 0, 0);
    lbl_Search = NamedLabel(this, "lbl_Search");
    TXT_SearchName = TextBox(this, "TXT_SearchName");
    TXT_SearchName->setFixedWidth(220);
    {
        QPalette p = TXT_SearchName->palette();
        p.setColor(QPalette::Base, QColor(0xff, 0xff, 0x80)); // the program's search colour
        TXT_SearchName->setPalette(p);
    }
    auto *hint = NamedLabel(this, "lbl_Hint", TitleClickHint);
    search->addWidget(lbl_Search);
    search->addWidget(TXT_SearchName);
    search->addSpacing(12);
    search->addWidget(hint, 1);
    // The box stays beside its caption when a member hides the hint.
    search->addStretch(0);
    m_rowHeader->addStretch(0);

    // The shared list view: the grid, its navigator and (for members that ask) its find box and
    // footer. Title-click members search with TXT_SearchName instead.
    m_view = new ListView(this);
    grd_Detail = m_view->grid();
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    // Footer and find box start hidden. useFindPanel() shows both and takes the title search row
    // away in exchange.
    grd_Detail->setFooterVisible(false);
    m_view->setFindVisible(false);

    auto *bottom = new QHBoxLayout;
    m_totals = new QGridLayout;
    lbl_Total = NamedLabel(this, "lbl_Total", TotalCount);
    auto *countLabel = lbl_Total;
    blink = BlinkingTotal::countBox(this, "txt_Total", 90);
    txt_Total = blink->box();
    bottom->addWidget(countLabel);
    bottom->addWidget(txt_Total);
    bottom->addSpacing(24);
    bottom->addLayout(m_totals);
    bottom->addStretch(1);

    auto *main = new QVBoxLayout(this);
    m_main = main;
    // Narrow margins: the room goes to the rows of the list.
    main->setContentsMargins(6, 4, 6, 4);
    main->setSpacing(4);
    main->addWidget(lbl_Title);
    main->addLayout(window);
    main->addLayout(parties);
    main->addLayout(m_rowHeader);
    main->addWidget(m_searchRow);
    // The list sits in a host widget so that addBesideList() can put a panel next to it and
    // addBelowListResizable() can move the whole row into a splitter.
    m_listHost = new QWidget(this);
    m_listHost->setObjectName(QStringLiteral("pnl_List"));
    m_listRow = new QHBoxLayout(m_listHost);
    m_listRow->setContentsMargins(0, 0, 0, 0);
    m_listRow->addWidget(m_view, 1);
    main->addWidget(m_listHost, 1);
    main->addLayout(bottom);

    connect(cmd_Report, &QPushButton::clicked, this, &ReportForm::runReport);
    connect(cmd_Print, &QPushButton::clicked, this, &ReportForm::print);
    connect(cmd_Export, &QPushButton::clicked, this, &ReportForm::exportList);
    // Today's date is read at the click and not when the form is built, so the button follows a
    // value that changes while the form stays open.
    connect(cmd_Today_From, &QPushButton::clicked, this, [this] { txt_From_Date->setText(Vars().TodayJalali); });
    connect(cmd_Today_To, &QPushButton::clicked, this, [this] { txt_To_Date->setText(Vars().TodayJalali); });
    FormBehaviour *conv = FormBehaviour::attach(this);
    addAction(conv->calculatorAction());

    // Both boxes start filled, so a run without any typing covers everything from the earliest
    // report date up to today.
    txt_From_Date->setText(EarliestReportDate);
    txt_To_Date->setText(v.TodayJalali);
    resize(1340, 700);
}

ReportForm::~ReportForm() = default;

// Prepares a list that is read by a query. A model passed in by the member becomes a child of the
// form and is deleted with it; without one the frame makes a plain SqlListModel. Call it once per
// form, since each call connects the grid again and showRow() would then run twice for one row
// change.
void ReportForm::setupList(const QString &selectSql, const QList<ListColumn> &columns,
                           const QString &initialSortField, Qt::SortOrder initialOrder, const QString &tieBreak,
                           SqlListModel *model, bool firstOrderIsClick)
{
    m_list = model ? model : new SqlListModel(this);
    m_list->setParent(this);
    m_list->setQuery(selectSql, columns);
    m_list->setTieBreak(tieBreak);
    // The sort field is looked up by name among the columns that setQuery() has just set, so this
    // line has to come after it.
    m_list->setDefaultOrder(m_list->columnIndex(initialSortField), initialOrder, firstOrderIsClick);
    grd_Detail->setListModel(m_list);
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showRow(row);
    });
    // The count of the whole list arrives from the worker thread after the first page.
    connect(m_list, &SqlListModel::rowsCounted, this, [this] {
        // Without a valid run the count belongs to the emptied list and is not shown. A negative
        // knownRows() means that the count is not known yet.
        if (m_ran && m_list->knownRows() >= 0)
            txt_Total->setText(FormatTotal(m_list->knownRows()));
    });
}

void ReportForm::useFindPanel(const QList<DataGrid::FooterItem> &items)
{
    m_searchRow->hide();
    // Undoes what setupList() or setupComputedList() attached, so useFindPanel() has to be called
    // after them; otherwise the grid would be tied to the hidden box again.
    grd_Detail->setSearchBox(nullptr, nullptr);
    m_view->setFindVisible(true);
    grd_Detail->setFooterItems(items);
    grd_Detail->setFooterVisible(true);
}

void ReportForm::addBelowListResizable(QWidget *widget)
{
    // The list and the widget share the room through a handle the user can drag; the list takes
    // what the widget's own height leaves.
    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("spl_List"));
    split->setChildrenCollapsible(false);
    // The splitter takes over the exact place of the host in the main layout before the host moves
    // into it, so the rows above and below keep their order.
    m_main->replaceWidget(m_listHost, split);
    split->addWidget(m_listHost);
    split->addWidget(widget);
    // Stretch 1 against 0 gives all additional height to the list when the form grows.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
}

void ReportForm::addAboveList(QWidget *widget)
{
    // Needs the host directly in the main layout, so call this before addBelowListResizable().
    // Afterwards indexOf() gives -1 and the widget would be appended at the bottom.
    m_main->insertWidget(m_main->indexOf(m_listHost), widget);
}

QHBoxLayout *ReportForm::addFilterRow()
{
    auto *row = new QHBoxLayout;
    // Each new row goes directly under the window row, so the row added last stands highest:
    // adding A and then B shows B above A.
    m_main->insertLayout(m_main->indexOf(m_window) + 1, row);
    return row;
}

void ReportForm::addWindowWidget(QWidget *widget)
{
    // Inserting in front of the run button keeps the order of the calls: A and then B gives A, B,
    // run.
    m_window->insertWidget(m_window->indexOf(cmd_Report), widget);
}

void ReportForm::addBesideList(QWidget *widget)
{
    m_listRow->addWidget(widget);
}

// Repeats the last run with the filter the model still holds, for instance after a row was
// changed. The date boxes and choosers are not read again and the totals are not recomputed. It
// works on the query model and returns false both when nothing has run yet and when the query
// fails.
bool ReportForm::rerunList()
{
    if (!m_ran)
        return false;
    txt_Total->clear();
    if (!m_view->refresh()) {
        // A failed refresh takes back the run, so that SMS sending and rowCall() do not work on
        // rows that were not read.
        m_ran = false;
        showDbError(m_list->lastError());
        return false;
    }
    if (m_list->knownRows() >= 0)
        txt_Total->setText(FormatTotal(m_list->knownRows()));
    listRan();
    return true;
}

ListNavigator *ReportForm::navigator() const
{
    return m_view->navigator();
}

void ReportForm::enableSms(SmsListSource source, bool life)
{
    m_smsSource = source;
    m_smsLife = life;
    // The button is made only once; a further call changes just the source and the variant that
    // the next request carries.
    if (!cmd_Send_SMS_To_All) {
        cmd_Send_SMS_To_All = NamedButton(this, "cmd_Send_SMS_To_All", ReportTexts::SendSms);
        m_actions->addWidget(cmd_Send_SMS_To_All);
        connect(cmd_Send_SMS_To_All, &QPushButton::clicked, this, &ReportForm::sendSms);
    }
}

void ReportForm::setupComputedList(const QList<ListColumn> &columns, const QString &initialSortField)
{
    // From here on the non-null m_memory is the switch: clearing, running and printing take the
    // computed path and leave m_list alone.
    m_memory = new MemoryListModel(this);
    m_memory->setColumns(columns);
    m_memory->setDefaultOrder(m_memory->columnIndex(initialSortField));
    grd_Detail->setListModel(m_memory);
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showRow(row);
    });
}

void ReportForm::clearList()
{
    // A list that shows nothing until the next successful run.
    m_ran = false;
    if (m_memory) {
        m_memory->clear();
        return;
    }
    // A condition that is never true empties the grid through the normal query path, so columns
    // and order stay set up for the next run.
    m_list->setFilter(SqlFilter{QStringLiteral("0 = 1"), {}});
    m_list->refresh();
}

// Runs the report: empties the list, checks the window and the parties, reads the rows and starts
// the totals. Emptying comes first so that a refused date or a missing party does not leave rows
// of an earlier run under the new settings. For a query list, true means that the rows are there;
// the totals may still be on their way and end with totalsFinished().
bool ReportForm::runReport()
{
    runStarting();
    clearList();
    const std::optional<ReportWindow> checked = checkedWindow();
    if (!checked)
        return false;
    const ReportWindow &w = *checked;
    if (!partiesChosen())
        return false;
    if (m_memory) {
        // The member computes the rows and their totals, with its own progress.
        if (!computeRows(w.from, w.to))
            return false;
        // Set only after the rows were computed, so a failed or abandoned computation leaves the
        // form in the state of no run.
        m_ran = true;
        m_from = w.from;
        m_to = w.to;
        if (m_memory->rowCount() > 0)
            showRow(0);
        listRan();
        m_totalsDone = true;
        emit totalsFinished(true);
        return true;
    }
    std::optional<WaitBox> wait;
    if (m_waitBox)
        wait.emplace(ReportTexts::Processing);
    // The member supplies the condition for the dates and its own filters; the chosen marketer or
    // customer is added here, so members need not repeat it.
    const SqlFilter filter = listFilter(w.from, w.to) && partyFilter();
    m_list->setFilter(filter);
    // The flag first: the count may arrive as soon as the list has run.
    m_ran = true;
    txt_Total->clear();
    if (!m_view->refresh()) {
        m_ran = false;
        // The wait box has to go before the message, or it would stay up behind it until the user
        // answers.
        wait.reset();
        showDbError(m_list->lastError());
        return false;
    }
    if (m_list->knownRows() >= 0)
        txt_Total->setText(FormatTotal(m_list->knownRows()));
    // Remembered only after a successful read. smsRequest() hands over this filter and these
    // dates, so the messages go to the people of the run even if the boxes were edited since.
    m_lastFilter = filter;
    m_from = w.from;
    m_to = w.to;
    if (m_list->rowCount() > 0)
        showRow(0);
    listRan();
    wait.reset();
    if (m_stepped)
        startAnimation();
    m_pendingTotals = totals(w.from, w.to);
    // The party condition is added to every total as it was to the rows, so both cover the same
    // party. totals() must therefore leave it out, and its statements must join tbl_Visitors or
    // tbl_Customer whenever the matching chooser is shown.
    const SqlFilter parties = partyFilter();
    for (ReportTotal &t : m_pendingTotals)
        t.filter = t.filter && parties;
    startTotals();
    return true;
}

void ReportForm::showVisitorChooser()
{
    pnl_Visitor->show();
}

void ReportForm::showCustomerChooser()
{
    pnl_Customer->show();
    // -1 stands for no customer; partiesChosen() refuses the run until pickCustomer() has set a
    // real id.
    m_customerId = -1;
}

void ReportForm::lookUpVisitor(bool moveFocus) { m_visitorBox->leave(moveFocus); }

void ReportForm::pickVisitor() { m_visitorBox->pick(); }

bool ReportForm::visitorFound() const { return m_visitorBox->found(); }

int ReportForm::visitorId() const { return m_visitorBox->visitorId(); }

// When the picker returns nobody, an earlier choice is dropped as well: the box says that no
// customer is chosen and the id returns to -1, so the next run asks again.
void ReportForm::pickCustomer()
{
    const std::optional<PartyPicker::Customer> c =
        PartyPicker::pickCustomer(this, m_customerId >= 0 ? std::optional(m_customerId) : std::nullopt);
    txt_Cust_Family->setText(c ? c->name + ReportTexts::CustomerNameSep + c->family : PolicyTexts::NoCustomerChosen);
    m_customerId = c ? c->id : -1;
    cmd_Report->setFocus();
}

bool ReportForm::partiesChosen()
{
    using namespace ReportTexts;
    // isVisibleTo() asks whether the panel would show along with the form, so the check gives the
    // same answer before the form itself is on screen.
    if (pnl_Visitor->isVisibleTo(this) && !visitorFound()) {
        Msg::info(this, (m_needVisitor.isEmpty() ? NeedVisitor : m_needVisitor) + QStringLiteral("\r\r") +
                            NeedVisitorHint);
        txt_VisitorCode->setFocus();
        return false;
    }
    if (pnl_Customer->isVisibleTo(this) && m_customerId < 0) {
        Msg::info(this, NeedCustomer + QStringLiteral("\r\r") + NeedCustomerHint);
        cmd_Cust_Select->setFocus();
        return false;
    }
    return true;
}

SqlFilter ReportForm::partyFilter() const
{
    // Starts empty and gains one condition for each chooser shown, so without choosers it does not
    // narrow the list. The ids mean something only after partiesChosen() has agreed.
    SqlFilter f;
    if (pnl_Visitor->isVisibleTo(this))
        f = f && SqlFilter{QStringLiteral("tbl_Visitors.idVs = ?"), {visitorId()}};
    if (pnl_Customer->isVisibleTo(this))
        f = f && SqlFilter{QStringLiteral("tbl_Customer.idCust = ?"), {m_customerId}};
    return f;
}

// Shows a progress box for about a second after the rows have been read. It follows a timer and
// does not measure any work.
void ReportForm::startAnimation()
{
    if (!m_steps) {
        m_steps = new QTimer(this);
        m_steps->setInterval(100);
        connect(m_steps, &QTimer::timeout, this, [this] {
            ++m_step;
            // Ten for each step plus a random 0 to 9: step 3 shows 30 to 39. Step 10 could reach
            // 109 and is therefore capped at 100.
            if (m_animation)
                m_animation->setProgress(qMin(100, m_step * 10 + int(QRandomGenerator::global()->bounded(10))));
            if (m_step >= 10) {
                m_steps->stop();
                m_animation.reset();
            }
        });
    }
    m_step = 0;
    // Replaces a box that is still showing, so a second run within the second starts again from
    // step 0 with one box only.
    m_animation = std::make_unique<WaitBox>(ReportTexts::Processing);
    m_steps->start();
}

// Reads both date boxes and returns the window, or nothing after a message. The texts that come
// back from the check are written into the boxes even when the window is refused, so the user sees
// what was judged.
std::optional<ReportWindow> ReportForm::checkedWindow()
{
    const ReportWindow w = ReportWindow::check(txt_From_Date->text(), txt_To_Date->text());
    txt_From_Date->setText(w.from);
    txt_To_Date->setText(w.to);
    if (!w.ok) {
        // Only an invalid start puts the focus on the start box.
        const bool badStart = w.fromAtFault && !m_badStart.isEmpty();
        // A member's own wording is used only when the start date is at fault and a wording was
        // set; otherwise the message of the check itself is shown.
        Msg::info(this, badStart ? m_badStart + QStringLiteral("\r\r") + Vars().MsgPleaseCheck : w.message);
        (w.fromAtFault ? txt_From_Date : txt_To_Date)->setFocus();
        return std::nullopt;
    }
    return w;
}

// Hides or shows the date row for members that can do without it. The boxes keep their texts and
// checkedWindow() still reads them, so hidden dates must be valid too.
void ReportForm::setWindowShown(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(lbl_From_Date), static_cast<QWidget *>(txt_From_Date),
                       static_cast<QWidget *>(cmd_Today_From), static_cast<QWidget *>(lbl_To_Date),
                       static_cast<QWidget *>(txt_To_Date), static_cast<QWidget *>(cmd_Today_To)})
        w->setVisible(on);
}

// Starts the totals of the current run beside the list, so that the rows can be used meanwhile.
// Every way through ends in totalsFinished(), either at once or when the worker has answered.
void ReportForm::startTotals()
{
    m_totalsDone = false;
    m_totalResults.clear();
    if (m_pendingTotals.isEmpty()) {
        m_totalsDone = true;
        emit totalsFinished(true);
        return;
    }
    const QString path = m_list->connection().databaseName();
    if (path.isEmpty() || path == QLatin1String(":memory:")) {
        finishTotals(false); // no file a second connection could read: run them here
        return;
    }
    QList<SideStatements::Statement> statements;
    // The statements go out in the order of m_pendingTotals; the results are stored by arrival and
    // read by position, so this order must be kept.
    for (const ReportTotal &t : std::as_const(m_pendingTotals))
        statements.append({t.selectSql + t.filter.whereClause(), t.filter.values});
    // Made and connected once and then reused. Connecting at each run would append every value
    // several times.
    if (!m_side) {
        m_side = new SideStatements(this);
        connect(m_side, &SideStatements::valueReady, this, [this](quint64, int, const QVariant &value) {
            TotalResult r;
            r.ok = true;
            r.null = value.isNull();
            // A sum over no rows is NULL. It counts as 0 for the arithmetic, while r.null still
            // lets a member tell it from a real zero.
            r.value = r.null ? 0 : value.toLongLong();
            m_totalResults.append(r);
        });
        connect(m_side, &SideStatements::finished, this, [this](quint64, bool ok) { finishTotals(ok); });
    }
    m_side->start(path, statements);
}

bool ReportForm::finishTotals(bool ok)
{
    // A missing value is treated like a failure, since results are matched by position: with two
    // answers for three totals, all three are run again.
    if (!ok || m_totalResults.size() != m_pendingTotals.size()) {
        // The worker could not answer (or was not asked): run them here, where a refusal comes
        // with its reason.
        m_totalResults.clear();
        for (const ReportTotal &t : std::as_const(m_pendingTotals)) {
            const TotalResult r = RunTotal(t, m_list->connection());
            if (!r.ok) {
                // Done also after a refusal: the flag says that no more totals will come, and the
                // signal's argument says whether they can be used.
                m_totalsDone = true;
                showDbError(r.error);
                emit totalsFinished(false);
                return false;
            }
            m_totalResults.append(r);
        }
    }
    showTotals(m_totalResults);
    m_totalsDone = true;
    emit totalsFinished(true);
    return true;
}

// Replaces the totals of the worker by ones read here and now, and returns only when they are
// shown or refused. preparePrint() needs this because a print cannot wait for a signal.
bool ReportForm::computeTotalsNow()
{
    if (m_memory || m_pendingTotals.isEmpty())
        return true; // a computed member has its totals from its run
    // Stopped first, so that late answers of the worker do not mix with the results collected
    // below.
    if (m_side)
        m_side->cancel();
    m_totalResults.clear();
    // Passing false leads straight to the branch that runs every statement on the list's own
    // connection, the one on which preparePrint() holds its snapshot.
    return finishTotals(false);
}

void ReportForm::print()
{
    // Without a report there is nothing to preview: the run was refused, a total failed or the
    // preparation did not go through.
    if (std::unique_ptr<ReportRenderer> report = preparePrint())
        PrintPreviewDialog::showReport(std::move(report), this);
}

std::unique_ptr<ReportRenderer> ReportForm::preparePrint()
{
    // A print always runs the report again, so dates or choosers changed since the last run apply
    // to it, and the list on screen changes along with it.
    if (!runReport())
        return nullptr;
    // The totals and the rows read at one moment: a payment saved meanwhile by another copy of
    // the program is in both or in neither. A read snapshot, not the write lock: that desk saves
    // without waiting however long the print takes to prepare.
    ReadSnapshot moment(m_memory ? Db::connection() : m_list->connection());
    if (!computeTotalsNow())
        return nullptr;
    if (m_list)
        m_list->totalRows(); // the count, for the progress of a long print
    auto report = std::make_unique<ReportRenderer>(printDocument());
    if (!PrintPreviewDialog::prepare(*report, this))
        return nullptr;
    return report;
}

ReportDocument ReportForm::printDocument() const
{
    ReportDocument doc = standardDocument();
    doc.addTable(printTable());
    return doc;
}

ReportTable ReportForm::printTable() const
{
    // The cast gives both arms of the conditional the common type ListModel; the two model classes
    // have no other conversion between them here.
    const ListModel &model = m_memory ? static_cast<const ListModel &>(*m_memory) : *m_list;
    return ReportTable::forList(model, printColumns());
}

void ReportForm::exportList()
{
    // Works on the grid as it stands, without a new run, unlike print().
    grd_Detail->exportToExcel(ReportTexts::ExportQuestion, ReportExportStyle());
}

DataGrid::ExportStyle ReportExportStyle(const QString &sheetName)
{
    return DataGrid::ExportStyle::leftToRightSheet(ReportTexts::ExportFileName, sheetName);
}

SmsListRequest ReportForm::smsRequest() const
{
    SmsListRequest r;
    r.source = m_smsSource;
    r.life = m_smsLife;
    r.hasRun = m_ran;
    // Before a run the filter and the dates stay empty and hasRun is false, so the receiver can
    // tell that there is no selection yet.
    if (m_ran) {
        r.filter = m_lastFilter;
        r.fromDate = m_from;
        r.toDate = m_to;
    }
    return r;
}

void ReportForm::sendSms()
{
    if (m_smsSource == SmsListSource::None)
        return;
    if (!m_ran) {
        // The message goes to the people of a run; before one there is nobody to send to.
        Msg::info(this, ReportTexts::SmsNeedsRun);
        return;
    }
    OpenSmsListForm(smsRequest(), this);
}

ReportDocument ReportForm::standardDocument(const QString &subTitle) const
{
    ReportHeader h = ReportHeader::forOffice(lbl_Title->text());
    h.subTitle = subTitle;
    // The dates are those of the last successful run and not the texts in the boxes, so the
    // heading names the window its rows were selected with.
    h.window = ReportWindowText(m_from, m_to);
    ReportDocument doc;
    h.applyTo(doc);
    return doc;
}

void ReportForm::showDbError(const QSqlError &error)
{
    // Every failure the frame shows is a read's: a run, a sort, its totals, a list beside it.
    Msg::error(this, dbReadErrorMessage(error));
}

QVariant ReportForm::currentValue(const QString &field) const
{
    return grd_Detail->currentValue(field);
}

PolicyRowCall ReportForm::rowCall() const
{
    // Without a run or a current row the caller gets a default-constructed call instead of one
    // filled from empty fields.
    if (!m_ran || grd_Detail->currentRow() < 0)
        return PolicyRowCall();
    return PolicyRowCallFrom([this](const QString &field) { return currentValue(field); });
}

void ReportForm::showEvent(QShowEvent *event)
{
    // Done at the first showing and not in the constructor, because members add their own widgets
    // after the frame's constructor has finished.
    if (!m_ordered) {
        m_ordered = true;
        placeTabOrder();
    }
    QDialog::showEvent(event);
    // Only a form that is a window of its own is maximised, and only once, so showing it again
    // keeps the size the user has given it.
    if (!m_placed && isWindow()) {
        m_placed = true;
        showMaximisedOnScreen(this);
    }
}

QList<QWidget *> ReportForm::runParameters() const
{
    // What a clerk fills before a run, in reading order: the window row, the rows of filters under
    // it, the party choosers and the boxes of the row header. The run and the list's actions, the
    // search box and the list itself are no run parameters.
    QList<QWidget *> found;
    const auto takes = [this](QWidget *w) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w == cmd_Report || w == m_searchRow)
            return false;
        // Has to come before the button test below: the today buttons are skipped by Enter but
        // must keep their place for Tab, and that test would refuse them.
        if (isOutOfEnterOrder(w))
            return true;
        if (auto *le = qobject_cast<QLineEdit *>(w))
            return !le->isReadOnly();
        // Check boxes and radio buttons are abstract buttons as well, so they are excepted here
        // and accepted further down.
        if (qobject_cast<QAbstractButton *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w))
            return w == cmd_Visitor_Select || w == cmd_Cust_Select; // the pickers of the party choosers
        return qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QCheckBox *>(w) ||
               qobject_cast<QRadioButton *>(w);
    };
    // Walks nested layouts depth first, which yields the reading order. It is a std::function
    // because it calls itself.
    std::function<void(QLayout *)> walk = [&](QLayout *layout) {
        if (!layout || layout == m_actions)
            return;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QWidget *w = item->widget()) {
                if (w == m_searchRow || w == m_listHost)
                    continue;
                // A widget that is taken is not searched further; one that is not taken, such as a
                // chooser panel, is entered through its layout.
                if (takes(w))
                    found.append(w);
                else if (w->layout())
                    walk(w->layout());
            } else if (QLayout *inner = item->layout()) {
                walk(inner);
            }
        }
    };
    // The rows from the window down to the list (alone, or in a splitter with a panel under it).
    for (int i = qMax(0, m_main->indexOf(m_window)); i < m_main->count(); ++i) {
        QLayoutItem *item = m_main->itemAt(i);
        QWidget *w = item->widget();
        if (w && (w == m_listHost || qobject_cast<QSplitter *>(w)))
            break;
        if (w == m_searchRow)
            continue;
        if (QLayout *inner = item->layout())
            walk(inner);
        else if (w && w->layout())
            walk(w->layout());
    }
    // Boxes the member has registered itself come last, for places the walk does not reach; the
    // test keeps a box from being listed twice.
    for (QWidget *w : m_runBoxes)
        if (w && !found.contains(w))
            found.append(w);
    return found;
}

void ReportForm::placeTabOrder()
{
    // Widgets the members add after the frame's own would otherwise come after the list in the
    // focus chain: Tab and Enter would run past them to the list and back round to the dates.
    QList<QWidget *> order = runParameters();
    order << cmd_Report << cmd_Print << cmd_Export;
    // Links the widgets pair by pair, each directly after the one before: for A, B and the run
    // button it sets A to B and then B to run.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void ReportForm::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the form without a question; F4 and Insert open the pickers of the choosers shown.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Only the plain key counts, and only while the chooser is shown; in any other case the key
    // goes on to the dialog as usual.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier && pnl_Visitor->isVisibleTo(this)) {
        pickVisitor();
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && pnl_Customer->isVisibleTo(this)) {
        pickCustomer();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Adds the expected, settled and remaining amounts with their captions and percentages as one row
// of the given grid. The grid must already belong to a widget's layout, because its parent widget
// becomes the parent of everything created here.
DuesTotalsPanel::DuesTotalsPanel(QGridLayout *area, const QString &expectCaption, const QString &settledCaption,
                                 const QString &remainCaption, const char *settledBoxName,
                                 const char *settledPercentName, PercentStyle style)
    : m_style(style)
{
    QWidget *parent = area->parentWidget();
    const auto box = [&](const char *name, const QColor &colour) {
        QLineEdit *b = TotalBox(parent, name);
        QPalette p = b->palette();
        p.setColor(QPalette::Text, colour);
        b->setPalette(p);
        return b;
    };
    const auto label = [&](const char *name) {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(60);
        return l;
    };
    txt_Total_Cost = box("txt_Total_Cost", QColor(0x80, 0, 0));
    txt_Settled = box(settledBoxName, QColor(0, 0x80, 0));
    txt_Remain = box("txt_Remain", Qt::red);
    lbl_Settled_Percent = label(settledPercentName);
    lbl_Remain_Percent = label("lbl_Remain_Percent");
    // Starts after the columns the grid already has, so totals that a member placed there before
    // stay where they are.
    int c = area->columnCount();
    area->addWidget(new QLabel(expectCaption, parent), 0, c++);
    area->addWidget(txt_Total_Cost, 0, c++);
    area->addWidget(new QLabel(settledCaption, parent), 0, c++);
    area->addWidget(txt_Settled, 0, c++);
    area->addWidget(lbl_Settled_Percent, 0, c++);
    area->addWidget(new QLabel(remainCaption, parent), 0, c++);
    area->addWidget(txt_Remain, 0, c++);
    area->addWidget(lbl_Remain_Percent, 0, c++);
}

// Fills the panel from two totals and works out the rest: 2000 expected and 500 settled leave
// 1500. If either total failed it returns false and leaves the boxes as they were.
bool DuesTotalsPanel::show(const TotalResult &expected, const TotalResult &settled)
{
    if (!expected.ok || !settled.ok)
        return false;
    txt_Total_Cost->setText(FormatTotal(expected.value));
    txt_Settled->setText(FormatTotal(settled.value));
    txt_Remain->setText(FormatTotal(expected.value - settled.value));
    const std::optional<qint64> pct = PercentOf(settled.value, expected.value);
    const bool prefix = m_style == PercentStyle::Prefix;
    const auto text = [prefix](const QString &number) {
        return prefix ? u'%' + number : number + u'%';
    };
    // Shares count in hundredths of a percent, so 10000 is the whole: 2500 settled leaves 7500.
    // Taking the remainder from the settled share makes the two add up to the whole. Without a
    // share, nothing counts as settled and the full 100 as remaining.
    if (pct) {
        lbl_Settled_Percent->setText(text(FormatPercentValue(*pct)));
        lbl_Remain_Percent->setText(text(FormatPercentValue(10000 - *pct)));
    } else {
        lbl_Settled_Percent->setText(prefix ? QStringLiteral("%0") : ReportTexts::PercentNone);
        lbl_Remain_Percent->setText(text(QStringLiteral("100")));
    }
    return true;
}
