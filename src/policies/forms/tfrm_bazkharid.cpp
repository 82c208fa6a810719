// The termination dialog: its boxes, the checks of Save, the termination and its undo.
#include "policies/forms/tfrm_bazkharid.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "policies/forms/lifeformtexts.h"
#include "policies/forms/policyformtexts.h"
#include "policies/lifeentry.h"
#include "policies/lifestore.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Records or undoes the termination of one life policy, chosen through Vars() before the dialog is
// constructed. showState fills the boxes from the stored state; save checks them, publishes the
// values in Vars(), asks, and writes; undo asks and reverses the termination. Both writers set
// VoidStatusChanged only after the database call succeeded and leave the dialog open. Type codes
// run from 1 to 3 and equal the combo index plus one, with 0 standing for no termination.
constexpr int Surrender = 2;

} // namespace

Tfrm_BazKharid::Tfrm_BazKharid(QWidget *parent) : QDialog(parent)
{
    using namespace LifeFormTexts;
    setObjectName(QStringLiteral("Tfrm_BazKharid"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(DialogTitle);

    // Copied once, so the dialog stays with this policy even if the globals change while it is
    // open.
    m_idIns = Vars().PolicyIdIns;
    m_insNo = Vars().EditedInsNo;
    m_issueDate = Vars().EditedIssueDate;

    // The order of the entries defines the type codes: the first is stored as 1, the third as 3.
    txt_Void_Type = NamedCombo(this, "txt_Void_Type", VoidTypeTexts());
    lbl_Void_Type = NamedLabel(this, "lbl_Void_Type", LblVoidType);

    txt_Void_Date = new DateBox(this, "txt_Void_Date");
    lbl_Void_Date = NamedLabel(this, "lbl_Void_Date", LblVoidDate);

    txt_Return_Value = new AmountBox(this, "txt_Return_Value");
    txt_Return_Value->setMaxLength(16);
    txt_Return_Value->setNegativeAllowed(true); // the save says that it may not be negative
    lbl_Return_Value = NamedLabel(this, "lbl_Return_Value", LblReturn);

    txt_Void_Reasone = NamedCombo(this, "txt_Void_Reasone");
    txt_Void_Reasone->setEditable(true);
    // A reason typed by hand is used for this policy but does not join the list of choices when
    // Enter is pressed.
    txt_Void_Reasone->setInsertPolicy(QComboBox::NoInsert);
    txt_Void_Reasone->addItems(VoidReasonChoices());
    txt_Void_Reasone->setMinimumWidth(320);
    lbl_Void_Reasone = NamedLabel(this, "lbl_Void_Reasone", LblVoidReason);

    cmd_Accept = NamedButton(this, "cmd_Accept", PolicyFormTexts::CmdAccept, 90);
    cmd_Cancel = NamedButton(this, "cmd_Cancel", PolicyFormTexts::CmdCancel, 90);
    Button7 = NamedButton(this, "Button7", CmdBack, 90);
    // Has no caption yet, as showUndo sets it to suit the type.
    CMD_Ebtal = NamedButton(this, "CMD_Ebtal", QString(), 90);
    QPalette green = CMD_Ebtal->palette();
    green.setColor(QPalette::ButtonText, QColor(0, 128, 0));
    CMD_Ebtal->setPalette(green);

    auto *grid = new QGridLayout;
    grid->addWidget(lbl_Void_Type, 0, 0);
    grid->addWidget(txt_Void_Type, 0, 1);
    grid->addWidget(lbl_Void_Date, 1, 0);
    grid->addWidget(txt_Void_Date, 1, 1);
    grid->addWidget(lbl_Return_Value, 2, 0);
    grid->addWidget(txt_Return_Value, 2, 1);
    grid->addWidget(lbl_Void_Reasone, 3, 0);
    grid->addWidget(txt_Void_Reasone, 3, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmd_Accept);
    buttons->addWidget(CMD_Ebtal);
    buttons->addStretch(1);
    buttons->addWidget(cmd_Cancel);
    buttons->addWidget(Button7);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addSpacing(8);
    main->addLayout(buttons);
    // Ties the dialog to its layout's size, so it adapts when the undo button appears or
    // disappears and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // activated reports choices made by the user only, so the setCurrentIndex calls in showState
    // and undo do not run typeChosen.
    connect(txt_Void_Type, &QComboBox::activated, this, &Tfrm_BazKharid::typeChosen);
    connect(cmd_Accept, &QPushButton::clicked, this, &Tfrm_BazKharid::save);
    connect(CMD_Ebtal, &QPushButton::clicked, this, &Tfrm_BazKharid::undo);
    connect(cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button7, &QPushButton::clicked, this, &QDialog::reject);

    FormBehaviour *conv = FormBehaviour::attach(this);
    // Escape withdraws an acceptance that an earlier save has left in Vars() before it closes the
    // dialog.
    conv->setEscapeHandler([this] {
        Vars().VoidAccepted = false;
        reject();
    });
    addAction(conv->calculatorAction());

    showState();
    txt_Void_Type->setFocus();
}

void Tfrm_BazKharid::showState()
{
    const std::optional<PolicyVoidState> s = LoadVoidState(m_idIns);
    const int type = s ? s->type : 0;
    // A missing record gives 0 and is treated like any code outside 1 to 3: the policy counts as
    // not terminated, and the boxes get defaults with today's date.
    if (type < 1 || type > 3) {
        txt_Void_Type->setCurrentIndex(Surrender - 1);
        txt_Void_Date->setText(Vars().TodayJalali);
        txt_Return_Value->setText(QStringLiteral("0"));
        txt_Void_Reasone->setCurrentIndex(-1);
        txt_Void_Reasone->setEditText(QString());
        showUndo(0);
        return;
    }
    txt_Void_Type->setCurrentIndex(type - 1);
    // s holds a value here, since a missing one gave type 0 and returned above.
    txt_Void_Date->setText(s->date);
    txt_Return_Value->setAmount(s->returnValue);
    txt_Void_Reasone->setEditText(s->reason);
    showUndo(type);
}

void Tfrm_BazKharid::typeChosen(int index)
{
    const QString text = txt_Void_Type->itemText(index);
    Vars().VoidTypeText = text;
    lbl_Void_Date->setText(LifeFormTexts::DatePrefix + text);
    lbl_Void_Reasone->setText(LifeFormTexts::ReasonPrefix + text);
}

void Tfrm_BazKharid::showUndo(int type)
{
    // Type 0 hides the button, so undo is offered only for a stored termination.
    CMD_Ebtal->setVisible(type != 0);
    CMD_Ebtal->setText(LifeUndoCaption(type));
}

void Tfrm_BazKharid::save()
{
    // Index 1, surrender, becomes code 2; no selection (-1) becomes 0, which is left to the check.
    const int type = txt_Void_Type->currentIndex() + 1;
    const VoidCheck c = CheckVoidEntry({type, txt_Void_Date->date(), txt_Return_Value->amount(),
                                        txt_Void_Reasone->currentText()},
                                       m_issueDate, Vars().MsgPleaseCheck);
    // The date as the check returns it is shown before the result is tested, so it also appears
    // after a refusal.
    txt_Void_Date->setText(c.date);
    if (!c.ok) {
        Msg::info(this, c.message);
        // The casts give the branches one common pointer type. Any field other than the date or
        // the amount leads to the type box.
        QWidget *focus = c.focus == VoidField::Date          ? static_cast<QWidget *>(txt_Void_Date)
                         : c.focus == VoidField::ReturnValue ? static_cast<QWidget *>(txt_Return_Value)
                                                             : static_cast<QWidget *>(txt_Void_Type);
        focus->setFocus();
        return;
    }
    ProgramVars &v = Vars();
    // Published before the question, so a refusal or a failed write leaves these values set.
    // VoidStatusChanged below is what tells a caller that a termination was stored.
    v.VoidAccepted = true;
    v.VoidDate = c.date;
    v.VoidTypeCode = type;
    v.VoidTypeText = c.typeText;
    v.VoidReason = c.reason;
    v.ReturnValue = c.returnValue;
    // Cancel is the default button, so pressing Enter does not terminate the policy, and anything
    // but Ok ends here.
    if (Msg::show(this, QMessageBox::Question, QString(), LifeAskVoidMessage(m_insNo, c.date, c.typeText),
                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    QSqlError error;
    if (!TerminatePolicy(m_idIns, type, c.date, c.reason, c.returnValue, &error)) {
        Msg::error(this, PolicyDbFailureMessage(error));
        return;
    }
    v.VoidStatusChanged = true;
    txt_Return_Value->setAmount(c.returnValue);
    // The dialog stays open, and the termination just stored can be undone at once.
    showUndo(type);
}

void Tfrm_BazKharid::undo()
{
    // The question repeats the button's caption, which showUndo matched to the type in force.
    if (Msg::show(this, QMessageBox::Question, QString(), LifeAskUndoMessage(CMD_Ebtal->text(), m_insNo),
                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    QSqlError error;
    if (!UndoTermination(m_idIns, &error)) {
        Msg::error(this, PolicyDbFailureMessage(error));
        return;
    }
    // The same flag as for a termination: it reports a change in either direction.
    Vars().VoidStatusChanged = true;
    showUndo(0);
    txt_Void_Type->setCurrentIndex(Surrender - 1);
    // The date is left empty here, whereas showState offers today's date for a policy without a
    // termination.
    txt_Void_Date->clear();
    txt_Return_Value->setText(QStringLiteral("0"));
    txt_Void_Reasone->setCurrentIndex(-1);
    txt_Void_Reasone->setEditText(QString());
}
