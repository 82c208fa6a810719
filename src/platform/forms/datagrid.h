// The list grid of every form: a read-only table over a list model (rows read from a SELECT, or
// computed rows held in memory) that sorts by a click on a
// column title (first click ascending with "▲ ", each further click on the same title reverses with
// "▼ "), finds a row as the user types in the form's search box (on the sort column, with the
// program's mapping of letters and digits), shows SQL totals in a footer row, paints its rows in
// alternating colours with the current cell green, and exports the whole list to Excel.
#pragma once

#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"

#include <QPointer>
#include <QTableView>

class QLabel;
class QLineEdit;

class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;
    // The text of the wait box a long sort by a column title shows (empty: the lists' common one).
    void setSortWaitText(const QString &text) { m_sortWaitText = text; }
    QString sortWaitText() const;

    // Column widths, hidden columns and alignment follow the model's column descriptions.
    void setListModel(ListModel *model);
    // The model as set; listModel() is the SELECT list (nothing when the rows are held in memory).
    ListModel *rowModel() const { return m_model; }
    SqlListModel *listModel() const { return qobject_cast<SqlListModel *>(m_model.data()); }

    // The form's search box and the label that names the searched column.
    void setSearchBox(QLineEdit *box, QLabel *label = nullptr);
    // A row under the list with the row count and the totals of the totalled columns.
    void setFooterVisible(bool on);
    // What the footer shows in place of that: under the column of `field`, `caption` and the row
    // count (count) or the sum of that column. The sums are computed by SQL, never from the grid.
    struct FooterItem
    {
        QString caption;
        QString field;
        bool count = false;
    };
    void setFooterItems(const QList<FooterItem> &items);
    bool footerVisible() const;
    QString footerText(int column) const;
    // Title clicks that sort (on by default).
    void setTitleSortEnabled(bool on) { m_titleSort = on; }
    bool titleSortEnabled() const { return m_titleSort; }

    // Runs the list again (after its filter changed) and restarts the footer totals.
    bool refresh();

    // The row of the current cell, -1 when none; a value of that row by field name.
    int currentRow() const;
    QVariant currentValue(const QString &field) const;

    // Asks `question`, then for a file name (".xlsx"), writes every row of the list with its export
    // columns and tells the outcome. True when a file was written.
    bool exportToExcel(const QString &question = PlatformTexts::ExportQuestion,
                       const QString &sheetName = QString());
    // The same with the file name the save dialog proposes and the sheet's reading direction.
    struct ExportStyle
    {
        QString sheetName;
        QString suggestedName;
        bool leftToRight = false;
        // The office's list sheets: read left to right, the list's first column in column A;
        // `suggestedName` is what the save dialog proposes (none when empty).
        static ExportStyle leftToRightSheet(const QString &suggestedName = QString(),
                                            const QString &sheetName = QString())
        {
            return ExportStyle{sheetName, suggestedName, true};
        }
    };
    bool exportToExcel(const QString &question, const ExportStyle &style);

    // Sorts as a click on the title of `column` does; the search works on it afterwards.
    // A list that reads its new order on a worker keeps the window working meanwhile; a read of
    // more than half a second shows the wait box, whose stop leaves the list as it was.
    void titleClicked(int column);
    // Moves to the first row that the text finds (see SqlListModel::findRow); false when none.
    bool search(const QString &text);
    // What moveToValue() does when no row holds the value.
    enum class IfMissing { KeepRow, FirstRow };
    // The one way to the row of a key: moves to the first row whose `field` holds `value`, reading
    // further rows of the list as needed, in the current column (else the sort column, else the
    // first shown) and shows it in the middle. False when no row does: the current row is kept,
    // or the first row becomes current.
    bool moveToValue(const QString &field, const QVariant &value, IfMissing ifMissing = IfMissing::KeepRow);
    // Makes `row` (of the rows read so far) current in the current column and shows it.
    void moveToRow(int row);
    // Rows that fit in the grid at once (at least 1).
    int rowsPerPage() const;

signals:
    void listModelChanged();
    void sorted(int column, Qt::SortOrder order);
    void currentRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QString m_sortWaitText;
    class Footer;
    void applyColumns();
    // A column's declared width, or more where its title needs it.
    int leastWidth(const ListColumn &column) const;
    // Widens the columns that fit their values to the longest of rows first..last; `restart`
    // measures from the declared widths again (a new run).
    void fitValues(int first, int last, bool restart);
    // The same for the rows in view: a list of a whole office is measured as it is read and as
    // it is scrolled, never all at once.
    void fitShownRows();
    void updateSearchLabel();
    // Sorts `sql` by `column`, its order read on a worker where it takes one: true when the list
    // is in the new order or the database refused it (sortError()), false when it kept its order
    // (the wait box's stop, a run of the list meanwhile) or went.
    bool awaitSort(SqlListModel *sql, int column, Qt::SortOrder order);
    void placeFooter();
    void onRefreshed();
    void fillFooter();

    QPointer<ListModel> m_model;
    QPointer<QLineEdit> m_searchBox;
    QPointer<QLabel> m_searchLabel;
    Footer *m_footer = nullptr;
    bool m_footerOn = false;
    bool m_titleSort = true;
    QList<FooterItem> m_footerItems;
    int m_appliedColumns = -1;
    // The delegate the grid was made with: a cell it draws is as wide as its text and the margins
    // every such cell has.
    QAbstractItemDelegate *m_plainDelegate = nullptr;
};
