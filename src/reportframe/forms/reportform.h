// The frame of the list and report forms of the finance, reminder, commission and policy-report
// layers, which sit above it. A member is a dialog that declares its list (SELECT, columns, first
// order), the filter of a run from its date window, its totals, its row header, its printed layout
// and its actions; the frame owns the date window and its checks, the run, the grid (on the shared
// list view: navigator, title-click sort, search or find box, footer), the blinking count, the
// totals runner, print (only after a successful run), the Excel export and the SMS hand-over of the
// last successful run. A member holds no copy of any of these.
//
// A member, in short:
//
//     class Tfrm_rp_Something : public ReportForm
//     {
//     public:
//         Tfrm_rp_Something() : ReportForm(QStringLiteral("Tfrm_rp_Something"))
//         {
//             setupList(SomethingCore::listSql(), SomethingCore::listColumns(),
//                       QStringLiteral("Due_Date"), Qt::DescendingOrder, QStringLiteral("tbl_X.idX"));
//             m_totals = new DuesTotalsPanel(totalsArea(), expectCaption, paidCaption, remainCaption,
//                                            "txt_SumOfPayment", "lbl_Payment_Percent");
//             enableSms(SmsListSource::PayableDues);   // optional
//             useFindPanel({{countCaption, QStringLiteral("InsNo"), true}}); // optional: find box
//                                                      // and footer in place of the search box
//         }
//     protected:
//         SqlFilter listFilter(const QString &from, const QString &to) const override
//         { return SomethingCore::filter(from, to); }
//         QList<ReportTotal> totals(const QString &from, const QString &to) const override
//         { return {SomethingCore::expected(from, to), SomethingCore::paid(from, to)}; }
//         void showTotals(const QList<TotalResult> &r) override { m_totals->show(r.at(0), r.at(1)); }
//         QList<ReportColumn> printColumns() const override
//         { return {ReportColumn::of(caption, QStringLiteral("Ins_SubGroup")), ...}; }
//     };
//
// A run checks the window, runs the list with the member's filter and shows its first page; the
// row count and the member's totals (each its own statement with its own filter, never a sum of
// the grid) then run on a worker thread and arrive in txt_Total and showTotals(). The first run
// orders by the member's first order without a mark; a click on a title sorts by that column
// ascending with "▲ ", a further click reverses it with "▼ ", and a rerun keeps the order the last
// click made. A run refused by a check leaves the list empty, the totals as they were and the SMS
// hand-over off until the next successful run.
//
// Print runs the report, computes its totals here and now (it never reads boxes that the worker
// thread may still be filling), and prints the member's columns over every row of that run: the
// rows, the count and the totals are read at one moment of the database.
#pragma once

#include "common/smslistrequest.h"
#include "common/sqlfilter.h"
#include "reportframe/reportframe.h"
#include "reportframe/reportwindow.h"
#include "platform/forms/datagrid.h"
#include "platform/listcolumn.h"
#include "platform/output/reportdocument.h"
#include "policies/forms/policyhandover.h"

#include <QDialog>
#include <memory>
#include <optional>

class BlinkingTotal;
class ReportRenderer;
class ListNavigator;
class ListView;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlError;
class QVBoxLayout;
class SideStatements;
class SqlListModel;
class VisitorCodeBox;
class QTimer;
class WaitBox;
class MemoryListModel;

class ReportForm : public QDialog
{
    Q_OBJECT
public:
    ~ReportForm() override;

