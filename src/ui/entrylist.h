// The list half of the insurer, line and rate forms: a caption, the grid `grd_Detail` over its list
// model, the program's navigator as `DBNavigator1` (first, previous page, previous, next, next page,
// last, and "row از rows", the count taken after the first page) and the incremental-search row
// (`lbl_Search`, `TXT_SearchName`, the help button `qHelp_1`). The list knows its key column, so a
// form can reopen it on a saved row and ask for the values of the current one.
#pragma once

#include "platform/forms/listview.h"
#include "platform/listcolumn.h"

#include <QObject>
#include <QString>
#include <QVariant>

class DataGrid;

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class SqlListModel;
struct SqlFilter;

class EntryList : public QObject
{
    Q_OBJECT
public:
    // Builds the widgets into `panel` (the form's Panel3), under `title`.
    EntryList(QWidget *panel, const QString &title);

    // The list's SELECT, its columns, the column it is sorted by before any title click (with
    // `tieBreak` keeping equal values in a fixed order) and the output column holding the key.
    void setQuery(const QString &selectSql, const QList<ListColumn> &columns, const QString &defaultSort,
                  const QString &tieBreak, const QString &keyField);
    void setFilter(const SqlFilter &filter);

    bool hasRow() const;
    int currentKey() const;
    QVariant value(const QString &field) const;

    // Runs the list again and moves to the row of `key` (the first row when -1 or not there).
    void reload(int key);
    // Moves to the row of `key` without running the list again; false when it is not listed.
    bool positionOn(int key);

    // The layout of the panel, above the grid's caption, for a chooser the form puts there.
    QVBoxLayout *panelLayout() const { return m_layout; }

    DataGrid *grid = nullptr;
    SqlListModel *model = nullptr;
    QLineEdit *search = nullptr;
    QLabel *searchLabel = nullptr;
    ListNavigator *navigator = nullptr;

signals:
    // The current row changed (by the user, the navigator, the search or a reload).
    void currentRowChanged();

private:
    void moveTo(int row);

    QString m_keyField;
    QVBoxLayout *m_layout = nullptr;
};
