// The schedule editor's commands: each reads its boxes, lets the core check and write, and shows
// the outcome; a failed write is shown and the schedule stays as it was.
#include "policies/forms/tfrm_aghsat.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "finance/settlement.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/scheduleformtexts.h"
#include "policies/instalmentschedule.h"
#include "policies/scheduletexts.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Runs both instalment schedules of a revision through the same methods, with the side passed as a
// parameter and its widgets and edit state kept in an EditSide. A command takes its input through
// CheckInstalmentInput where there is any, writes through m_editor, then refreshes the list, boxes
// and totals and raises the side's flag in Vars(). Mode and panelSwitch must change together: mode
// decides whether row changes reach the boxes, panelSwitch what the next switchPanel call does.
// The two sides can be edited independently, but m_changed is shared and describes the latest
// command only.
const QChar CR(13);
const QColor EditGreen(0x00, 0x80, 0x00); // 0x8000

AmountBox *amountBox(QWidget *parent, const QString &name)
{
    // The qPrintable buffer lives only to the end of this statement, so the box can use the name
    // only during construction.
    auto *box = new AmountBox(parent, qPrintable(name));
    // Sixteen typed characters stay below the 19 digits of the largest qint64, the type the
    // amounts are remembered in.
    box->setMaxLength(16);
    box->setBlankValue(0); // an empty box reads as 0
    return box;
}

} // namespace

// The base class is constructed before m_editor, which is why idRev() can be called in the
// initialiser list. The editor keeps working on the revision read here.
Tfrm_Aghsat::Tfrm_Aghsat(QWidget *parent)
    : ScheduleFormBase(QStringLiteral("Tfrm_Aghsat"), ScheduleFormTexts::AghsatWindowCaption, parent),
      m_editor(idRev(), &Settlement::RefreshCondition)
{
    move(10, 20);
    resize(1180, 760);
    showMaximisedOnScreen(this);
    // The order matters: switchPanel and showRow use the widgets that buildEditSide creates.
    // Because panelSwitch starts as true, the first switchPanel call enters browsing and leaves it
    // false, ready for the first edit.
    for (ScheduleSide s : {ScheduleSide::Pay, ScheduleSide::Rec}) {
        buildEditSide(s);
        switchPanel(s); // browse
        showRow(s);
    }
    auto *save = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(save, &QShortcut::activated, this, [this] {
        // The shortcut serves the payable side only and does nothing unless that side is being
        // edited.
        if (m_payEdit.mode == 2)
            acceptEdit(ScheduleSide::Pay);
    });
}

