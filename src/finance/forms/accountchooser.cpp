// The account chooser.
#include "finance/forms/accountchooser.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "finance/cashbook.h"
#include "finance/cashtexts.h"
#include "ui/namedwidgets.h"
#include "ui/partypicker.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace CashTexts;

namespace {

} // namespace

// Builds a hidden panel over a form and turns a click on one of its three ways into a chosen
// account. The ways meet in choose(), which runs the picker, finds the account and passes it to
// setAccount(), where the members and the global SelectedAccountId are set together. The chosen
// signal then tells the form to read the result. Esc is routed through onEscape() for as long as
// the form has this handler.
AccountChooser::AccountChooser(QWidget *form, QPushButton *selectButton)
    : QObject(form), m_form(form), m_select(selectButton)
{
    pnl_Selection = new QFrame(form);
    pnl_Selection->setObjectName(QStringLiteral("pnl_Selection"));
    pnl_Selection->setFrameShape(QFrame::Panel);
    pnl_Selection->setFrameShadow(QFrame::Raised);
    pnl_Selection->setLineWidth(2);
    pnl_Selection->setAutoFillBackground(true);
    auto *grid = new QGridLayout(pnl_Selection);
    auto *title = NamedLabel(pnl_Selection, "lbl_Selection", SelectAccount);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    cmd_Close_Panel = NamedButton(pnl_Selection, "cmd_Close_Panel", QStringLiteral("x"));
    cmd_Close_Panel->setFixedWidth(28);
    cmd_Visitor_Select = NamedButton(pnl_Selection, "cmd_Visitor_Select", VisitorAccount);
    cmd_Visitor_Select->setToolTip(VisitorAccountHint);
    cmd_Cust_Select = NamedButton(pnl_Selection, "cmd_Cust_Select", CustomerAccount);
    cmd_Select_Other = NamedButton(pnl_Selection, "cmd_Select_Other", AccOtherTab);
    grid->addWidget(title, 0, 0);
    grid->addWidget(cmd_Close_Panel, 0, 1, Qt::AlignLeft);
    grid->addWidget(cmd_Visitor_Select, 1, 0, 1, 2);
    grid->addWidget(cmd_Cust_Select, 2, 0, 1, 2);
    grid->addWidget(cmd_Select_Other, 3, 0, 1, 2);
    pnl_Selection->setMinimumWidth(190);
    pnl_Selection->adjustSize();
    // A child that is not hidden explicitly would appear together with the form.
    pnl_Selection->hide();

    connect(m_select, &QPushButton::clicked, this, &AccountChooser::showPanel);
    connect(cmd_Close_Panel, &QPushButton::clicked, this, &AccountChooser::hidePanel);
    connect(cmd_Select_Other, &QPushButton::clicked, this, &AccountChooser::chooseOther);
    connect(cmd_Visitor_Select, &QPushButton::clicked, this, &AccountChooser::chooseVisitor);
    connect(cmd_Cust_Select, &QPushButton::clicked, this, &AccountChooser::chooseCustomer);
    FormBehaviour::attach(form)->setEscapeHandler([this] { onEscape(); });
}

// The size is settled first because the position is worked out from the panel's width and height.
void AccountChooser::showPanel()
{
    // The panel's right edge on the button's right edge, at the button's height.
    pnl_Selection->adjustSize();
    // The button may sit inside nested containers, so its corner is translated into the form's
    // coordinates; mapTo needs the form to be an ancestor of the button.
    const QPoint buttonRight = m_select->mapTo(m_form, QPoint(m_select->width(), 0));
    int x = buttonRight.x() - pnl_Selection->width();
    // Keeps the panel inside the form: with a panel 190 wide and the button's right edge at 150, x
    // would be -40 and becomes 0. The inner qMax keeps the upper bound from dropping below 0 when
    // the form is smaller than the panel.
    x = qBound(0, x, qMax(0, m_form->width() - pnl_Selection->width()));
    int y = qBound(0, buttonRight.y(), qMax(0, m_form->height() - pnl_Selection->height()));
    pnl_Selection->move(x, y);
    // Siblings created after the panel would otherwise lie on top of it.
    pnl_Selection->raise();
    pnl_Selection->show();
    cmd_Select_Other->setFocus();
}

void AccountChooser::hidePanel() { pnl_Selection->hide(); }

bool AccountChooser::panelVisible() const { return pnl_Selection->isVisible(); }

void AccountChooser::onEscape()
{
    if (panelVisible()) {
        hidePanel();
        m_select->setFocus();
        return;
    }
    FormBehaviour *conv = FormBehaviour::of(m_form);
    // The handler is taken off while the form's own Esc runs, otherwise the call would come back
    // here; it is put back afterwards.
    conv->setEscapeHandler({});
    conv->escape();
    conv->setEscapeHandler([this] { onEscape(); });
}

void AccountChooser::chooseOther() { choose(Way::Other); }
void AccountChooser::chooseVisitor() { choose(Way::Visitor); }
void AccountChooser::chooseCustomer() { choose(Way::Customer); }

// Runs one way from picker to signal. The picker returns before anything is stored, so leaving it
// keeps the old account.
void AccountChooser::choose(Way way)
{
    hidePanel();
    // The account picker opens on the chosen account.
    Vars().SelectedAccountId = m_accountId;
    using PartyPicker::PartyKind;
    const PartyKind kind = way == Way::Other ? PartyKind::Account
                           : way == Way::Visitor ? PartyKind::Visitor
                                                 : PartyKind::Customer;
    std::optional<PartyPicker::Party> party = PartyPicker::pickParty(m_form, kind);
    if (!party) {
        // Left without a choice: the account stays as it was.
        Vars().SelectedAccountId = m_accountId;
        emit chosen(false);
        return;
    }
    int account = -1;
    // No party was handed back: account stays -1 and the caption says that none is chosen.
    if (party->id == -1) {
        party->code.clear();
        party->caption = NoAccountChosen;
    } else if (way == Way::Other) {
        account = party->id;
    } else {
        QSqlError error;
        const std::optional<int> row = Accounts::partyAccount(
            party->id, way == Way::Visitor ? AccountKind::Visitor : AccountKind::Customer, &error);
        // A failed lookup is reported and then goes on like a missing row, with account -1 but the
        // party's code and caption. chosen(true) still follows, so a receiver must check
        // accountId().
        if (error.isValid())
            Msg::error(m_form, dbReadErrorMessage(error));
        account = row.value_or(-1);
    }
    setAccount(account, party->code, party->caption);
    emit chosen(true);
}

// Sets the account, its texts and the global in one place so they cannot drift apart. It emits no
// signal; a caller loading a document refreshes its own display.
void AccountChooser::setAccount(int idAcc, const QString &code, const QString &title)
{
    m_accountId = idAcc;
    m_code = code;
    m_title = title;
    Vars().SelectedAccountId = idAcc;
}

// Also resets SelectedAccountId to -1.
void AccountChooser::clear() { setAccount(-1, QString(), QString()); }
