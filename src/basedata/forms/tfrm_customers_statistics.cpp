// The policy list of one customer.
#include "basedata/forms/tfrm_customers_statistics.h"

#include "basedata/basedatatexts.h"
#include "basedata/customer.h"
#include "basedata/customerpolicies.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/customerformtexts.h"
#include "basedata/policylists.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"
#include "ui/partypicker.h"
#include "ui/reportheader.h"

#include <utility>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The field names here are also the keys that report() looks up through columnIndex(), so renaming
// a field means changing it in both places. The two hidden columns are still needed: report()
// reads idInsgr to word the insured subject, and idRev serves as the tie-break of the sorting.
QList<ListColumn> policyColumns()
{
    using namespace BdFormTexts;
    return {ListColumn::text(QStringLiteral("Company_Name"), PColCompany, 120),
            ListColumn::text(QStringLiteral("Ins_Group"), PColGroup, 100),
            ListColumn::text(QStringLiteral("Ins_SubGroup"), PColLine, 120),
            ListColumn::text(QStringLiteral("Cust_FN"), PColCustomer, 150),
            PolicyNumberColumn(PColInsNo),
            ListColumn::text(QStringLiteral("Rev"), PColRev, 70),
            ListColumn::date(QStringLiteral("Issue_Date"), PColIssue),
            ListColumn::date(QStringLiteral("Start_Date"), PColStart),
            ListColumn::date(QStringLiteral("End_Date"), PColEnd),
            ListColumn::money(QStringLiteral("pay_Ins_Cost"), PColPremium, 110, true),
            ListColumn::text(QStringLiteral("Subject_Name"), PColSubject, 140),
            ListColumn::text(QStringLiteral("Subject_No"), PColSubjectNo, 100),
            ListColumn::text(QStringLiteral("Cust_Mobile_1"), PColMobile, 95),
            ListColumn::text(QStringLiteral("Cust_Work_Address"), PColWorkAddress, 160),
            ListColumn::text(QStringLiteral("Cust_Work_Tel"), PColWorkTel, 90),
            ListColumn::text(QStringLiteral("Vis_FN"), PColVisitor, 140),
            ListColumn::hidden(QStringLiteral("idInsgr")),
            ListColumn::hidden(QStringLiteral("idRev"))};
}

} // namespace