// Creates the edit and add pages of one side, stores the widgets in its EditSide and connects
// them. It must run once per side, before any other method touches that side.
void Tfrm_Aghsat::buildEditSide(ScheduleSide s)
{
    using namespace ScheduleFormTexts;
    const bool pay = s == ScheduleSide::Pay;
    EditSide &e = editSide(s);
    SideWidgets &w = side(s);
    QWidget *parent = w.panel;
    // Picks the object name for the side, so that one body builds both sides with distinct names.
    auto n = [pay](const char *payName, const char *recName) { return pay ? payName : recName; };

    e.pages = new QTabWidget(parent);
    e.pages->setObjectName(n("pgcCTRL_Pay", "pgcCTRL_Rec"));
    // Created without a parent; addTab below hands the page to the tab widget, which then owns it.
    e.editTab = new QWidget;
    e.editTab->setObjectName(n("tbs_pay_Ghest_Edit", "tbs_Rec_Ghest_Edit"));
    e.addTab = new QWidget;
    e.addTab->setObjectName(n("tbs_pay_Ghest_New", "tbs_Rec_Ghest_New"));
    e.pages->addTab(e.editTab, EditTab);
    e.pages->addTab(e.addTab, AddTab);

    auto *eg = new QGridLayout(e.editTab);
    e.date = new DateBox(e.editTab, qPrintable(n("txt_pay_Ghest_Date", "txt_rec_Ghest_Date")));
    e.amount = amountBox(e.editTab, n("txt_pay_Ghest_Cost", "txt_rec_Ghest_Cost"));
    e.adjustment = amountBox(e.editTab, n("txt_pay_Ghest_Surcharge", "txt_rec_Ghest_Discount"));
    auto *adjLabel = new QLabel(pay ? LblSurcharge : LblDiscount, e.editTab);
    PlaceCaptioned(eg, 0, 0, ColDueDate, e.date);
    PlaceCaptioned(eg, 0, 2, LblAmount, e.amount);
    eg->addWidget(adjLabel, 0, 4);
    eg->addWidget(e.adjustment, 0, 5);
    // The customer's discount is granted with the receipts, not typed here.
    adjLabel->setVisible(pay);
    // Although hidden on the receivable side, the box is still filled by showRow and read by
    // acceptEdit, so the stored discount goes through an edit with its own value.
    e.adjustment->setVisible(pay);
    auto *buttons = new QHBoxLayout;
    e.edit = NamedButton(e.editTab, n("cmd_Edit_Pay", "cmd_Edit_Rec"), CmdEdit);
    e.accept = NamedButton(e.editTab, n("cmd_Accept_Pay", "CMD_Accept_Rec"), CmdSave);
    if (pay)
        e.accept->setToolTip(HintSave);
    e.cancel = NamedButton(e.editTab, n("cmd_Cancel_Pay", "CMD_Cancel_Rec"), CmdCancel);
    e.del = NamedButton(e.editTab, n("cmd_Del_Pay_One", "cmd_Del_Rec_One"), CmdDelete);
    e.delAll = NamedButton(e.editTab, n("cmd_Del_Pay_All", "cmd_Del_Rec_All"), CmdDeleteAll);
    for (QPushButton *b : {e.edit, e.accept, e.cancel, e.del, e.delAll})
        buttons->addWidget(b);
    buttons->addStretch(1);
    eg->addLayout(buttons, 1, 0, 1, 6);
    eg->setColumnStretch(6, 1);

    auto *ag = new QGridLayout(e.addTab);
    e.dateNew = new DateBox(e.addTab, qPrintable(n("txt_pay_Ghest_Date_New", "txt_rec_Ghest_Date_New")));
    e.amountNew = amountBox(e.addTab, n("txt_pay_Ghest_Cost_New", "txt_rec_Ghest_Cost_New"));
    e.amountNew->setText(QStringLiteral("0"));
    e.adjustmentNew = amountBox(e.addTab, n("txt_pay_Ghest_Surcharge_New", "txt_rec_Ghest_Discount_New"));
    e.adjustmentNew->setText(QStringLiteral("0"));
    auto *adjNewLabel = new QLabel(pay ? LblSurcharge : LblDiscount, e.addTab);
    adjNewLabel->setVisible(pay);
    e.adjustmentNew->setVisible(pay);
    e.dateNewLabel = new QLabel(LblDueDate, e.addTab);
    e.autoRun = new QCheckBox(ChkAuto, e.addTab);
    e.autoRun->setObjectName(n("chk_auto_Pay", "chk_auto_Rec"));
    e.count = new QSpinBox(e.addTab);
    e.count->setObjectName(n("txt_pay_Ghest_Count", "txt_rec_Ghest_Count"));
    // Zero can be entered here, so judging the count is left to the check in addInstalments.
    e.count->setRange(0, MaxRunCount);
    e.countLabel = new QLabel(LblCount, e.addTab);
    e.period = new QComboBox(e.addTab);
    e.period->setObjectName(n("cmb_pay_Ghest_Type", "cmb_rec_Ghest_Type"));
    e.period->addItems(InstalmentPeriodCaptions());
    // The index itself is what addInstalments passes on as the period, so the order of the
    // captions carries meaning.
    e.period->setCurrentIndex(DefaultInstalmentPeriod);
    e.add = NamedButton(e.addTab, n("cmd_Add_New_Pay", "cmd_Add_New_Rec"), CmdAdd);
    ag->addWidget(e.dateNewLabel, 0, 0);
    ag->addWidget(e.dateNew, 0, 1);
    PlaceCaptioned(ag, 0, 2, LblAmount, e.amountNew);
    ag->addWidget(adjNewLabel, 0, 4);
    ag->addWidget(e.adjustmentNew, 0, 5);
    ag->addWidget(e.autoRun, 1, 0, 1, 2);
    ag->addWidget(e.countLabel, 1, 2);
    ag->addWidget(e.count, 1, 3);
    ag->addWidget(e.period, 1, 4);
    ag->addWidget(e.add, 1, 5);
    ag->setColumnStretch(6, 1);
    // The box starts unticked and sends no signal for that, so the first state is set by hand:
    // count and period disabled, plain due date caption.
    autoRunToggled(s);

    w.top->addWidget(e.pages);

    // The side is captured by value, because the parameter is gone by the time a button is
    // clicked.
    connect(e.edit, &QPushButton::clicked, this, [this, s] { startEdit(s); });
    connect(e.accept, &QPushButton::clicked, this, [this, s] { acceptEdit(s); });
    connect(e.cancel, &QPushButton::clicked, this, [this, s] { cancelEdit(s); });
    connect(e.del, &QPushButton::clicked, this, [this, s] { deleteOne(s); });
    connect(e.delAll, &QPushButton::clicked, this, [this, s] { deleteAll(s); });
    connect(e.add, &QPushButton::clicked, this, [this, s] { addInstalments(s); });
    connect(e.autoRun, &QCheckBox::toggled, this, [this, s] { autoRunToggled(s); });
    // Moving to the add page abandons a running edit; otherwise the list would stay locked while
    // the user works on another page. It is connected after both pages were added, so building
    // them does not trigger it.
    connect(e.pages, &QTabWidget::currentChanged, this, [this, s](int index) {
        EditSide &es = editSide(s);
        if (index == es.pages->indexOf(es.addTab) && es.mode == 2)
            cancelEdit(s);
    });
}

