// The customers-with-policies list.
#include "basedata/forms/tfrm_customers_ins_subdetail.h"

#include "basedata/basedatatexts.h"
#include "basedata/customer.h"
#include "basedata/customerpolicies.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/customerformtexts.h"
#include "basedata/forms/customerlistcolumns.h"
#include "basedata/policylists.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/tfrm_quick_search_help.h"
#include "common/globals.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/savefile.h"
#include "platform/output/excelexport.h"
#include "platform/platformtexts.h"
#include "platform/serversql.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"
#include "ui/partypicker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows the customers in one grid and, beneath it, the policy revisions of the customer on the
// current row, and exports both to one Excel sheet. The constructor builds the widgets and models,
// connects the signals and then loads the customers; showPolicies() follows each row change and
// each reload by putting a new filter on the lower list. The export runs its own queries and takes
// only the column definitions from what the grids use, so a search or sort on screen does not
// change the workbook. Closing the dialog also ends the customer pick held by PartyPicker.
QList<ListColumn> revisionColumns()
{
    using namespace BdFormTexts;
    // These columns serve both the lower grid and the workbook, so a change here alters both.
    // idRev is hidden but has to stay in the list, because the constructor looks it up by name for
    // the default order.
    return {ListColumn::text(QStringLiteral("Ins_Group"), SColGroup, 110),
            ListColumn::text(QStringLiteral("Ins_SubGroup"), SColLine, 120),
            PolicyNumberColumn(SColInsNo),
            ListColumn::date(QStringLiteral("Issue_Date"), SColIssue),
            ListColumn::date(QStringLiteral("Start_Date"), SColStart),
            ListColumn::date(QStringLiteral("End_Date"), SColEnd),
            ListColumn::money(QStringLiteral("pay_Ins_Cost"), SColPremium, 110),
            ListColumn::text(QStringLiteral("Subject_Name"), SColSubject, 150),
            ListColumn::text(QStringLiteral("ArchiveNo"), SColArchive, 80),
            ListColumn::text(QStringLiteral("Company_Name"), SColCompany, 120),
            ListColumn::text(QStringLiteral("Visitor_Family"), SColVisFamily, 120),
            ListColumn::text(QStringLiteral("Visitor_Name"), SColVisName, 100),
            ListColumn::hidden(QStringLiteral("idRev"))};
}

// A customer of bad credit standing is painted red in every cell.
class BadCustomerDelegate : public QStyledItemDelegate
{
public:
    BadCustomerDelegate(SqlListModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

protected:
    // The base class fills the option from the model first; the colours set before that call could
    // be overwritten by it. A selected row keeps its selection colours, so the current row stays
    // recognisable even for a bad customer.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_model->value(index.row(), QStringLiteral("Cust_Type")).toString() == BdTexts::TypeBad &&
            !(option->state & QStyle::State_Selected)) {
            option->backgroundBrush = QColor(0xff, 0x60, 0x60);
            option->palette.setColor(QPalette::Text, Qt::white);
        }
    }

private:
    // Not owned: the model is a child of the dialog, while the delegate is a child of the grid.
    SqlListModel *m_model;
};

} // namespace

