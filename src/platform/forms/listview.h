// The list view of the report and reminder lists: a find box above the grid that narrows the rows
// shown, the grid with its footer (row count and column sums), and a navigator under it (first,
// page up, up, down, page down, last, an optional refresh, and "12 از 340"). The count and the
// sums run on a worker thread after the first page is shown, each by its own statement over the
// whole list; a sort, a find or a refresh cancels a count that is no longer wanted. Print, export
// and SMS read the model's whole list (ListModel::readRows), never only the rows found.
//
//     auto *list = new ListView(this);
//     list->grid()->setObjectName(QStringLiteral("cxGrid1"));
//     list->model()->setQuery(sql, columns);          // columns: ListColumn descriptions
//     list->model()->setFilter(filter);               // SqlFilter: condition and bound values
//     list->model()->setDefaultOrder(ColumnIndex(columns, QStringLiteral("Issue_Date")));
//     list->model()->setTieBreak(QStringLiteral("idRev"));
//     list->setFooterItems({{QStringLiteral("تعداد کل"), QStringLiteral("InsNo"), true},
//                           {QStringLiteral("کل حق بیمه"), QStringLiteral("pay_Ins_Cost")}});
//     list->setRefreshButtonVisible(true);
//     list->refresh();                                // first page now, count and sums later
//     connect(list->grid(), &DataGrid::currentRowChanged, this, &MyForm::showRow);
#pragma once

#include "platform/forms/datagrid.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

// The navigator of a grid; also usable on its own under a form's grid. It counts the list in the
// background after each run when the grid's footer does not already do so.
class ListNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button { First, PriorPage, Prior, Next, NextPage, Last, Refresh };

    explicit ListNavigator(DataGrid *grid, QWidget *parent = nullptr);

    // The refresh button (hidden by default) runs the list again.
    void setRefreshVisible(bool on);
    QToolButton *button(Button b) const { return m_buttons.value(int(b)); }
    // "[current row] از [rows shown]"; the count reads "…" until it has been counted.
    QLabel *infoLabel() const { return m_info; }
    QString infoText() const;
    // What a click on the button does.
    void go(Button b);

public slots:
    void updateInfo();

protected:
    void changeEvent(QEvent *event) override;

private:
    void attach();
    void drawIcons();

    QPointer<DataGrid> m_grid;
    QPointer<ListModel> m_model;
    QList<QToolButton *> m_buttons;
    QLabel *m_info = nullptr;
};

class ListView : public QWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    // The model the grid shows (owned by the view unless replaced through the grid).
    SqlListModel *model() const { return m_grid->listModel(); }
    DataGrid *grid() const { return m_grid; }
    ListNavigator *navigator() const { return m_navigator; }
    QLineEdit *findBox() const { return m_findBox; }

    // The footer: row counts and column sums under the columns they name.
    void setFooterItems(const QList<DataGrid::FooterItem> &items) { m_grid->setFooterItems(items); }
    void setRefreshButtonVisible(bool on) { m_navigator->setRefreshVisible(on); }
    // The find box and its button (shown by default); a form that searches with a box of its own
    // hides them.
    void setFindVisible(bool on);

    // Runs the list (with the find text) and starts the count and the sums in the background.
    bool refresh();
    // Sets the find box's text and narrows the rows shown at once; an empty text shows them all.
    void setFindText(const QString &text);
    // A hint on the line under the grid, beside the find box (none when empty).
    void setHintText(const QString &text);
    // Widgets of the form on the line under the grid, after the find box (its commands).
    void addToBottomLine(QLayout *layout);
    QLabel *hintLabel() const { return m_hint; }

private:
    void applyFind();

    DataGrid *m_grid = nullptr;
    ListNavigator *m_navigator = nullptr;
    QLineEdit *m_findBox = nullptr;
    QPushButton *m_findButton = nullptr;
    QLabel *m_hint = nullptr;
    QHBoxLayout *m_bottom = nullptr;
    QTimer *m_findDelay = nullptr;
};