// Builds the widgets and the model first and decides at the very end, from m_fromMenu, whether the
// list starts empty or filled. openList() and closeList() use the grid, the model and the total
// box, so neither can be called before those exist.
Tfrm_Customers_Statistics::Tfrm_Customers_Statistics(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_Customers_Statistics"));
    setLayoutDirection(Qt::RightToLeft);
    ProgramVars &v = Vars();
    // Reading the flag also resets it, so a later opening that does not set it again counts as
    // coming from a caller's row.
    m_fromMenu = std::exchange(v.CustomerListFromMenu, false);
    // Only the test is trimmed: a title of nothing but spaces falls back to the default, while any
    // other title is shown exactly as it was given.
    const QString title = v.FormTitle.trimmed().isEmpty() ? BdFormTexts::StatDefaultTitle : v.FormTitle;
    setWindowTitle(title);
    v.CustomerSelected = false;

    lbl_Title = HeadingLabel(this, "lbl_Title", title, 3);
    lbl_Title->setAlignment(Qt::AlignCenter);

    auto *top = new QHBoxLayout;
    lbl_Cust_Select = NamedLabel(this, "lbl_Cust_Select", BdFormTexts::StatLblChooser);
    cmd_Cust_Select = NamedButton(this, "cmd_Cust_Select", BdFormTexts::StatCmdChooser);
    cmd_Cust_Select->setToolTip(BdFormTexts::StatChooserHint);
    cmd_Cust_Select->setFixedWidth(36);
    auto *lbl_Customer = new QLabel(BdFormTexts::StatLblCustomer, this);
    txt_Cust_Family = ShownBox(this, "txt_Cust_Family");
    txt_Cust_Family->setMinimumWidth(220);
    top->addWidget(lbl_Cust_Select);
    top->addWidget(cmd_Cust_Select);
    top->addWidget(lbl_Customer);
    top->addWidget(txt_Cust_Family, 1);

    // The dates, their today buttons and the report button share this one parent, so hiding it
    // takes the whole date window away in a single step.
    m_window = new QWidget(this);
    auto *win = new QHBoxLayout(m_window);
    win->setContentsMargins(0, 0, 0, 0);
    txt_From_Date = new DateBox(m_window, "txt_From_Date");
    txt_To_Date = new DateBox(m_window, "txt_To_Date");
    cmd_From_Today = NamedButton(m_window, "cmd_From_Today", BdFormTexts::StatToday);
    cmd_To_Today = NamedButton(m_window, "cmd_To_Today", BdFormTexts::StatToday);
    cmd_Report = NamedButton(m_window, "cmd_Report", BdFormTexts::StatCmdReport);
    cmd_From_Today->setFixedWidth(60);
    cmd_To_Today->setFixedWidth(60);
    // Enter goes from date to date and on to the run, never through a today button.
    setOutOfEnterOrder(cmd_From_Today);
    setOutOfEnterOrder(cmd_To_Today);
    setTabOrder(txt_From_Date, cmd_From_Today);
    setTabOrder(cmd_From_Today, txt_To_Date);
    setTabOrder(txt_To_Date, cmd_To_Today);
    setTabOrder(cmd_To_Today, cmd_Report);
    win->addWidget(new QLabel(BdFormTexts::StatLblFrom, m_window));
    win->addWidget(txt_From_Date);
    win->addWidget(cmd_From_Today);
    win->addSpacing(16);
    win->addWidget(new QLabel(BdFormTexts::StatLblTo, m_window));
    win->addWidget(txt_To_Date);
    win->addWidget(cmd_To_Today);
    win->addSpacing(16);
    win->addWidget(cmd_Report);
    top->addWidget(m_window);

    auto *commands = new QHBoxLayout;
    cmd_Print = NamedButton(this, "cmd_Print", BdFormTexts::StatCmdPrint);
    cmd_Export = NamedButton(this, "cmd_Export", BdFormTexts::ExportCaption);
    cmd_Close = NamedButton(this, "cmd_Close", BdFormTexts::StatCmdClose);
    cmd_Close->setToolTip(BdFormTexts::StatCloseHint);
    txt_Total = CountBox(this, "txt_Total", 70);
    commands->addWidget(cmd_Print);
    commands->addWidget(cmd_Export);
    commands->addStretch(1);
    commands->addWidget(new QLabel(BdFormTexts::StatLblTotal, this));
    commands->addWidget(txt_Total);
    commands->addSpacing(20);
    commands->addWidget(cmd_Close);

    qry_Show = new SqlListModel(this);
    // The query names no customer. It is set once, and openList() and closeList() only exchange
    // the filter on it.
    qry_Show->setQuery(CustomerPolicies::policyListSql(), policyColumns());
    qry_Show->setTieBreak(QStringLiteral("idRev"));
    grd_Master_View = new DataGrid(this);
    grd_Master_View->setObjectName(QStringLiteral("grd_Master_View"));
    grd_Master_View->setListModel(qry_Show);
    grd_Master_View->setFooterVisible(true);
    // The count comes from the footer's background count, after the first page is shown.
    connect(qry_Show, &SqlListModel::rowsCounted, this,
            [this] { txt_Total->setText(m_open ? QString::number(qry_Show->knownRows()) : QStringLiteral("0")); });

    auto *main = new QVBoxLayout(this);
    main->addWidget(lbl_Title);
    main->addLayout(top);
    main->addWidget(grd_Master_View, 1);
    main->addLayout(commands);

    connect(cmd_Cust_Select, &QPushButton::clicked, this, &Tfrm_Customers_Statistics::chooseCustomer);
    connect(cmd_Report, &QPushButton::clicked, this, &Tfrm_Customers_Statistics::runReport);
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_Customers_Statistics::printList);
    connect(cmd_Export, &QPushButton::clicked, this, &Tfrm_Customers_Statistics::exportList);
    connect(cmd_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmd_From_Today, &QPushButton::clicked, this, [this] { txt_From_Date->setText(Vars().TodayJalali); });
    connect(cmd_To_Today, &QPushButton::clicked, this, [this] { txt_To_Date->setText(Vars().TodayJalali); });
    auto *insert = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    connect(insert, &QShortcut::activated, this, &Tfrm_Customers_Statistics::chooseCustomer);
    FormBehaviour *conv = FormBehaviour::attach(this);
    addAction(conv->calculatorAction());

    // Both dates are filled in advance, so a user coming from the menu has a window ready to run
    // after choosing a customer.
    txt_From_Date->setText(CustomerPolicies::windowStart());
    txt_To_Date->setText(v.TodayJalali);

    if (m_fromMenu) {
        // -1 stands for no customer, as it does in m_customerId, which still has that value here;
        // runReport() refuses until a customer is chosen.
        v.SelectedCustomerId = -1;
        closeList();
        // closeList() leaves the total box alone, so the zero is written here. A count that
        // arrives later writes 0 as well while m_open is false.
        txt_Total->setText(QStringLiteral("0"));
    } else {
        // A caller's customer: all of its policies, whatever their issue date.
        lbl_Cust_Select->hide();
        cmd_Cust_Select->hide();
        m_window->hide();
        // Must be set before openList(), which builds its filter from m_customerId.
        m_customerId = v.SelectedCustomerId;
        txt_Cust_Family->setText(v.SelectedCustName + u' ' + v.SelectedCustFamily);
        openList(false);
    }
    resize(1200, 680);
}

