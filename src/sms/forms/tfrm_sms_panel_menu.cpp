// The SMS panel.
#include "sms/forms/tfrm_sms_panel_menu.h"

#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "sms/forms/smsaccountbox.h"
#include "sms/forms/smscredit.h"
#include "sms/smstexts.h"
#include "ui/namedwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Lays out a three-column grid of buttons, a credit label and a log, and ties each button to its
// action. Most buttons open another form by its registered name through FormHost, while the credit
// and web buttons go through SmsCreditRunner. The customer and welcome buttons open the same form
// and pass their difference through the shared Vars(): both empty SmsList first, and only the
// welcome button raises SmsWelcomeMode for as long as its handler runs.
Tfrm_SMS_Panel_Menu::Tfrm_SMS_Panel_Menu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Tfrm_SMS_Panel_Menu"));
    setWindowTitle(SmsTexts::PanelCaption);
    setLayoutDirection(Qt::RightToLeft);
    auto *root = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(280, 44);
        return b;
    };
    QPushButton *customers = button("cmd_sms_Sending_To_Customers", SmsTexts::PanelCustomers);
    QPushButton *welcome = button("Button4", SmsTexts::PanelWelcome);
    QPushButton *birthday = button("Button1", SmsTexts::PanelBirthday);
    QPushButton *visitors = button("cmd_sms_Sending_To_Visitors", SmsTexts::PanelVisitors);
    QPushButton *one = button("cmd_SendSMS_To_One", SmsTexts::CaptionOne);
    QPushButton *templates = button("cmd_sms_Setting_Menu", SmsTexts::PanelTemplates);
    QPushButton *credit = button("cmd_Credit", SmsTexts::CmdCredit);
    QPushButton *buy = button("cmd_Buy_Credit", SmsTexts::CmdBuyCredit);
    QPushButton *web = button("Button2", SmsTexts::PanelWeb);
    // The position in this list decides the cell: i / 3 is the row and i % 3 the column. Templates
    // has index 5 and lands in row 1, column 2. The form runs right to left, so column 0 is the
    // rightmost. Inserting a button shifts all those after it.
    const QList<QPushButton *> order = {customers, welcome, birthday, visitors, one, templates, credit, buy, web};
    for (int i = 0; i < order.size(); ++i)
        grid->addWidget(order.at(i), i / 3, i % 3);
    root->addLayout(grid);

    pnl_Credit = NamedLabel(this, "pnl_Credit", SmsTexts::PanelCreditInitial);
    pnl_Credit->setFrameShape(QFrame::StyledPanel);
    pnl_Credit->setMinimumHeight(34);
    pnl_Credit->setAlignment(Qt::AlignCenter);
    root->addWidget(pnl_Credit);
    root->addStretch(1);
    Memo1 = SmsLog::makeLog(this, 120);
    root->addWidget(Memo1);

    FormBehaviour::attach(this);
    // The runner is handed the button, label and log it works with, so it is created after all
    // three.
    m_credit = new SmsCreditRunner(SmsCreditRunner::Flavour::Panel, credit, pnl_Credit, Memo1, this);

    connect(customers, &QPushButton::clicked, this, [this] {
        // Drops whatever list an earlier use left in the shared variables before the form opens.
        Vars().SmsList.clear();
        FormHost::openModal(QStringLiteral("Tfrm_sms_Sending_To_Customers"), this);
    });
    connect(welcome, &QPushButton::clicked, this, [this] {
        Vars().SmsList.clear();
        // Must be set before the form is opened, since the form name alone does not tell welcome
        // messages from ordinary ones.
        Vars().SmsWelcomeMode = true;
        struct Clear
        {
            // Runs when the handler is left, after openModal has returned or thrown, so the flag
            // cannot stay raised and turn a later click on the customer button into a welcome run.
            ~Clear() { Vars().SmsWelcomeMode = false; }
        } clear;
        FormHost::openModal(QStringLiteral("Tfrm_sms_Sending_To_Customers"), this);
    });
    connect(birthday, &QPushButton::clicked, this,
            [this] { FormHost::openModal(QStringLiteral("Tfrm_rp_Tavalod"), this); });
    connect(visitors, &QPushButton::clicked, this,
            [this] { FormHost::openModal(QStringLiteral("Tfrm_sms_Sending_To_Visitors"), this); });
    connect(one, &QPushButton::clicked, this, [this] { FormHost::openModal(QStringLiteral("Tfrm_SendSMS_To_One"), this); });
    connect(templates, &QPushButton::clicked, this,
            [this] { FormHost::openModal(QStringLiteral("Tfrm_sms_Templates"), this); });
    connect(credit, &QPushButton::clicked, this, [this] { m_credit->run(); });
    // The flag is the only difference between the two web buttons: true for buying credit, false
    // for the general panel button.
    connect(buy, &QPushButton::clicked, this, [this] { SmsCreditRunner::openWebPanel(this, true); });
    connect(web, &QPushButton::clicked, this, [this] { SmsCreditRunner::openWebPanel(this, false); });
}
