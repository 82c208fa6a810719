// The account picker.
#include "finance/forms/tfrm_accounts_quick_select.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/sqlfilter.h"
#include "finance/cashbook.h"
#include "finance/cashtexts.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace CashTexts;

int Tfrm_Accounts_Quick_Select::registerPauseMs = 2500;

Tfrm_Accounts_Quick_Select::Tfrm_Accounts_Quick_Select(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_Accounts_Quick_Select"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(PickerCaption);

    lbl_Search = new QLabel(this);
    lbl_Search->setObjectName(QStringLiteral("lbl_Search"));
    TXT_SearchName = new QLineEdit(this);
    TXT_SearchName->setObjectName(QStringLiteral("TXT_SearchName"));
    lbl_CountOfTable = new QLabel(this);
    lbl_CountOfTable->setObjectName(QStringLiteral("lbl_CountOfTable"));
    auto *top = new QHBoxLayout;
    top->addWidget(lbl_Search);
    top->addWidget(TXT_SearchName, 1);
    top->addSpacing(20);
    top->addWidget(lbl_CountOfTable);

    m_list = new SqlListModel(this);
    m_list->setQuery(Accounts::listSql(),
                     {ListColumn::text(QStringLiteral("Acc_Code"), ColAccCode, 120),
                      ListColumn::text(QStringLiteral("Acc_Title"), ColAccTitle, 360)
                          .withOrderBy(QStringLiteral("Acc_Title COLLATE PERSIAN")),
                      ListColumn::hidden(QStringLiteral("idAcc"))});
    m_list->setFilter(SqlFilter{Accounts::kindCondition(), {AccountKind::Other}});
    m_list->setDefaultOrder(0);
    m_list->setTieBreak(QStringLiteral("idAcc"));
    grd_Detail = new DataGrid(this);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(m_list);
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);

    tablo = new QLabel(this);
    tablo->setObjectName(QStringLiteral("tablo"));
    QFont f = tablo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    tablo->setFont(f);
    QPalette p = tablo->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    tablo->setPalette(p);

    cmd_Select = new QPushButton(PickerSelect, this);
    cmd_Select->setObjectName(QStringLiteral("cmd_Select"));
    cmd_Select->setToolTip(PickerSelectHint);
    cmd_Select_Other = new QPushButton(AccNewAccount, this);
    cmd_Select_Other->setObjectName(QStringLiteral("cmd_Select_Other"));
    for (QPushButton *b : {cmd_Select, cmd_Select_Other}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tablo, 1);
    bottom->addWidget(cmd_Select_Other);
    bottom->addWidget(cmd_Select);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grd_Detail, 1);
    main->addLayout(bottom);

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setSearchBox(TXT_SearchName, grd_Detail);
    // Enter anywhere chooses the row the list stands on (the search has moved it there).
    conv->setEnterHandler([this](QWidget *) {
        choose();
        return true;
    });
    addAction(conv->calculatorAction());

    connect(cmd_Select, &QPushButton::clicked, this, &Tfrm_Accounts_Quick_Select::choose);
    connect(cmd_Select_Other, &QPushButton::clicked, this, &Tfrm_Accounts_Quick_Select::registerNew);
    connect(grd_Detail, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            choose();
    });
    connect(grd_Detail, &DataGrid::currentRowChanged, this, &Tfrm_Accounts_Quick_Select::showCurrent);

    resize(620, 460);
    reload();
}

void Tfrm_Accounts_Quick_Select::reload()
{
    if (!grd_Detail->refresh())
        Msg::error(this, dbErrorMessage(m_list->lastError()));
    lbl_CountOfTable->setText(PickerCount + QString::number(qMax<qint64>(0, m_list->totalRows())));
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

void Tfrm_Accounts_Quick_Select::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_positioned)
        return;
    m_positioned = true;
    // An account that is not listed (none, or a party's) leaves the first row current.
    grd_Detail->moveToValue(QStringLiteral("idAcc"), Vars().SelectedAccountId);
    showCurrent();
    TXT_SearchName->setFocus();
    if (m_list->rowCount() == 0)
        QTimer::singleShot(0, this, [this] { Msg::info(this, PickerEmpty1 + QStringLiteral("\r\r") + PickerEmpty2); });
}

void Tfrm_Accounts_Quick_Select::choose()
{
    ProgramVars &g = Vars();
    if (grd_Detail->currentRow() < 0) {
        g.SelectedPartyId = -1;
    } else {
        g.SelectedPartyId = grd_Detail->currentValue(QStringLiteral("idAcc")).toInt();
        g.SelectedPartyCodeText = grd_Detail->currentValue(QStringLiteral("Acc_Code")).toString();
        g.SelectedPartyCaption = grd_Detail->currentValue(QStringLiteral("Acc_Title")).toString();
    }
    accept();
}

void Tfrm_Accounts_Quick_Select::registerNew()
{
    FormHost::openModal(QStringLiteral("Tfrm_Accounts"), this);
    {
        WaitBox wait(PickerWait);
        // The window keeps painting during the pause; what is typed meanwhile waits for the list.
        QEventLoop pause;
        QTimer::singleShot(registerPauseMs, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
        reload();
    }
    cmd_Select->setFocus();
}
