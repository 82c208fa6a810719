// The edit-only members of the data-entry pattern whose list is a grid.
#include "ui/editonlygridform.h"

#include "common/database.h"
#include "common/forms/messages.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the list panel in the constructor and lets the grid's current row drive the inputs
// through showRow(). The Edit button goes through editRow(), which starts an edit only from Browse
// and with a row current. A reload takes the derived class's filter, refreshes the grid and then
// lands on a key through positionOn(). The current row's values, its key included, are read from
// the grid by field name, so `keyField` must name a column of the query.
EditOnlyGridForm::EditOnlyGridForm(const QString &objectName, const Texts &texts, const QString &listTitle,
                                   const QString &selectSql, const QList<ListColumn> &columns,
                                   const QString &keyField, QWidget *parent)
    : DataEntryForm(objectName, texts, parent), m_keyField(keyField)
{
    lbl_ListTitle = NamedLabel(Panel3, "lbl_ListTitle", listTitle);
    QFont bold = lbl_ListTitle->font();
    bold.setBold(true);
    lbl_ListTitle->setFont(bold);
    grd_Detail = new DataGrid(Panel3);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    m_model = new SqlListModel(this);
    m_model->setQuery(selectSql, columns);
    m_model->setTieBreak(keyField);
    grd_Detail->setListModel(m_model);
    auto *list = new QVBoxLayout(Panel3);
    list->setContentsMargins(0, 0, 0, 0);
    list->addWidget(lbl_ListTitle);
    list->addWidget(grd_Detail);
    // Outside Browse the inputs hold values being edited, and showRow() would write over them.
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            showRow();
    });

    // The direct path from the click to startEdit() is cut first; left in place, it would start an
    // edit without editRow()'s check for an empty list.
    disconnect(cmd_Edit, &QPushButton::clicked, this, &DataEntryForm::startEdit);
    connect(cmd_Edit, &QPushButton::clicked, this, &EditOnlyGridForm::editRow);
}

EditOnlyGridForm::~EditOnlyGridForm() = default;

void EditOnlyGridForm::editRow()
{
    if (mode() != EntryMode::Browse)
        return;
    if (!hasCurrentRow()) {
        Msg::info(this, emptyListMessage());
        if (QWidget *w = emptyListFocus())
            w->setFocus();
        return;
    }
    startEdit();
}

QVariant EditOnlyGridForm::current(const QString &field) const
{
    return grd_Detail->currentValue(field);
}

bool EditOnlyGridForm::hasCurrentRow() const
{
    return grd_Detail->currentRow() >= 0;
}

int EditOnlyGridForm::currentKey() const
{
    return current(m_keyField).toInt();
}

EntryOutcome EditOnlyGridForm::remove(int key)
{
    // Nothing is deleted here: the rows go with the rows they belong to.
    Q_UNUSED(key);
    return EntryOutcome::fail(EntryOutcome::Status::Refused, QString());
}

void EditOnlyGridForm::reloadList(int key)
{
    // listFilter() is asked on every reload, so a changed condition takes effect here; it must
    // reach the model before the refresh.
    m_model->setFilter(listFilter());
    // A failed read is reported but does not end the reload: positionOn() still runs on whatever
    // the grid holds.
    if (!grd_Detail->refresh())
        Msg::error(this, dbReadErrorMessage(m_model->lastError()));
    positionOn(key);
}

void EditOnlyGridForm::positionOn(int key)
{
    grd_Detail->moveToValue(m_keyField, key, DataGrid::IfMissing::FirstRow);
}

void EditOnlyGridForm::modeChanged()
{
    cmd_New->setVisible(false);
    cmd_Delete->setVisible(false);
}