Tfrm_Customers_Ins_SubDetail::Tfrm_Customers_Ins_SubDetail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_Customers_Ins_SubDetail"));
    setLayoutDirection(Qt::RightToLeft);
    // A title of blanks only counts as missing and gives way to the default; any other title is
    // used as it stands, with its outer blanks.
    const QString title = Vars().FormTitle.trimmed().isEmpty() ? BdFormTexts::SubDefaultTitle : Vars().FormTitle;
    setWindowTitle(title);

    lbl_Title = HeadingLabel(this, "lbl_Title", title, 3);
    lbl_Title->setAlignment(Qt::AlignCenter);

    auto *searchRow = new QHBoxLayout;
    lbl_Customers = HeadingLabel(this, "lbl_Customers", BdFormTexts::SubCustomers);
    lbl_Search = NamedLabel(this, "lbl_Search", BdFormTexts::SearchPrefix);
    TXT_SearchName = TextBox(this, "TXT_SearchName");
    searchRow->addWidget(lbl_Customers);
    searchRow->addSpacing(30);
    searchRow->addWidget(lbl_Search);
    searchRow->addWidget(TXT_SearchName, 1);
    searchRow->addWidget(makeQuickSearchHelpButton(this));
    searchRow->addStretch(1);

    qry_Show = new SqlListModel(this);
    qry_Show->setQuery(Customers::listSql(false), CustomerLists::tableColumns());
    qry_Show->setDefaultOrder(ColumnIndex(qry_Show->columns(), Customers::defaultOrder()));
    // Customers who share the sorted value, such as the same family name, are ordered by idCust,
    // which gives them a fixed place in the list.
    qry_Show->setTieBreak(QStringLiteral("idCust"));
    grd_Master = new DataGrid(this);
    grd_Master->setObjectName(QStringLiteral("grd_Master"));
    grd_Master->setSortWaitText(PlatformTexts::SortWaitPersianYeh);
    grd_Master->setListModel(qry_Show);
    grd_Master->setSearchBox(TXT_SearchName, lbl_Search);
    grd_Master->setItemDelegate(new BadCustomerDelegate(qry_Show, grd_Master));

    auto *policyRow = new QHBoxLayout;
    lbl_Policies = HeadingLabel(this, "lbl_Policies", BdFormTexts::SubPoliciesNone);
    lbl_PolicyCount = NamedLabel(this, "lbl_PolicyCount", BdFormTexts::SubPolicyCount + QStringLiteral("0"));
    policyRow->addWidget(lbl_Policies);
    policyRow->addStretch(1);
    policyRow->addWidget(lbl_PolicyCount);

    qry_Detail_Small = new SqlListModel(this);
    // No filter is set here. The first refresh of this grid comes from showPolicies(), which sets
    // one beforehand, either for the current customer or one that matches nothing.
    qry_Detail_Small->setQuery(PolicyListSql(), revisionColumns());
    qry_Detail_Small->setDefaultOrder(ColumnIndex(qry_Detail_Small->columns(), QStringLiteral("idRev")));
    // A revision is a row: a title click on any column keeps one order and pages by it.
    qry_Detail_Small->setTieBreak(QStringLiteral("idRev"));
    grd_Detail = new DataGrid(this);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(qry_Detail_Small);

    auto *bottom = new QHBoxLayout;
    lbl_TotalCustomers = NamedLabel(this, "lbl_TotalCustomers");
    lbl_TotalPolicies = NamedLabel(this, "lbl_TotalPolicies");
    cmd_Export = NamedButton(this, "cmd_Export", BdFormTexts::ExportCaption);
    cmd_Close = NamedButton(this, "cmd_Close", BdFormTexts::StatCmdClose);
    bottom->addWidget(lbl_TotalCustomers);
    bottom->addSpacing(30);
    bottom->addWidget(lbl_TotalPolicies);
    bottom->addStretch(1);
    bottom->addWidget(cmd_Export);
    bottom->addWidget(cmd_Close);

    auto *main = new QVBoxLayout(this);
    main->addWidget(lbl_Title);
    main->addLayout(searchRow);
    // The two grids share the spare height 3 to 2 with the lower one: of 500 pixels, the customers
    // get 300 and the policies 200.
    main->addWidget(grd_Master, 3);
    main->addLayout(policyRow);
    main->addWidget(grd_Detail, 2);
    main->addLayout(bottom);

    connect(cmd_Export, &QPushButton::clicked, this, &Tfrm_Customers_Ins_SubDetail::exportList);
    connect(cmd_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(grd_Master, &DataGrid::currentRowChanged, this, &Tfrm_Customers_Ins_SubDetail::showPolicies);
    // A reloaded list can hold another customer under an unchanged row number, so following the
    // row change alone could leave the previous customer's policies on display.
    connect(qry_Show, &SqlListModel::refreshed, this, &Tfrm_Customers_Ins_SubDetail::showPolicies);

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setSearchBox(TXT_SearchName, grd_Master);
    addAction(conv->calculatorAction());

    grd_Master->refresh();
    // Called directly as well, so the caption and the count are right even if the first load
    // raised no signal, as with an empty list.
    showPolicies();
    // Both totals are read once, when the window is built; searching the list leaves them as they
    // are. A count that could not be read is shown as 0.
    const auto customers = Customers::count();
    const auto revisions = CustomerPolicies::revisionCount();
    lbl_TotalCustomers->setText(BdFormTexts::SubTotalCustomers + u' ' +
                                QString::number(customers.value_or(0)));
    lbl_TotalPolicies->setText(BdFormTexts::SubTotalPolicies + u' ' + QString::number(revisions.value_or(0)));
    // This size applies once the user leaves the maximized state set on the next line.
    resize(1250, 760);
    setWindowState(windowState() | Qt::WindowMaximized);
}

