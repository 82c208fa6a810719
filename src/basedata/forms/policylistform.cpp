// The common frame of the policy lists.
#include "basedata/forms/policylistform.h"

#include "basedata/instxt.h"
#include "basedata/policylists.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_quick_search_help.h"
#include "common/globals.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Builds a right-to-left dialog around one SqlListModel and the grid that shows it, and leaves
// pnl_Choose empty for a subclass to fill. The constructor fixes query, columns, sort order and
// search; openList then puts a filter on the model and refreshes, and closeList puts in a filter
// that no row meets. The count box is blanked on each open and filled later, when the model
// signals that its rows are counted. The static column helpers turn field names into list columns,
// and being static they can be used for the argument of this constructor.
PolicyListForm::PolicyListForm(const QString &objectName, const QString &defaultTitle,
                               const QList<ListColumn> &columns, Qt::SortOrder firstOrder, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setLayoutDirection(Qt::RightToLeft);
    // A FormTitle of blanks alone counts as none. The value is read only here, so an opener has to
    // set it before it creates the form.
    const QString title = Vars().FormTitle.trimmed().isEmpty() ? defaultTitle : Vars().FormTitle;
    setWindowTitle(title);

    lbl_Title = HeadingLabel(this, "lbl_Title", title, 3);
    lbl_Title->setAlignment(Qt::AlignCenter);

    pnl_Choose = new QWidget(this);
    pnl_Choose->setObjectName(QStringLiteral("pnl_Choose"));

    tablo = new QGroupBox(title, this);
    tablo->setObjectName(QStringLiteral("tablo"));
    lbl_Search = NamedLabel(tablo, "lbl_Search");
    TXT_SearchName = TextBox(tablo, "TXT_SearchName");
    TXT_SearchName->setMaximumWidth(260);
    grd_Detail = new DataGrid(tablo);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    txt_Total = ShownBox(tablo, "txt_Total");
    txt_Total->setMaximumWidth(110);
    txt_Total->setFocusPolicy(Qt::NoFocus);

    m_model = new SqlListModel(this);
    m_model->setQuery(PolicyListSql(), columns);
    // The list starts sorted by policy number. For columns without InsNo a negative index is
    // raised to 0, so the first column is sorted instead.
    m_model->setDefaultOrder(qMax(0, ColumnIndex(columns, QStringLiteral("InsNo"))), firstOrder);
    // Rows with the same InsNo are ordered by idRev, so the query has to deliver that field.
    m_model->setTieBreak(QStringLiteral("idRev"));
    grd_Detail->setListModel(m_model);
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);
    grd_Detail->setFooterVisible(true);
    // The count comes from the footer's background count, after the first page is shown.
    connect(m_model, &SqlListModel::rowsCounted, this, [this] {
        // The list emptied by closeList keeps a blank count instead of a 0. The text compared here
        // has to stay the same as the condition set there.
        if (m_model->filter().condition != QLatin1String("1 = 0"))
            txt_Total->setText(QString::number(m_model->knownRows()));
    });

    auto *search = new QHBoxLayout;
    search->addWidget(lbl_Search);
    search->addWidget(TXT_SearchName);
    search->addWidget(makeQuickSearchHelpButton(tablo));
    search->addStretch(1);
    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(InsTexts::PolicyCountLabel, tablo));
    count->addWidget(txt_Total);
    count->addStretch(1);
    auto *panel = new QVBoxLayout(tablo);
    panel->addLayout(search);
    panel->addWidget(grd_Detail, 1);
    panel->addLayout(count);

    auto *main = new QVBoxLayout(this);
    main->addWidget(lbl_Title);
    main->addWidget(pnl_Choose);
    main->addWidget(tablo, 1);

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setSearchBox(TXT_SearchName, grd_Detail);
    addAction(conv->calculatorAction());
    resize(1100, 680);
}

PolicyListForm::~PolicyListForm() = default;

bool PolicyListForm::openList(const SqlFilter &filter)
{
    m_model->setFilter(filter);
    // Blank until the new count arrives, so the number of the previous filter does not stand
    // beside the new rows.
    txt_Total->clear();
    if (!grd_Detail->refresh()) {
        txt_Total->clear();
        Msg::error(this, dbReadErrorMessage(m_model->lastError()));
        return false;
    }
    return true;
}

void PolicyListForm::closeList()
{
    // A condition that holds for no row empties the list without leaving it closed.
    m_model->setFilter(SqlFilter{QStringLiteral("1 = 0"), {}});
    grd_Detail->refresh();
    // The rowsCounted handler passes over this filter, so the box stays blank even when the count
    // comes in later.
    txt_Total->clear();
}

// InsNo has its own builder; other fields are looked up in the table by exact, case-sensitive
// name. For example "pay_Ins_Cost" gives a money column 120 wide with a total, while "Rev" is not
// in the table and falls through to the last line.
ListColumn PolicyListForm::column(const QString &field)
{
    using namespace InsTexts;
    struct Shown
    {
        const char *field;
        // A reference, not a copy: the caption has to be a string that lives as long as the static
        // table.
        const QString &caption;
        CellFormat format;
        int width;
    };
    static const Shown shown[] = {
        {"Visitor_Family", ColVisitorFamily, CellFormat::Text, 140},
        {"Visitor_Name", ColVisitorName, CellFormat::Text, 100},
        {"Company_Name", ColCompany, CellFormat::Text, 120},
        {"Ins_SubGroup", ColLine, CellFormat::Text, 150},
        {"Issue_Date", ColIssueDate, CellFormat::Date, 85},
        {"Start_Date", ColStartDate, CellFormat::Date, 85},
        {"End_Date", ColEndDate, CellFormat::Date, 85},
        {"Subject_Name", ColSubject, CellFormat::Text, 150},
        {"Subject_No", ColSubjectNo, CellFormat::Text, 140},
        {"Subject_Address", ColSubjectAddress, CellFormat::Text, 200},
        {"ArchiveNo", ColArchiveNo, CellFormat::Text, 90},
        {"pay_Ins_Cost", ColPremium, CellFormat::Money, 120},
        {"Cust_Family", ColCustFamily, CellFormat::Text, 150},
        {"Cust_Name", ColCustName, CellFormat::Text, 110},
        {"Cust_Mobile_1", ColMobile1, CellFormat::Text, 110},
        {"Cust_Mobile_2", ColMobile2, CellFormat::Text, 110},
        {"Cust_Work_Tel", ColWorkTel, CellFormat::Text, 110},
    };
    if (field == QLatin1String("InsNo"))
        return PolicyNumberColumn(ColInsNo);
    for (const Shown &s : shown) {
        if (field != QLatin1String(s.field))
            continue;
        ListColumn c;
        c.field = field;
        c.caption = s.caption;
        c.format = s.format;
        c.width = s.width;
        // Money is the one format that is summed, so a new Money row in the table gets a total
        // without further code.
        c.total = s.format == CellFormat::Money;
        return c;
    }
    return ListColumn::hidden(field).notExported();
}

// Gives one column per field in the order of `fields`; callers may address the result by position.
QList<ListColumn> PolicyListForm::columns(const QStringList &fields)
{
    QList<ListColumn> out;
    for (const QString &f : fields)
        out << column(f);
    return out;
}
