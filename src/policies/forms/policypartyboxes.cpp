// The marketer and customer boxes of the policy forms and their two pickers.
#include "policies/forms/policypartyboxes.h"

#include "basedata/forms/visitorcodebox.h"
#include "common/forms/messages.h"
#include "policies/forms/policyformtexts.h"
#include "policies/policylist.h"
#include "policies/policytexts.h"
#include "ui/namedwidgets.h"
#include "ui/partypicker.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace PolicyFormTexts;

// Builds a policy's marketer and customer boxes on a form's panel and keeps both choices. The
// marketer is held by VisitorCodeBox, the customer's id by m_customerId, while the customer boxes
// merely display details. For a stored policy the form fills the boxes with showVisitor and
// showCustomer, then calls takeOver so that both parties count as chosen. The pickers replace a
// choice, and clearChoice drops both for a new policy.
const QChar CR(13);

} // namespace

PolicyPartyBoxes::PolicyPartyBoxes(QWidget *panel) : QObject(panel)
{
    setObjectName(QStringLiteral("PolicyPartyBoxes"));
    lbl_VisitorCodeCaption = NamedLabel(panel, "lbl_VisitorCode", LblVisitorCode);
    VisitorCodeBox::Style style;
    style.initialText.clear();
    style.iconButton = true;
    style.questionIcon = QMessageBox::Question;
    style.pickWithoutNumber = true;
    style.focusLater = true;
    m_visitor = new VisitorCodeBox(panel, style);
    // The code box and its button belong to VisitorCodeBox; these members are only shortcuts
    // through which forms lay them out and read them.
    txt_VisitorCode = m_visitor->txt_VisitorCode;
    txt_VisitorCode->setMaximumWidth(90);
    cmd_Visitor_Select = m_visitor->cmd_Visitor_Select;
    cmd_Visitor_Select->setToolTip(HintVisitorSelect);
    lbl_VisitorName = NamedLabel(panel, "lbl_VisitorName", QString());
    lbl_VisitorName->setMinimumWidth(160);
    lbl_VisitorName->setWordWrap(true); // a long name takes two lines, not the screen's width
    QFont bold = lbl_VisitorName->font();
    bold.setBold(true);
    lbl_VisitorName->setFont(bold);
    // Called with no marketer when none was found; the label then carries the message in place of
    // a name.
    m_visitor->setShowMarketer([this](const std::optional<VisitorRef> &v) {
        lbl_VisitorName->setText(v ? PolicyVisitorLabel(v->family, v->name) : VisitorNotFound);
    });

    lbl_CustomerCaption = NamedLabel(panel, "lbl_Cust_Family", LblCustomer);
    lbl_CustTelCaption = NamedLabel(panel, "lbl_Cust_Work_Tel", LblCustTel);
    lbl_CustMobileCaption = NamedLabel(panel, "lbl_Cust_Mobile_1", LblCustMobile);
    lbl_CustCodeCaption = NamedLabel(panel, "lbl_Cust_CompCode", LblCustCode);
    txt_Cust_Family = ShownBox(panel, "txt_Cust_Family");
    txt_Cust_Work_Tel = ShownBox(panel, "txt_Cust_Work_Tel");
    txt_Cust_Mobile_1 = ShownBox(panel, "txt_Cust_Mobile_1");
    txt_Cust_CompCode = ShownBox(panel, "txt_Cust_CompCode");
    cmd_Cust_Select = PickerButton(panel, "cmd_Cust_Select", HintCustSelect);
    // The marketer handed back by the picker passes the focus on to the customer's button.
    m_visitor->setFocusAfterPick(cmd_Cust_Select);

    // The filter catches mouse presses on these four boxes, so that a click explains where the
    // customer is changed.
    for (QLineEdit *b : {txt_Cust_Family, txt_Cust_Work_Tel, txt_Cust_Mobile_1, txt_Cust_CompCode})
        b->installEventFilter(this);
    connect(cmd_Cust_Select, &QPushButton::clicked, this, &PolicyPartyBoxes::openCustomerPicker);
}

void PolicyPartyBoxes::setEditingCheck(std::function<bool()> isEditing)
{
    m_visitor->setLeaveCheck(std::move(isEditing));
}

void PolicyPartyBoxes::setNextAfterVisitor(QWidget *w) { m_visitor->setFocusAfterFound(w); }

bool PolicyPartyBoxes::visitorFound() const { return m_visitor->found(); }

int PolicyPartyBoxes::visitorId() const { return m_visitor->visitorId(); }

void PolicyPartyBoxes::showVisitor(int visitorCode, const QString &family, const QString &name)
{
    // Fills the box and the label only; the marketer's id is set by takeOver. The label puts the
    // family name first with a comma, whereas showCustomer writes the first name, a blank and the
    // family name.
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
    // The marketer's code is read back from the box, so showVisitor has to run before this. A text
    // that gives no code is passed on as -1.
    m_visitor->takeOver(visitorId, ParseVisitorCode(txt_VisitorCode->text()).value_or(-1));
    m_customerId = customerId;
}

void PolicyPartyBoxes::clearChoice()
{
    lbl_VisitorName->clear();
    // Forgets the marketer held by the code box as well; an emptied label alone would leave the
    // earlier id in force.
    m_visitor->forget();
    m_customerId.reset();
}

void PolicyPartyBoxes::openVisitorPicker() { m_visitor->pick(); }

void PolicyPartyBoxes::openCustomerPicker()
{
    // The present customer is handed to the picker; it is empty for a new policy.
    const std::optional<PartyPicker::Customer> c = PartyPicker::pickCustomer(txt_Cust_Family->window(), m_customerId);
    if (c) {
        m_customerId = c->id;
        showCustomer(c->name, c->family, c->workTel, c->mobile1, c->compCode);
    } else {
        // Coming back without a customer also drops the one chosen before, so the boxes show the
        // "none" texts and customerId() is empty, in step with each other.
        m_customerId.reset();
        txt_Cust_Family->setText(PolicyTexts::NoCustomerChosen);
        for (QLineEdit *b : {txt_Cust_Work_Tel, txt_Cust_Mobile_1, txt_Cust_CompCode})
            b->setText(PolicyTexts::NoChoiceMark);
    }
    // The focus moves on whether or not a customer was chosen, provided the form has named a next
    // box.
    if (m_afterCustomer)
        m_afterCustomer->setFocus();
}

bool PolicyPartyBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == txt_Cust_Family || watched == txt_Cust_Work_Tel || watched == txt_Cust_Mobile_1 ||
         watched == txt_Cust_CompCode)) {
        auto *clicked = static_cast<QWidget *>(watched);
        // The focus rests on the picker button, the way to change the customer, while the message
        // is shown, and returns to the clicked box afterwards.
        cmd_Cust_Select->setFocus();
        Msg::info(clicked->window(), CustomerBoxClickA + CR + CR + CustomerBoxClickB);
        clicked->setFocus();
        // The press ends here, so the box itself never handles it; that is why the focus is set by
        // hand above.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