Tfrm_Customers_Ins_SubDetail::~Tfrm_Customers_Ins_SubDetail() = default;

// Brings the lower list, its caption and its count in line with the current customer row. It can
// be called at any time after the constructor has made both grids, and repeated calls do no harm.
void Tfrm_Customers_Ins_SubDetail::showPolicies()
{
    const int row = grd_Master->currentRow();
    if (row < 0) {
        // A condition that is never true empties the grid while its columns stay in place.
        qry_Detail_Small->setFilter(SqlFilter{QStringLiteral("0 = 1"), {}});
        grd_Detail->refresh();
        lbl_Policies->setText(BdFormTexts::SubPoliciesNone);
        lbl_PolicyCount->setText(BdFormTexts::SubPolicyCount + QStringLiteral("0"));
        return;
    }
    const int idCust = qry_Show->value(row, QStringLiteral("idCust")).toInt();
    qry_Detail_Small->setFilter(CustomerPolicies::customerRevisionsFilter(idCust));
    // After a failed read the labels say the same as with no customer chosen, so no customer's
    // name stands over rows that were not loaded.
    if (!grd_Detail->refresh()) {
        lbl_Policies->setText(BdFormTexts::SubPoliciesNone);
        lbl_PolicyCount->setText(BdFormTexts::SubPolicyCount + QStringLiteral("0"));
        return;
    }
    lbl_Policies->setText(BdFormTexts::SubPoliciesOf + qry_Show->value(row, QStringLiteral("Cust_Family")).toString() +
                          BdFormTexts::SubNameSep + qry_Show->value(row, QStringLiteral("Cust_Name")).toString());
    // Read after the refresh, so the number belongs to the filter just set.
    lbl_PolicyCount->setText(BdFormTexts::SubPolicyCount + QString::number(qry_Detail_Small->totalRows()));
}