Tfrm_Customers_Statistics::~Tfrm_Customers_Statistics() = default;

// Empties the grid with a condition that no row can meet, so the query and the columns stay in
// place and the next openList() only has to put in another filter. With m_open false, exportList()
// does nothing and printList() shows no preview.
void Tfrm_Customers_Statistics::closeList()
{
    // An empty list until the next run.
    qry_Show->setFilter(SqlFilter{QStringLiteral("0 = 1"), {}});
    grd_Master_View->refresh();
    m_open = false;
}

// Filters on the customer in m_customerId and, when asked, also on the issue dates now in the two
// boxes; a row must then meet both conditions. m_open takes the answer of the grid's refresh, and
// runReport() passes it on as its own result.
void Tfrm_Customers_Statistics::openList(bool withWindow)
{
    SqlFilter filter = CustomerPolicies::customerFilter(m_customerId);
    if (withWindow)
        filter = filter && CustomerPolicies::issueWindowFilter(txt_From_Date->text(), txt_To_Date->text());
    qry_Show->setFilter(filter);
    // The box stays blank until the count arrives, so the figure of the previous list does not
    // stand beside the new rows.
    txt_Total->clear();
    m_open = grd_Master_View->refresh();
    if (!m_open)
        txt_Total->setText(QStringLiteral("0"));
}

// The list is closed before the picker opens, so the rows of one customer do not stay under the
// name of another. Choosing does not list anything by itself: the user still has to run the
// report.
void Tfrm_Customers_Statistics::chooseCustomer()
{
    closeList();
    // The present customer is handed to the picker when there is one; -1 is turned into an empty
    // optional, so it is not taken for an id.
    const std::optional<PartyPicker::Customer> c =
        PartyPicker::pickCustomer(this, m_customerId >= 0 ? std::optional(m_customerId) : std::nullopt);
    // When the picker returns nothing, the earlier customer is dropped and not kept: the id goes
    // back to -1 and the name box says that none is chosen.
    m_customerId = c ? c->id : -1;
    txt_Cust_Family->setText(c ? c->name + u' ' + c->family : BdFormTexts::NoCustomerYet);
    // isVisibleTo() is false when the date window was hidden for a caller's customer, so the focus
    // is not sent to a button that the user cannot see.
    if (cmd_Report->isVisibleTo(this))
        cmd_Report->setFocus();
}

