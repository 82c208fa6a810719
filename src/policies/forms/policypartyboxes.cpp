// The marketer and customer boxes of the policy forms and their two pickers.
#include "policies/forms/policypartyboxes.h"

#include "basedata/visitor.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "policies/forms/focuslater.h"
#include "policies/forms/policyformtexts.h"
#include "policies/policylist.h"
#include "policies/policytexts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

using namespace PolicyFormTexts;

const QChar CR(13);

QLineEdit *box(QWidget *parent, const char *name, bool readOnly)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(readOnly);
    return b;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton *pickerButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    b->setFixedWidth(34);
    return b;
}

// The code box's first word and its number (nullopt when it is not one).
std::optional<int> codeNumber(const QString &word)
{
    bool ok = false;
    const int n = NormalizeDigits(word).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

PolicyPartyBoxes::PolicyPartyBoxes(QWidget *panel) : QObject(panel)
{
    setObjectName(QStringLiteral("PolicyPartyBoxes"));
    lbl_VisitorCodeCaption = caption(panel, "lbl_VisitorCode", LblVisitorCode);
    txt_VisitorCode = box(panel, "txt_VisitorCode", false);
    txt_VisitorCode->setMaximumWidth(90);
    setInputKind(txt_VisitorCode, InputKind::Number);
    cmd_Visitor_Select = pickerButton(panel, "cmd_Visitor_Select", HintVisitorSelect);
    lbl_VisitorName = caption(panel, "lbl_VisitorName", QString());
    lbl_VisitorName->setMinimumWidth(160);
    lbl_VisitorName->setWordWrap(true); // a long name takes two lines, not the screen's width
    QFont bold = lbl_VisitorName->font();
    bold.setBold(true);
    lbl_VisitorName->setFont(bold);

    lbl_CustomerCaption = caption(panel, "lbl_Cust_Family", LblCustomer);
    lbl_CustTelCaption = caption(panel, "lbl_Cust_Work_Tel", LblCustTel);
    lbl_CustMobileCaption = caption(panel, "lbl_Cust_Mobile_1", LblCustMobile);
    lbl_CustCodeCaption = caption(panel, "lbl_Cust_CompCode", LblCustCode);
    txt_Cust_Family = box(panel, "txt_Cust_Family", true);
    txt_Cust_Work_Tel = box(panel, "txt_Cust_Work_Tel", true);
    txt_Cust_Mobile_1 = box(panel, "txt_Cust_Mobile_1", true);
    txt_Cust_CompCode = box(panel, "txt_Cust_CompCode", true);
    cmd_Cust_Select = pickerButton(panel, "cmd_Cust_Select", HintCustSelect);

    txt_VisitorCode->installEventFilter(this);
    for (QLineEdit *b : {txt_Cust_Family, txt_Cust_Work_Tel, txt_Cust_Mobile_1, txt_Cust_CompCode})
        b->installEventFilter(this);
    connect(cmd_Visitor_Select, &QPushButton::clicked, this, &PolicyPartyBoxes::openVisitorPicker);
    connect(cmd_Cust_Select, &QPushButton::clicked, this, &PolicyPartyBoxes::openCustomerPicker);
}

void PolicyPartyBoxes::showVisitor(int visitorCode, const QString &family, const QString &name)
{
    txt_VisitorCode->setText(QString::number(visitorCode));
    lbl_VisitorName->setText(family + QStringLiteral(",") + name);
}

void PolicyPartyBoxes::showCustomer(const QString &name, const QString &family, const QString &workTel,
                                    const QString &mobile, const QString &compCode)
{
    txt_Cust_Family->setText(name + u' ' + family);
    txt_Cust_Work_Tel->setText(workTel);
    txt_Cust_Mobile_1->setText(mobile);
    txt_Cust_CompCode->setText(compCode);
}

void PolicyPartyBoxes::takeOver(int visitorId, int customerId)
{
    m_visitorFound = true;
    m_visitorId = visitorId;
    m_visitorCode = codeNumber(FirstWord(txt_VisitorCode->text())).value_or(-1);
    Vars().CustomerSelected = true;
    Vars().SelectedCustomerId = customerId;
}

void PolicyPartyBoxes::clearChoice()
{
    lbl_VisitorName->clear();
    m_visitorFound = false;
    m_visitorId = -1;
    m_visitorCode = -1;
    Vars().CustomerSelected = false;
    Vars().SelectedCustomerId = -1;
}

void PolicyPartyBoxes::clearAll()
{
    txt_VisitorCode->clear();
    lbl_VisitorName->clear();
    for (QLineEdit *b : {txt_Cust_Family, txt_Cust_Work_Tel, txt_Cust_Mobile_1, txt_Cust_CompCode})
        b->clear();
}

void PolicyPartyBoxes::resolveVisitorCode(bool moveFocus)
{
    if (m_resolving)
        return;
    m_resolving = true;
    m_visitorFound = false;
    QString word = FirstWord(txt_VisitorCode->text());
    if (word.isEmpty())
        word = QStringLiteral("0");
    txt_VisitorCode->setText(word);
    const std::optional<int> code = codeNumber(word);
    if (!code) {
        const auto answer = Msg::show(txt_VisitorCode->window(), QMessageBox::Question, QString(),
                                      VisitorCodeNotNumber, QMessageBox::Ok | QMessageBox::Cancel,
                                      QMessageBox::Ok);
        if (moveFocus)
            FocusLater(answer == QMessageBox::Ok ? static_cast<QWidget *>(txt_VisitorCode) : cmd_Visitor_Select);
        m_resolving = false;
        return;
    }
    const std::optional<Visitor> v = Visitors::loadByCode(*code);
    if (v) {
        lbl_VisitorName->setText(PolicyVisitorLabel(v->family, v->name));
        m_visitorCode = *code;
        m_visitorId = v->idVs;
        m_visitorFound = true;
        if (moveFocus)
            FocusLater(m_afterVisitor);
    } else {
        lbl_VisitorName->setText(VisitorNotFound);
        m_visitorCode = -1;
        m_visitorId = -1;
        if (moveFocus)
            FocusLater(cmd_Visitor_Select);
    }
    m_resolving = false;
}

void PolicyPartyBoxes::openVisitorPicker()
{
    QString word = FirstWord(txt_VisitorCode->text());
    if (word.isEmpty())
        word = QStringLiteral("0");
    txt_VisitorCode->setText(word);
    Vars().SelectedVisitorCode = codeNumber(word).value_or(-1);
    FormHost::openModal(QStringLiteral("Tfrm_visitors_QuickView"), txt_VisitorCode->window());
    txt_VisitorCode->setText(QString::number(Vars().SelectedVisitorCode));
    if (Vars().SelectedVisitorCode != 0) {
        // The code box resolves the returned code as if the user had left it.
        resolveVisitorCode(false);
        cmd_Cust_Select->setFocus();
    } else {
        txt_VisitorCode->setFocus();
    }
}

void PolicyPartyBoxes::openCustomerPicker()
{
    ProgramVars &v = Vars();
    v.CustomerPickerMode = true;
    FormHost::openModal(QStringLiteral("Tfrm_Customers"), txt_Cust_Family->window());
    if (v.CustomerSelected) {
        showCustomer(v.SelectedCustName, v.SelectedCustFamily, v.SelectedCustWorkTel, v.SelectedCustMobile1,
                     v.SelectedCustCompCode);
    } else {
        txt_Cust_Family->setText(PolicyTexts::NoCustomerChosen);
        for (QLineEdit *b : {txt_Cust_Work_Tel, txt_Cust_Mobile_1, txt_Cust_CompCode})
            b->setText(PolicyTexts::NoChoiceMark);
    }
    v.CustomerPickerMode = false;
    if (m_afterCustomer)
        m_afterCustomer->setFocus();
}

bool PolicyPartyBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_VisitorCode && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // A message box or another window taking the focus is no leaving of the box.
        if (editing() && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            resolveVisitorCode();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == txt_Cust_Family || watched == txt_Cust_Work_Tel || watched == txt_Cust_Mobile_1 ||
         watched == txt_Cust_CompCode)) {
        auto *clicked = static_cast<QWidget *>(watched);
        cmd_Cust_Select->setFocus();
        Msg::info(clicked->window(), CustomerBoxClickA + CR + CR + CustomerBoxClickB);
        clicked->setFocus();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