    QLabel *lbl_Title = nullptr;
    QLabel *lbl_From_Date = nullptr, *lbl_To_Date = nullptr;
    QLineEdit *txt_From_Date = nullptr, *txt_To_Date = nullptr;
    QPushButton *cmd_Today_From = nullptr, *cmd_Today_To = nullptr;
    QPushButton *cmd_Report = nullptr, *cmd_Print = nullptr, *cmd_Export = nullptr;
    QPushButton *cmd_Send_SMS_To_All = nullptr; // only in members that hand their list over
    DataGrid *grd_Detail = nullptr;
    QLineEdit *TXT_SearchName = nullptr;
    QLabel *lbl_Search = nullptr;
    QLabel *lbl_Total = nullptr; // the caption of the count
    QLineEdit *txt_Total = nullptr;
    BlinkingTotal *blink = nullptr;
    // The party choosers, shown by the members whose mode asks for them.
    QWidget *pnl_Visitor = nullptr, *pnl_Customer = nullptr;
    QLineEdit *txt_VisitorCode = nullptr, *txt_Cust_Family = nullptr;
    QPushButton *cmd_Visitor_Select = nullptr, *cmd_Cust_Select = nullptr;
    QLabel *lbl_VisitorName = nullptr;

    // The commands, as the buttons run them. runReport() is true when the list ran (its count and
    // totals follow from the worker thread).
    bool runReport();
    void print();
    // What print() shows: the run, its totals and its rows laid out as printed pages (with the wait
    // box and its stop button); null when the run was refused, stopped or could not be read.
    std::unique_ptr<ReportRenderer> preparePrint();
    void exportList();
    void sendSms();

    // The marketer chooser: the code box looked up as when it is left, the picker (its button, F4).
    void lookUpVisitor(bool moveFocus = true);
    void pickVisitor();
    bool visitorFound() const;
    int visitorId() const;
    // The customer chooser: the picker (its button, Insert); only a customer picked in this form counts.
    void pickCustomer();
    int customerId() const { return m_customerId; }

    SqlListModel *list() const { return m_list; }
    // The computed rows of a member that holds them in memory (nothing for a SELECT list).
    MemoryListModel *memoryList() const { return m_memory; }
    ListView *listView() const { return m_view; }
    ListNavigator *navigator() const;
    bool hasRun() const { return m_ran; }
    // The stepped gauge of the last run is still on the screen.
    bool animating() const { return m_animation != nullptr; }
    // The totals of the last successful run have been shown (or have failed and been told).
    bool totalsDone() const { return m_totalsDone; }
    // The filter and the window of the last successful run.
    const SqlFilter &lastFilter() const { return m_lastFilter; }
    QString lastFrom() const { return m_from; }
    QString lastTo() const { return m_to; }
    // What the SMS button hands to the sending form now.
    virtual SmsListRequest smsRequest() const;
    // The printed list of the last run: by default the frame's header over printTable().
    virtual ReportDocument printDocument() const;

signals:
    // The totals of a run were shown (after showTotals()), or could not be computed.
    void totalsFinished(bool ok);

protected:
    explicit ReportForm(const QString &objectName, QWidget *parent = nullptr);

