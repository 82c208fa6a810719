// The account picker.
#include "finance/forms/tfrm_accounts_quick_select.h"

#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/sqlfilter.h"
#include "finance/cashbook.h"
#include "finance/cashtexts.h"
#include "ui/partypicker.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace CashTexts;

// Fills the picker base with the accounts of kind Other and turns the current row into the
// caller's answer. The constructor builds the model, hands it to the base and reads it through
// reload(), which also renews the count and, by way of showCurrent(), the code and title line.
// firstShown() then moves to the account held in Vars().SelectedAccountId. choose() answers
// through PartyPicker and closes the dialog, while registerNew() opens the chart of accounts,
// pauses and reads the list again.
int Tfrm_Accounts_Quick_Select::registerPauseMs = 2500;

Tfrm_Accounts_Quick_Select::Tfrm_Accounts_Quick_Select(QWidget *parent)
    : PickerDialog(QStringLiteral("Tfrm_Accounts_Quick_Select"), PickerCaption, "lbl_CountOfTable", PickerSelect,
                   AccNewAccount, parent)
{
    lbl_CountOfTable = countLabel();
    cmd_Select->setToolTip(PickerSelectHint);
    auto *m = new SqlListModel(this);
    m->setQuery(Accounts::listSql(),
                {ListColumn::text(QStringLiteral("Acc_Code"), ColAccCode, 120),
                 ListColumn::text(QStringLiteral("Acc_Title"), ColAccTitle, 360)
                     .withOrderBy(QStringLiteral("Acc_Title COLLATE PERSIAN")),
                 ListColumn::hidden(QStringLiteral("idAcc"))});
    // The filter belongs to the model, so a later reload() after a registration is limited to the
    // same kind of account.
    m->setFilter(SqlFilter{Accounts::kindCondition(), {AccountKind::Other}});
    m->setDefaultOrder(0);
    m->setTieBreak(QStringLiteral("idAcc"));
    setList(m);
    resize(620, 460);
    reload();
}

void Tfrm_Accounts_Quick_Select::reload()
{
    // A failed read is reported but does not stop the method: the count and the current line are
    // still renewed, and a negative total is shown as 0.
    if (!grd_Detail->refresh())
        Msg::error(this, dbReadErrorMessage(list()->lastError()));
    lbl_CountOfTable->setText(PickerCount + QString::number(qMax<qint64>(0, list()->totalRows())));
    showCurrent();
}

void Tfrm_Accounts_Quick_Select::showCurrent()
{
    if (grd_Detail->currentRow() < 0) {
        tablo->clear();
        return;
    }
    tablo->setText(grd_Detail->currentValue(QStringLiteral("Acc_Code")).toString() + QStringLiteral(" - ") +
                   grd_Detail->currentValue(QStringLiteral("Acc_Title")).toString());
}

void Tfrm_Accounts_Quick_Select::firstShown()
{
    // An account that is not listed (none, or a party's) leaves the first row current.
    grd_Detail->moveToValue(QStringLiteral("idAcc"), Vars().SelectedAccountId);
    // The timer of 0 ms puts the message off until control is back in the event loop, so this call
    // returns before the message box opens.
    if (list()->rowCount() == 0)
        QTimer::singleShot(0, this, [this] { Msg::info(this, PickerEmpty1 + QStringLiteral("\r\r") + PickerEmpty2); });
}

void Tfrm_Accounts_Quick_Select::choose()
{
    if (grd_Detail->currentRow() < 0)
        PartyPicker::answerNoAccount();
    else
        PartyPicker::answerAccount(grd_Detail->currentValue(QStringLiteral("idAcc")).toInt(),
                                   grd_Detail->currentValue(QStringLiteral("Acc_Code")).toString(),
                                   grd_Detail->currentValue(QStringLiteral("Acc_Title")).toString());
    accept();
}

void Tfrm_Accounts_Quick_Select::registerNew()
{
    FormHost::openModal(QStringLiteral("Tfrm_Accounts"), this);
    {
        // The inner block limits the life of the wait box: it is gone before the focus moves to
        // the select button.
        WaitBox wait(PickerWait);
        // The window keeps painting during the pause; what is typed meanwhile waits for the list.
        QEventLoop pause;
        QTimer::singleShot(registerPauseMs, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
        reload();
    }
    cmd_Select->setFocus();
}