// Writes the workbook to path and returns false on failure, with the reason in error unless that
// is null. A customer with two revisions takes three rows, one with none takes a single row.
bool Tfrm_Customers_Ins_SubDetail::writeWorkbook(const QString &path, QString *error)
{
    // One sheet: each customer's row, then its revisions in the columns to the right of it.
    QList<ListColumn> customerCols, columns;
    for (const ListColumn &c : CustomerLists::tableColumns())
        if (c.exported)
            customerCols << c;
    QList<ListColumn> revisionCols;
    for (const ListColumn &c : revisionColumns())
        if (c.exported)
            revisionCols << c;
    columns = customerCols + revisionCols;

    SqlQuery customers(Customers::listSql(false) + QStringLiteral(" ORDER BY Cust_Family COLLATE PERSIAN, idCust"));
    // The 0 is a placeholder: only the text of the condition is used here, and the real idCust is
    // bound for each customer in the loop below.
    const SqlFilter revFilter = CustomerPolicies::customerRevisionsFilter(0);
    // The list's own statement, in the server's words on an office there.
    const QString revisionSql = QStringLiteral("SELECT * FROM (") + PolicyListSql() + QStringLiteral(") AS p") +
                                revFilter.whereClause() + QStringLiteral(" ORDER BY idRev");
    SqlQuery revisions(ServerSql::on(Db::connection()) ? ServerSql::translate(revisionSql) : revisionSql);
    // On a server a forward-only read streams its rows, and the next statement on the connection
    // (each customer's revisions) would end that stream: there the customers are read whole.
    customers.query().setForwardOnly(!ServerSql::on(Db::connection()));
    if (!customers.exec()) {
        if (error)
            *error = dbReadErrorMessage(customers.lastError());
        return false;
    }
    ExcelExport out(path);
    // The window runs right to left but the sheet left to right, which is what puts the revision
    // columns on the right of the customer's.
    out.setLeftToRight(true);
    if (!out.begin(columns, BdFormTexts::SubCustomers)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    // Positions are looked up by field name once the query has run, since the sheet follows the
    // order of the column list and not that of the SELECT.
    const QSqlRecord cr = customers.query().record();
    QList<int> customerIndex;
    for (const ListColumn &c : customerCols)
        customerIndex << cr.indexOf(c.field);
    QList<int> revisionIndex;
    while (customers.next()) {
        QVariantList cells;
        for (int i : customerIndex)
            cells << customers.value(i);
        // A refused row ends the loop, and finish() below still decides the result and supplies
        // the message.
        if (!out.addRow(cells))
            break;
        // The same statement is run again for each customer, so the previous result is released
        // before the new key is bound.
        revisions.query().finish();
        revisions.query().bindValue(0, customers.value(cr.indexOf(QStringLiteral("idCust"))));
        if (!revisions.query().exec()) {
            if (error)
                *error = dbReadErrorMessage(revisions.lastError());
            return false;
        }
        // The fields are known only after the first run and are the same for every customer, so
        // the positions are worked out once and kept.
        if (revisionIndex.isEmpty()) {
            const QSqlRecord rr = revisions.query().record();
            for (const ListColumn &c : revisionCols)
                revisionIndex << rr.indexOf(c.field);
        }
        while (revisions.next()) {
            QVariantList row;
            // Empty cells fill the customer's columns: with 20 of them exported, the first
            // revision value lands in column 21, under its own heading.
            for (int i = 0; i < customerCols.size(); ++i)
                row << QVariant();
            for (int i : revisionIndex)
                row << revisions.value(i);
            if (!out.addRow(row))
                break;
        }
    }
    if (!out.finish()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

// Returns true only when the workbook was written. Declining the question, cancelling the file
// dialog and a failed write all give false, but only the failure shows a warning.
bool Tfrm_Customers_Ins_SubDetail::exportList()
{
    if (!SaveFile::confirm(this, BdFormTexts::ListsExportQuestion, QStringLiteral("msg_ExportQuestion")))
        return false;
    const QString chosen = SaveFile::ask(this, PlatformTexts::ExportDialogTitle,
                                         PlatformTexts::ExcelFilter, QStringLiteral("xlsx"));
    if (chosen.isEmpty())
        return false;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = writeWorkbook(ExcelExport::withExtension(chosen), &error);
    // Restored straight after the call, whichever way writeWorkbook() returned, so the message
    // boxes below appear with the normal cursor.
    QApplication::restoreOverrideCursor();
    if (ok)
        SaveFile::inform(this, PlatformTexts::ExportDone, QStringLiteral("msg_ExportDone"));
    else
        SaveFile::warn(this, CustomerFormTexts::ExportFailed + error, QStringLiteral("msg_ExportFailed"));
    return ok;
}

// QDialog's accept() and reject() both end here, and cmd_Close is connected to reject(), so the
// customer pick is ended on each of these ways out.
void Tfrm_Customers_Ins_SubDetail::done(int result)
{
    PartyPicker::endCustomerPick();
    QDialog::done(result);
}
