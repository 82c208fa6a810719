// The common frame of the two policy lists (by insurer, by marketer): the title from
// Vars().FormTitle on the window, the title label and the list panel; the list of base revisions
// with its search box, sorting by a title click, the premium total under it and the number of
// listed policies. Each list adds its own choosers and commands in `pnl_Choose`.
#pragma once

#include "common/sqlfilter.h"
#include "platform/listcolumn.h"

#include <QDialog>

class DataGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlListModel;

class PolicyListForm : public QDialog
{
    Q_OBJECT
public:
    ~PolicyListForm() override;

    QLabel *lbl_Title = nullptr;
    QWidget *pnl_Choose = nullptr;
    QGroupBox *tablo = nullptr;
    QLabel *lbl_Search = nullptr;
    QLineEdit *TXT_SearchName = nullptr;
    DataGrid *grd_Detail = nullptr;
    QLineEdit *txt_Total = nullptr;

    SqlListModel *listModel() const { return m_model; }

    // The column of the policy list named `field`, with its title, format and width (a field
    // without one is a hidden column that is not exported).
    static ListColumn column(const QString &field);
    static QList<ListColumn> columns(const QStringList &fields);

protected:
    PolicyListForm(const QString &objectName, const QString &defaultTitle, const QList<ListColumn> &columns,
                   Qt::SortOrder firstOrder, QWidget *parent = nullptr);

    // Runs the list with `filter` in the current sort order and shows its count; false (after the
    // message) when the database refused.
    bool openList(const SqlFilter &filter);
    // Empties the list and its count.
    void closeList();

private:
    SqlListModel *m_model = nullptr;
};
