// The frame of the reminder lists that the dashboard's categories open in tabs of the main window.
// A member names its category; the frame reads the category's window once, when the form is
// created (a list left open keeps it until its tab closes), runs the category's list, and gives
// the members what they share: the top panel `Panel2` with read-only boxes for the current row
// and a row of 38 x 38 icon buttons with hints, the list view (navigator with refresh, find box,
// footer) on the list model, print with the frame's header (title, window, count, page n / N),
// the Excel export, the SMS hand-over of the list's own condition and window, the customer's
// policies and the quick view, and the common keys (Esc closes the tab, so the dashboard recounts).
//
// A member, in short:
//
//     class Tfrm_Alarm_Something : public ReminderListForm
//     {
//     public:
//         Tfrm_Alarm_Something() : ReminderListForm(ReminderKind::Something, "Tfrm_Alarm_Something")
//         {
//             buildGridLayout();
//             txt_InsNo = addPanelBox(caption, "txt_InsNo");
//             addActionButton("cmd_Print", hint, "printer", [this] { print(); });
//             openList();
//         }
//     protected:
//         void showRow(int row) override;                 // the panel boxes
//         QList<ReportColumn> printColumns() const override;
//     };
#pragma once

#include "platform/output/reportdocument.h"
#include "policies/forms/policyhandover.h"
#include "reminders/reminderlists.h"

#include <QSqlError>
#include <QWidget>
#include <functional>

class DataGrid;
class ListView;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QTimer;
class QVBoxLayout;
class SqlListModel;

class ReminderListForm : public QWidget
{
    Q_OBJECT
public:
    ~ReminderListForm() override;

    ReminderKind kind() const { return m_list.kind; }
    // The list as it was built: its condition, window and title.
    const ReminderList &reminderList() const { return m_list; }
    SqlListModel *model() const { return m_model; }
    DataGrid *grid() const { return m_grid; }
    // Whether the list has run successfully.
    bool hasRun() const { return m_ran; }

    // The commands the buttons run.
    bool reload();
    // Runs the list again and makes the row named by `key` (values of ReminderLists::keyFields())
    // current again in the column that was current. The row is looked for among the rows as they
    // are read: the first page at once, then one short page per turn of the event loop, so that
    // the window answers however far down the row lies. Meanwhile, and when the row has left the
    // list, the first row is current. A click or key that moves the current row, or another run
    // of the list, ends the search. False when the list failed to run. `inBackground`: where the
    // list's order is read whole (no index gives it) and a worker can read the file, the list
    // keeps its rows while a worker reads that order again, and runs and looks for the row when
    // it is in (a row the clerk moves to meanwhile is the one looked for); true then.
    bool reloadOn(const QVariantList &key, bool inBackground = false);
    // The list is still reading again or on to the row reloadOn() looks for.
    bool findingRow() const { return m_seek.active || m_seek.awaiting; }
    // The values of the current row's key; empty when no row is current.
    QVariantList currentKey() const;
    // After a dashboard recount, when its tab is shown: the list runs again, so that it shows the
    // rows its tab's caption counts, on the current row's key while that row is still listed,
    // in the order it had. A list that keeps a window of its own (the reminder settings changed
    // since it opened) keeps its rows, and so its tab keeps the caption it had: false then.
    virtual bool followRecount();
    void print();
    void exportList();
    void sendSms();
    virtual void openCustomerPolicies();
    void openQuickView();

    // The printed list: the frame's header, the member's columns, the row count.
    ReportDocument printDocument() const;
    // The row of the current cell, -1 when the list is empty; a value of that row by field.
    int currentRow() const;
    QVariant currentValue(const QString &field) const;

    // What the SMS button hands to the sending form now.
    SmsListRequest smsRequest() const { return m_list.smsRequest(m_ran); }

signals:
    // reloadOn() has put the list on its row (found) or given up looking (the first row current).
    void rowFound(bool found);
    // The list has run again by reloadOn(), at once or when a worker's read came in.
    void listRan();

protected:
    ReminderListForm(ReminderKind kind, const QString &objectName, QWidget *parent = nullptr);

    // The model the list runs on (made by the member when it shows computed columns).
    void setModel(SqlListModel *model);
    // The layout of the lists with the list view: the top panel over the list.
    void buildGridLayout();
    // A read-only box of the top panel with its caption.
    QLineEdit *addPanelBox(const QString &caption, const char *objectName, int width = 110);
    // An icon button of the top panel (or of `row` when given) with its hint.
    QToolButton *addActionButton(const char *objectName, const QString &hint, const char *icon,
                                 std::function<void()> action, QHBoxLayout *row = nullptr);
    // Runs the list and shows its first row.
    bool openList();
    // Makes the first row current (in the first column shown) and shows it in the panel.
    void showFirstRow();
    QFrame *topPanel() const { return m_panel; }
    QVBoxLayout *mainLayout() const { return m_main; }
    ListView *listView() const { return m_view; }
    // The list area for members with a grid of their own.
    void useGrid(DataGrid *grid);

    // The list has run again by reloadOn() (at once or when a worker's read came in) and is put
    // on its row, or is still looking for it.
    virtual void listFollowed() {}
    // The current row changed (-1: none); an empty list leaves the boxes as they were.
    virtual void showRow(int row) { Q_UNUSED(row) }
    // The columns of the printed list, right to left after the row number.
    virtual QList<ReportColumn> printColumns() const = 0;
    // The policy of the current row for the row actions.
    PolicyRowCall currentPolicy() const;
    // A failed read told in the form's words: the list's own, or `error`.
    void showDbError(const QSqlError &error = QSqlError());

    void showEvent(QShowEvent *event) override;

private:
    ReminderList m_list;
    SqlListModel *m_model = nullptr;
    DataGrid *m_grid = nullptr;
    ListView *m_view = nullptr;
    QVBoxLayout *m_main = nullptr;
    QFrame *m_panel = nullptr;
    QHBoxLayout *m_boxes = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    bool m_ran = false;
    bool m_focused = false;

    // The search of reloadOn().
    struct Seek
    {
        bool active = false;
        bool awaiting = false; // the list is read again on a worker; the row is looked for then
        QVariantList key;
        QList<int> columns; // the key's columns in the model
        int column = -1;    // the grid's column to put the row in
        int placed = -1;    // the row made current meanwhile; another one means the clerk moved
        int page = 0;       // rows read in the next step
    };
    Seek m_seek;
    QTimer *m_seekTimer = nullptr;
    void seekFrom(const QVariantList &key, int column);
    void seekStep();
    void stopSeeking(bool found);
    int rowOfKey(int from, int to) const;
    void placeAt(int row, int column);
};