// The old list is closed before any check, so after a refusal the grid is empty and does not show
// rows that no longer match the boxes. The result is also false when the checks pass but the grid
// could not be refreshed.
bool Tfrm_Customers_Statistics::runReport()
{
    closeList();
    if (m_customerId < 0) {
        Msg::info(this, BdTexts::NoCustomerChosen + Party::CrCr + BdTexts::NoCustomerChosenHelp);
        cmd_Cust_Select->setFocus();
        return false;
    }
    // The check works on these two copies, which are written back to the boxes whether it passes
    // or not. That has to happen before openList(), because it reads the window from the boxes and
    // not from these variables.
    QString from = txt_From_Date->date(), to = txt_To_Date->date();
    const FieldCheck wrong = CustomerPolicies::checkWindow(from, to);
    txt_From_Date->setText(from);
    txt_To_Date->setText(to);
    if (wrong) {
        // The field named by the check is looked up as an object name, so the names given to the
        // date boxes in the constructor must agree with those checkWindow() returns. If no widget
        // has the name, the focus stays where it is.
        Msg::info(this, wrong->message);
        if (QWidget *w = findChild<QWidget *>(wrong->field))
            w->setFocus();
        return false;
    }
    // Created only after all checks have passed, so it is not on screen together with one of the
    // messages above.
    WaitBox wait(BdFormTexts::StatWait);
    wait.setProgress(10);
    openList(true);
    wait.setProgress(100);
    return m_open;
}

// Takes its rows from the model behind the grid, so it follows the filter set last, and its
// heading from the title, the name box and the two date boxes.
ReportDocument Tfrm_Customers_Statistics::report() const
{
    using namespace BdFormTexts;
    // Eight columns, and each addRow() below gives its eight cells in this same order; a column
    // added or moved here needs the same change there.
    ReportTable table({ReportColumn{RptColInsNo},
                       ReportColumn{RptColLine},
                       ReportColumn{RptColIssue, CellFormat::Date},
                       ReportColumn{RptColEnd, CellFormat::Date},
                       ReportColumn{RptColPremium, CellFormat::Money},
                       ReportColumn{RptColSubject},
                       ReportColumn{RptColMobile},
                       ReportColumn{RptColVisitor}});
    table.lineNumbers = true;
    table.lineNumberCaption = PlatformTexts::LineNumberCaption;
    table.countCaption = CustomerFormTexts::StatCountPrefix;
    // Positions are looked up by field name once, ahead of the rows, so reordering policyColumns()
    // does not shift the printed cells.
    const auto col = [this](const char *field) { return qry_Show->columnIndex(QLatin1String(field)); };
    const int insNo = col("InsNo"), rev = col("Rev"), line = col("Ins_SubGroup"), issue = col("Issue_Date"),
              end = col("End_Date"), premium = col("pay_Ins_Cost"), subject = col("Subject_Name"),
              subjectNo = col("Subject_No"), group = col("idInsgr"), mobile = col("Cust_Mobile_1"),
              visitor = col("Vis_FN");
    qry_Show->forEachRow([&](const QVariantList &r) {
        // Two of the cells are joined from several fields: the policy number from InsNo and Rev,
        // and the subject from the group id, the subject name and the subject number.
        table.addRow({PolicyNumberText(r.value(insNo).toString(), r.value(rev).toString()), r.value(line),
                      r.value(issue), r.value(end), r.value(premium),
                      PolicySubjectText(r.value(group).toInt(), r.value(subject).toString(),
                                        r.value(subjectNo).toString()),
                      r.value(mobile), r.value(visitor)});
        return true;
    });
    ReportDocument doc;
    ReportHeader header = ReportHeader::forOffice(lbl_Title->text());
    header.subTitle = txt_Cust_Family->text();
    header.window = ReportWindowText(txt_From_Date->text(), txt_To_Date->text());
    header.applyTo(doc);
    doc.addTable(table);
    return doc;
}

// Without a customer, runReport() tells the user to choose one and returns false, so no preview
// opens. With a customer but no open list, the command ends silently; it does not run the report
// by itself.
void Tfrm_Customers_Statistics::printList()
{
    if (m_customerId < 0 && !runReport())
        return;
    if (!m_open)
        return;
    PrintPreviewDialog::preview(report(), this);
}

void Tfrm_Customers_Statistics::exportList()
{
    if (m_open)
        grd_Master_View->exportToExcel(BdFormTexts::ListsExportQuestion,
                                      DataGrid::ExportStyle::leftToRightSheet(BdFormTexts::StatExportName));
}

// Accepting, rejecting and closing the dialog all pass through done(), so the shared selection is
// reset here for each of them. It is reset before QDialog::done(), which emits the finished
// signals, so their handlers already find no customer selected.
void Tfrm_Customers_Statistics::done(int result)
{
    Vars().SelectedCustomerId = -1;
    Vars().CustomerSelected = false;
    QDialog::done(result);
}