void Tfrm_Aghsat::autoRunToggled(ScheduleSide s)
{
    EditSide &e = editSide(s);
    const bool on = e.autoRun->isChecked();
    e.count->setEnabled(on);
    e.countLabel->setEnabled(on);
    e.period->setEnabled(on);
    using namespace ScheduleFormTexts;
    // With the run on, the same date box gives the first date of the series, so its caption
    // changes by side.
    e.dateNewLabel->setText(!on ? LblDueDate : s == ScheduleSide::Pay ? LblFirstPayDate : LblFirstRecDate);
}

// The browse/edit switch: each call turns the side over.
void Tfrm_Aghsat::switchPanel(ScheduleSide s)
{
    // panelSwitch names the state to enter, not the present one. For an edit it is false on entry:
    // the boxes become writable, the list is locked, and the flag turns true, which shows Save and
    // Cancel. A second call would undo the first, so call it exactly once per change of state.
    EditSide &e = editSide(s);
    SideWidgets &w = side(s);
    const bool browse = e.panelSwitch;
    e.edit->setVisible(browse);
    e.del->setVisible(browse);
    e.delAll->setVisible(browse);
    w.search->setEnabled(browse);
    // Locking the list and its search keeps the current row on the instalment being edited.
    w.grid->setEnabled(browse);
    w.settle->setEnabled(browse);
    for (QLineEdit *box : std::initializer_list<QLineEdit *>{e.date, e.amount, e.adjustment})
        box->setReadOnly(browse);
    // Turned over before the next two lines, which use the new value to show Save and Cancel only
    // while editing.
    e.panelSwitch = !browse;
    e.accept->setVisible(e.panelSwitch);
    e.cancel->setVisible(e.panelSwitch);
    // A plain page does not paint its own background, so the green would not show without this.
    e.editTab->setAutoFillBackground(!browse);
    // Starting from the form's own palette each time is what removes the green on the way back to
    // browsing.
    QPalette pal = palette();
    if (!browse) {
        pal.setColor(QPalette::Window, EditGreen);
        pal.setColor(QPalette::WindowText, Qt::white);
    }
    e.editTab->setPalette(pal);
}

void Tfrm_Aghsat::currentRowChanged(ScheduleSide s)
{
    // Row changes are ignored while editing (2) and while all are being deleted (3), so a list
    // refresh cannot overwrite typed values. Commands therefore call showRow themselves once the
    // mode is 0 again.
    if (mode(s) == 0)
        showRow(s);
}

void Tfrm_Aghsat::showRow(ScheduleSide s)
{
    EditSide &e = editSide(s);
    SideWidgets &w = side(s);
    const int row = w.grid->currentRow();
    // Without a current row the boxes and the tab text keep what they had.
    if (row < 0)
        return;
    const int number = w.model->value(row, QStringLiteral("GhestNo")).toInt();
    // Number 0 is the prepayment and gets its label; number 3 gives the prefix followed by 3.
    // deleteOne reuses this text in its question.
    e.pages->setTabText(e.pages->indexOf(e.editTab), number == 0 ? ScheduleTexts::PrepaymentLabel
                                                                 : ScheduleTexts::InstalmentNoPrefix + QString::number(number));
    e.date->setText(w.model->value(row, QStringLiteral("GhestDate")).toString());
    e.amount->setAmount(w.model->value(row, QStringLiteral("Cost")).toLongLong());
    e.adjustment->setAmount(w.model->value(row, QStringLiteral("Adjustment")).toLongLong());
}

void Tfrm_Aghsat::focusBox(QLineEdit *box)
{
    // Selecting the whole text lets the next keystroke replace the value.
    box->setFocus();
    box->selectAll();
}