    // The list: its SELECT, columns, the field and direction of the first run (shown unmarked) and
    // the tie-break that keeps equal rows in a fixed order.
    // `model`: a list model of the member's own kind (e.g. PercentListModel), owned by the form.
    // `firstOrderIsClick`: the first order counts as a click on its column, so the first click on that
    // title reverses it (the lists whose click counter starts at one).
    void setupList(const QString &selectSql, const QList<ListColumn> &columns, const QString &initialSortField,
                   Qt::SortOrder initialOrder, const QString &tieBreak, SqlListModel *model = nullptr,
                   bool firstOrderIsClick = false);
    // Rows the member computes and holds in memory, in place of a SELECT list: the grid sorts them
    // by the values it shows and searches them; a run calls computeRows() once its window and
    // parties are checked.
    void setupComputedList(const QList<ListColumn> &columns, const QString &initialSortField);
    // A computed member's run: fills memoryList() and its own totals; false when the run failed
    // (the member has told why).
    virtual bool computeRows(const QString &from, const QString &to)
    {
        Q_UNUSED(from) Q_UNUSED(to) return false;
    }
    // At the start of every run, before its checks (a member that empties its own boxes then).
    virtual void runStarting() {}
    // The list view's find box (which narrows the rows shown) and a footer under the grid in place
    // of the search box that moves to a row; the footer shows `items`.
    void useFindPanel(const QList<DataGrid::FooterItem> &items);
    // The wait box while the list runs (on unless a member turns it off).
    void setWaitBoxShown(bool on) { m_waitBox = on; }
    // After a successful run, the wait box's gauge in ten steps a tenth of a second apart, each to
    // a tenth more plus a random part: a short pause that tells the user the run has ended. The
    // steps run from a timer; the form stays responsive.
    void setSteppedAnimation(bool on) { m_stepped = on; }
    // A run parameter of the member's own in the window row, before the report button.
    void addWindowWidget(QWidget *widget);
    // The row where members put their action buttons (right of the frame's print and export).
    QHBoxLayout *actionRow() const { return m_actions; }
    // The boxes above the grid that show the current row's keys.
    QHBoxLayout *rowHeaderRow() const { return m_rowHeader; }
    // A widget right above the list, e.g. a caption of the grid.
    void addAboveList(QWidget *widget);
    // A row of filter widgets right under the date window.
    QHBoxLayout *addFilterRow();
    // A widget under the list with a handle between them that resizes both (the documents of the
    // current row); it starts at its own height, the list takes the rest.
    void addBelowListResizable(QWidget *widget);
    // A widget beside the list (at its left in the right-to-left form), e.g. a panel on the current row.
    void addBesideList(QWidget *widget);
    // Boxes a clerk fills before a run that stand outside the rows above the list (in a panel
    // beside it): Tab and Enter reach them after the rows' boxes, before the run button.
    void addRunBoxes(const QList<QWidget *> &boxes) { m_runBoxes += boxes; }
    // The list run again with the filter of the last successful run (after the member changed
    // data), its count after it; false when it has not run or the database refused.
    bool rerunList();
    // The panel of totals under the grid.
    QGridLayout *totalsArea() const { return m_totals; }
    // Shows the marketer chooser (a run then needs a marketer found) or the customer chooser (a run
    // then needs a customer picked here); the list and every total keep to that party.
    void showVisitorChooser();
    void showCustomerChooser();
    // Shows the SMS button; the request names `source` and `life`.
    void enableSms(SmsListSource source, bool life = false);

    // The window of a run: by default the two date boxes normalised, written back and checked (a
    // refusal is told, with the focus on the box at fault). A member with a window of its own, or
    // a check of its own before the window's, answers here; nullopt stops the run, the member
    // having told why.
    virtual std::optional<ReportWindow> checkedWindow();
    // Shows or hides the date window (its boxes, their labels and the today buttons).
    void setWindowShown(bool on);
    // The words of a refused start date (the request to check follows) and of a run without a
    // marketer (the hint about the picker follows), for the members whose own words differ.
    void setBadStartMessage(const QString &text) { m_badStart = text; }
    void setNeedVisitorMessage(const QString &text) { m_needVisitor = text; }

    // The member's condition of a run over a checked window.
    virtual SqlFilter listFilter(const QString &from, const QString &to) const = 0;
    // The member's totals of a run, each its own statement with its own filter; they run after the
    // list's first page, off the screen thread, and arrive in showTotals() in the same order.
    virtual QList<ReportTotal> totals(const QString &from, const QString &to) const
    {
        Q_UNUSED(from) Q_UNUSED(to) return {};
    }
    virtual void showTotals(const QList<TotalResult> &results) { Q_UNUSED(results) }
    // After each successful list run, before its totals (a member shows or hides columns here).
    virtual void listRan() {}
    // The current row changed (-1: none); an empty list leaves the row header as it was.
    virtual void showRow(int row) { Q_UNUSED(row) }