// Does not test the mode: the hidden Edit button prevents a second start, which would flip the
// panel back to browsing. Other callers must make sure that the side is browsing.
void Tfrm_Aghsat::startEdit(ScheduleSide s)
{
    EditSide &e = editSide(s);
    SideWidgets &w = side(s);
    const int row = w.grid->currentRow();
    if (row < 0) {
        Msg::info(this, ScheduleTexts::NothingToEdit);
        return;
    }
    e.pages->setCurrentWidget(e.editTab);
    showRow(s);
    switchPanel(s);
    // The id is kept apart from the grid, so accepting writes to the row that was opened.
    e.editedId = currentId(s);
    (s == ScheduleSide::Pay ? Vars().PayGhestId : Vars().RecGhestId) = e.editedId;
    // Taken from the model, not from the boxes, as the stored values that acceptEdit compares
    // with.
    e.rememberedDate = w.model->value(row, QStringLiteral("GhestDate")).toString();
    e.rememberedAmount = w.model->value(row, QStringLiteral("Cost")).toLongLong();
    e.rememberedAdjustment = w.model->value(row, QStringLiteral("Adjustment")).toLongLong();
    m_changed = false;
    const int number = w.model->value(row, QStringLiteral("GhestNo")).toInt();
    // Overwrites the caption showRow has just set; the showRow call that ends the edit puts the
    // normal one back.
    e.pages->setTabText(e.pages->indexOf(e.editTab),
                        ScheduleFormTexts::EditingPrefix +
                            (number == 0 ? ScheduleTexts::PrepaymentLabel : QString::number(number)));
    focusBox(e.date);
    e.mode = 2;
}

void Tfrm_Aghsat::cancelEdit(ScheduleSide s)
{
    EditSide &e = editSide(s);
    // Without this test, switchPanel would turn a browsing side into an editing one.
    if (e.mode != 2)
        return;
    e.mode = 0;
    switchPanel(s);
    // Reloading from the model discards what was typed and restores the tab caption.
    showRow(s);
}

// Check, confirm, write, then leave the edit mode. Each early return after the mode test leaves
// the side in editing, with nothing written.
void Tfrm_Aghsat::acceptEdit(ScheduleSide s)
{
    using namespace ScheduleTexts;
    EditSide &e = editSide(s);
    if (e.mode != 2)
        return;
    const bool pay = s == ScheduleSide::Pay;
    const QString please = Vars().MsgPleaseCheck;
    const QString issue = header() ? header()->issueDate : QString();
    const InstalmentCheck c =
        CheckInstalmentInput(s, {e.date->date(), e.amount->amount(), e.adjustment->amount()}, issue, false, please);
    // The values come back from the check and are shown even when it fails, so the user corrects
    // what was actually judged.
    e.date->setText(c.shown.date);
    e.amount->setAmount(c.shown.amount);
    e.adjustment->setAmount(c.shown.adjustment);
    if (!c.ok) {
        Msg::info(this, c.message);
        focusBox(c.focus == InstalmentField::Date         ? static_cast<QLineEdit *>(e.date)
                 : c.focus == InstalmentField::Adjustment ? e.adjustment
                                                          : e.amount);
        return;
    }
    // Asked only when the amount differs from the stored one: 500000 left at 500000 raises no
    // question. A changed date is saved without asking.
    if (c.amount != e.rememberedAmount && !Msg::question(this, AskAmountChange + CR + CR + AskSure)) {
        focusBox(e.amount);
        return;
    }
    if (c.adjustment != e.rememberedAdjustment &&
        !Msg::question(this, (pay ? AskSurchargeChange : AskDiscountChange) + CR + CR + AskSure)) {
        focusBox(e.adjustment);
        return;
    }
    // Decides only whether the change flag is raised; the write below takes place either way.
    const bool changed = c.date != e.rememberedDate || c.amount != e.rememberedAmount ||
                         c.adjustment != e.rememberedAdjustment;
    const ScheduleOpResult r = m_editor.edit(s, e.editedId, c);
    if (!r.ok) {
        Msg::error(this, r.message);
        return; // still editing, nothing written
    }
    m_changed = changed;
    // The mode is still 2 here, so row changes during the refresh are ignored and showRow below
    // fills the boxes once.
    refreshList(s, e.editedId);
    e.mode = 0;
    switchPanel(s);
    showRow(s);
    updateTotals(s);
    showRenumbered(s, r.rows);
    if (m_changed)
        raiseChanged(s);
}

void Tfrm_Aghsat::addInstalments(ScheduleSide s)
{
    EditSide &e = editSide(s);
    const QString issue = header() ? header()->issueDate : QString();
    // The count is passed as text even while its box is disabled. Whether a run is wanted goes to
    // m_editor.add, not to the check.
    const InstalmentCheck c =
        CheckInstalmentInput(s, {e.dateNew->date(), e.amountNew->amount(), e.adjustmentNew->amount(), e.count->text()},
                             issue, true, Vars().MsgPleaseCheck);
    e.dateNew->setText(c.shown.date);
    e.amountNew->setAmount(c.shown.amount);
    e.adjustmentNew->setAmount(c.shown.adjustment);
    if (!c.ok) {
        Msg::info(this, c.message);
        // The count is a spin box, not a QLineEdit, so it cannot go through focusBox.
        if (c.focus == InstalmentField::Count)
            e.count->setFocus();
        else
            focusBox(c.focus == InstalmentField::Date         ? static_cast<QLineEdit *>(e.dateNew)
                     : c.focus == InstalmentField::Adjustment ? e.adjustmentNew
                                                                : e.amountNew);
        return;
    }
    const ScheduleOpResult r = m_editor.add(s, c, e.autoRun->isChecked(), e.period->currentIndex());
    if (!r.ok) {
        Msg::error(this, r.message);
        return;
    }
    refreshList(s);
    // The new instalment is looked up by its checked date, as no id is at hand here.
    locateDate(s, c.date);
    showRow(s);
    updateTotals(s);
    showRenumbered(s, r.rows);
    m_changed = true;
    raiseChanged(s);
}

void Tfrm_Aghsat::deleteOne(ScheduleSide s)
{
    using namespace ScheduleTexts;
    EditSide &e = editSide(s);
    // A negative id means that no instalment is selected.
    const int id = currentId(s);
    if (id < 0) {
        Msg::info(this, NothingToDelete);
        return;
    }
    (s == ScheduleSide::Pay ? Vars().PayGhestId : Vars().RecGhestId) = id;
    m_changed = false;
    // Names the instalment by the tab caption, so it relies on showRow having followed the current
    // row.
    const QString what = e.pages->tabText(e.pages->indexOf(e.editTab));
    if (!Msg::question(this, AskDeleteOneA + CR + CR + QStringLiteral("--> ") + what + CR + CR + AskDeleteOneB,
                       QMessageBox::Critical))
        return;
    const ScheduleOpResult r = m_editor.remove(s, id);
    if (!r.ok) {
        Msg::error(this, r.message);
        return;
    }
    Msg::info(this, DeletedOne);
    m_changed = true;
    raiseChanged(s);
    refreshList(s);
    updateTotals(s);
    showRow(s);
    showRenumbered(s, r.rows);
}

void Tfrm_Aghsat::deleteAll(ScheduleSide s)
{
    using namespace ScheduleTexts;
    EditSide &e = editSide(s);
    if (currentId(s) < 0) {
        Msg::info(this, NothingToDelete);
        return;
    }
    m_changed = false;
    if (!Msg::question(this, (s == ScheduleSide::Pay ? AskDeleteAllPay : AskDeleteAllRec) + CR + CR + AskDeleteAllB,
                       QMessageBox::Critical))
        return;
    // Mode 3 keeps row changes away from the boxes during the deletion. It is reset before the
    // result is examined, so a failure cannot leave the side blocked.
    e.mode = 3;
    const ScheduleOpResult r = m_editor.removeAll(s);
    e.mode = 0;
    if (!r.ok) {
        Msg::error(this, r.message);
        return;
    }
    // Nothing was removed, so no flag is raised and no message shown.
    if (r.deleted == 0)
        return;
    m_changed = true;
    raiseChanged(s);
    refreshList(s);
    updateTotals(s);
    showRenumbered(s, r.rows);
}

void Tfrm_Aghsat::showRenumbered(ScheduleSide s, int rows)
{
    using namespace ScheduleTexts;
    // Zero rows means that the side is now empty, which gets its own message; 5 rows give the
    // prefix, 5 and the side's wording.
    if (rows == 0) {
        Msg::error(this, AllDeleted);
        return;
    }
    Msg::show(this, QMessageBox::Information, QString(),
              CountPrefix + QString::number(rows) + (s == ScheduleSide::Pay ? PayRenumbered : RecRenumbered));
}

// The conditional selects one of two globals as the target of the assignment. It only sets the
// flag, so clearing it is up to the reader.
void Tfrm_Aghsat::raiseChanged(ScheduleSide s)
{
    (s == ScheduleSide::Pay ? Vars().PayScheduleChanged : Vars().RecScheduleChanged) = true;
}