    // The printed page with the frame's header fields filled: title, window, report date, office
    // name and logo. Members add their table.
    ReportDocument standardDocument(const QString &subTitle = QString()) const;
    // The columns of the printed list, right to left after the row number.
    virtual QList<ReportColumn> printColumns() const = 0;
    // The printed list: numbered lines of printColumns() over every row of the last run (none
    // before a run), and the count under them.
    ReportTable printTable() const;
    // The totals of the last run computed here, shown, and the worker's run of them dropped; false
    // (told) when the database refused.
    bool computeTotalsNow();
    // A failed read told in the form's words; the step stops.
    void showDbError(const QSqlError &error);
    // The value of the current row by field; invalid when there is no row.
    QVariant currentValue(const QString &field) const;
    // The policy of the current row for the shared row calls (its list names idIns, idRev, idInsgr,
    // InsNo, Company_Name and Ins_SubGroup); invalid when there is no row.
    PolicyRowCall rowCall() const;

    void keyPressEvent(QKeyEvent *event) override;
    // A member opens maximised on its screen.
    void showEvent(QShowEvent *event) override;

private:
    // The boxes a clerk fills before a run, in reading order (the today buttons among them).
    QList<QWidget *> runParameters() const;
    // Tab and Enter go through the run's boxes in the order a clerk fills them, then to the run.
    void placeTabOrder();
    void clearList();
    bool partiesChosen();
    SqlFilter partyFilter() const;
    void startTotals();
    void startAnimation();
    bool finishTotals(bool ok);

    ListView *m_view = nullptr;
    SqlListModel *m_list = nullptr;
    MemoryListModel *m_memory = nullptr;
    QWidget *m_searchRow = nullptr;
    QHBoxLayout *m_actions = nullptr;
    QHBoxLayout *m_window = nullptr;
    QHBoxLayout *m_rowHeader = nullptr;
    QGridLayout *m_totals = nullptr;
    QVBoxLayout *m_main = nullptr;
    QWidget *m_listHost = nullptr;
    QHBoxLayout *m_listRow = nullptr;
    SideStatements *m_side = nullptr;
    QList<ReportTotal> m_pendingTotals;
    QList<TotalResult> m_totalResults;
    bool m_totalsDone = false;
    bool m_waitBox = true;
    bool m_stepped = false;
    std::unique_ptr<WaitBox> m_animation;
    QTimer *m_steps = nullptr;
    int m_step = 0;
    bool m_placed = false;
    bool m_ordered = false;
    QList<QWidget *> m_runBoxes;
    SqlFilter m_lastFilter;
    QString m_from, m_to;
    bool m_ran = false;
    QString m_badStart;
    QString m_needVisitor;
    SmsListSource m_smsSource = SmsListSource::None;
    bool m_smsLife = false;
    VisitorCodeBox *m_visitorBox = nullptr;
    int m_customerId = -1;
};

// How the report and reminder lists write their sheet: the save dialog proposes "لیست" and the
// sheet reads left to right, the list's first column at the left.
DataGrid::ExportStyle ReportExportStyle(const QString &sheetName = QString());

// The panel of three totals the dues lists show: what was expected, what was settled of it
// (with its percentage) and the remainder (with its percentage).
class DuesTotalsPanel
{
public:
    enum class PercentStyle {
        Suffix, // "25%", "0 %" when no percentage can be computed
        Prefix, // "%25", "%0"
    };
    DuesTotalsPanel(QGridLayout *area, const QString &expectCaption, const QString &settledCaption,
                    const QString &remainCaption, const char *settledBoxName, const char *settledPercentName,
                    PercentStyle style = PercentStyle::Suffix);

    // Shows both results; false (the boxes kept) when either failed.
    bool show(const TotalResult &expected, const TotalResult &settled);

    QLineEdit *txt_Total_Cost = nullptr, *txt_Settled = nullptr, *txt_Remain = nullptr;
    QLabel *lbl_Settled_Percent = nullptr, *lbl_Remain_Percent = nullptr;

private:
    PercentStyle m_style;
};
