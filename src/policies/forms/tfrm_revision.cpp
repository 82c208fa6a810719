// The endorsement form over the endorsement core.
#include "policies/forms/tfrm_revision.h"
#include "common/database.h"

#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policyhandover.h"
#include "policies/forms/scheduleformbase.h"
#include "policies/forms/scheduleformtexts.h"
#include "policies/policyentry.h"
#include "policies/revisionstore.h"
#include "policies/scheduletexts.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The text the first due date box gets in clearInputs, when the count is still 0 and there is no
// instalment to date.
const QString NoDate = QStringLiteral("0000/00/00");

// Runs in the constructor's initialiser list, before any widget exists, so it may use only
// constants and Vars().
DataEntryForm::Texts revisionTexts()
{
    using namespace ScheduleFormTexts;
    DataEntryForm::Texts t;
    t.caption = RevWindowCaption;
    // The policy number is read once, at construction. The opener has to put the policy into
    // Vars() before creating the form, because a later change there does not reach this title.
    t.browseTitle = RevBrowsePrefix + Vars().PolicyInsNo;
    t.newTitle = RevNewTitle;
    t.editPrefix = RevEditPrefix;
    t.deletePrefix = RevDeletePrefix;
    t.deleteQuestion = ScheduleTexts::AskDeleteRev;
    t.acceptCaption = RevCmdAccept;
    return t;
}

// Turns the field at fault in a save result into the object name of its box, which save() hands to
// the base form in the outcome. The strings must stay equal to the names given in buildInputs,
// since nothing checks them at compile time.
QString fieldName(RevisionField f)
{
    switch (f) {
    case RevisionField::RevNo: return QStringLiteral("txt_Rev");
    case RevisionField::Premium: return QStringLiteral("txt_pay_Ins_Cost");
    case RevisionField::Penalties: return QStringLiteral("txt_pay_Ins_Surcharge");
    case RevisionField::IssueDate: return QStringLiteral("txt_Issue_Date");
    case RevisionField::StartDate: return QStringLiteral("txt_Start_Date");
    case RevisionField::EndDate: return QStringLiteral("txt_End_Date");
    case RevisionField::Count: return QStringLiteral("txt_pay_Ghest_Count");
    case RevisionField::Instalment: return QStringLiteral("txt_pay_Ghest_Cost");
    case RevisionField::FirstDueDate: return QStringLiteral("txt_pay_Due_Date");
    // With no default label, a compiler that warns about unhandled enumerators can point out a
    // field added later. None leaves the switch and yields no name.
    case RevisionField::None: break;
    }
    return QString();
}

} // namespace

// The form shows the endorsements of the single policy named in Vars(). A selected row is loaded
// into the boxes by showRow, typing is completed by the instalment and date handlers, and save()
// or remove() passes the work to the endorsement core and translates its result for the base form.
Tfrm_Revision::Tfrm_Revision(QWidget *parent)
    : DataEntryForm(QStringLiteral("Tfrm_Revision"), revisionTexts(), parent)
{
    ProgramVars &v = Vars();
    // These flags are shared by the whole program, so they are lowered first. Otherwise a change
    // left over from earlier work would look like one made from this window.
    v.PayScheduleChanged = v.RecScheduleChanged = v.PaymentsChanged = v.ReceiptsChanged = false;
    setMinimumSize(900, 640);
    buildInputs();
    buildList();
    // Has to come after both build steps, because the overrides it can reach use the boxes and the
    // list. It also cannot move into the base constructor, where virtual calls would not yet
    // arrive at this class.
    startBrowsing();
}

// Creates the boxes, places them on the grid and connects the proposals. Object names matter here:
// fieldName refers to the boxes by them.
void Tfrm_Revision::buildInputs()
{
    using namespace ScheduleFormTexts;
    auto *g = new QGridLayout(pnl_View);
    txt_Rev = TextBox(pnl_View, "txt_Rev", InputKind::Number);
    cmb_idElType =
        NamedCombo(pnl_View, "cmb_idElType", {ScheduleTexts::KindIncrease, ScheduleTexts::KindDecrease});
    txt_pay_Ins_Cost = new AmountBox(pnl_View, "txt_pay_Ins_Cost");
    txt_pay_Ins_Cost->setMaxLength(17);
    txt_pay_Ins_Surcharge = new AmountBox(pnl_View, "txt_pay_Ins_Surcharge");
    txt_pay_Ins_Surcharge->setMaxLength(17);
    lbl_pay_Ins_Cost = NamedLabel(pnl_View, "lbl_pay_Ins_Cost", RevLblPremium);
    lbl_pay_Ins_Surcharge = NamedLabel(pnl_View, "lbl_pay_Ins_Surcharge", RevLblPenalties);
    txt_ArchiveNo = TextBox(pnl_View, "txt_ArchiveNo");
    txt_ArchiveNo->setToolTip(RevHintArchive);
    txt_Issue_Date = new DateBox(pnl_View, "txt_Issue_Date");
    txt_Start_Date = new DateBox(pnl_View, "txt_Start_Date");
    txt_End_Date = new DateBox(pnl_View, "txt_End_Date");
    txt_pay_Ghest_Count = TextBox(pnl_View, "txt_pay_Ghest_Count", InputKind::Number, 2, 50);
    cmb_pay_Ghest_Type = NamedCombo(pnl_View, "cmb_pay_Ghest_Type", InstalmentPeriodCaptions());
    txt_pay_Due_Date = new DateBox(pnl_View, "txt_pay_Due_Date");
    txt_pay_Ghest_Cost = new AmountBox(pnl_View, "txt_pay_Ghest_Cost");
    txt_pay_Ghest_Cost->setMaxLength(17);
    txt_pay_Prepayment = new AmountBox(pnl_View, "txt_pay_Prepayment");
    txt_pay_Prepayment->setMaxLength(17);
    // The prepayment is a result, not an entry: instalmentBoxesLeft and save fill it from the
    // core, and typedEntry does not read it. Without focus it is also skipped when tabbing.
    txt_pay_Prepayment->setReadOnly(true);
    txt_pay_Prepayment->setFocusPolicy(Qt::NoFocus);
    // An amount box left empty reads as 0.
    for (AmountBox *b : {txt_pay_Ins_Cost, txt_pay_Ins_Surcharge, txt_pay_Ghest_Cost, txt_pay_Prepayment})
        b->setBlankValue(0);
    ModateBimeh = NamedLabel(pnl_View, "ModateBimeh");
    lbl_Bargasht = NamedLabel(pnl_View, "lbl_Bargasht", RevLblReturn);
    QPalette red = lbl_Bargasht->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
    lbl_Bargasht->setPalette(red);
    lbl_Bargasht->setVisible(false); // until a decrease is shown or typed

    PlaceCaptioned(g, 0, 0, ColRevNo, txt_Rev);
    g->addWidget(cmb_idElType, 0, 2, 1, 2);
    PlaceCaptioned(g, 0, 4, RevLblArchive, txt_ArchiveNo);
    g->addWidget(lbl_Bargasht, 0, 6, 1, 2);
    g->addWidget(lbl_pay_Ins_Cost, 1, 0);
    g->addWidget(txt_pay_Ins_Cost, 1, 1);
    g->addWidget(lbl_pay_Ins_Surcharge, 1, 2);
    g->addWidget(txt_pay_Ins_Surcharge, 1, 3);
    PlaceCaptioned(g, 1, 4, RevLblIssue, txt_Issue_Date);
    PlaceCaptioned(g, 2, 0, RevLblStart, txt_Start_Date);
    PlaceCaptioned(g, 2, 2, RevLblEnd, txt_End_Date);
    PlaceCaptioned(g, 2, 4, RevLblDuration, ModateBimeh);
    PlaceCaptioned(g, 3, 0, RevLblCount, txt_pay_Ghest_Count);
    PlaceCaptioned(g, 3, 2, RevLblPeriod, cmb_pay_Ghest_Type);
    PlaceCaptioned(g, 3, 4, RevLblFirstDue, txt_pay_Due_Date);
    PlaceCaptioned(g, 4, 0, RevLblInstalment, txt_pay_Ghest_Cost);
    PlaceCaptioned(g, 4, 2, RevLblPrepayment, txt_pay_Prepayment);
    g->setColumnStretch(7, 1);

    // What the boxes propose while the user types.
    connect(txt_Issue_Date, &QLineEdit::editingFinished, this, [this] {
        // Leaving the issue date copies it over the start date every time, including a start date
        // typed earlier. Leaving the box outside editing must not alter the record shown.
        if (isEditing())
            txt_Start_Date->setText(txt_Issue_Date->text());
    });
    // Both dates are normalised before showDuration reads them, so the duration is worked out from
    // completed dates and not from half-typed text.
    connect(txt_End_Date, &QLineEdit::editingFinished, this, [this] {
        txt_Start_Date->normalize();
        txt_End_Date->normalize();
        showDuration();
    });
    // The flag tells the core which of the two boxes was just left: false for the count, true for
    // the amount.
    connect(txt_pay_Ghest_Count, &QLineEdit::editingFinished, this, [this] { instalmentBoxesLeft(false); });
    connect(txt_pay_Ghest_Cost, &QLineEdit::editingFinished, this, [this] { instalmentBoxesLeft(true); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Filling
    // the box in showRow, clearInputs or save therefore never replaces a due date with a proposal.
    connect(cmb_pay_Ghest_Type, qOverload<int>(&QComboBox::activated), this, [this] { proposeFirstDue(); });
    // For the same reason, code that sets the kind itself has to call showKindLabels afterwards,
    // as showRow and clearInputs do.
    connect(cmb_idElType, qOverload<int>(&QComboBox::activated), this, [this] {
        showKindLabels();
        proposeFirstDue();
    });
}

// Builds the totals, the search line, the list and the extra command buttons. The list gets its
// query, filter and order before it is attached to the grid.
void Tfrm_Revision::buildList()
{
    using namespace ScheduleFormTexts;
    auto *v = new QVBoxLayout(Panel3);
    v->setContentsMargins(0, 0, 0, 0);

    // The two balances of the selected endorsement.
    auto *totals = new QHBoxLayout;
    // Builds one balance block. The label pointers are taken by reference so that the call fills
    // the form's members. The prefix gives the object names, so "Pay" becomes lbl_Pay_Total,
    // lbl_Pay_Done and lbl_Pay_Remain; the caption's name is passed separately because
    // lbl_pay_Remain_C is spelt with a small p.
    auto side = [&](const QString &title, const QString &doneCaption, QLabel *&total, QLabel *&done,
                    QLabel *&caption, QLabel *&remain, const QString &prefix, const QString &capName) {
        auto *frame = new QFrame(Panel3);
        frame->setFrameShape(QFrame::StyledPanel);
        auto *g = new QGridLayout(frame);
        auto *head = HeadingLabel(frame, nullptr, title);
        g->addWidget(head, 0, 0, 1, 2);
        total = AmountLabel(frame, QStringLiteral("lbl_") + prefix + QStringLiteral("_Total"), 100);
        done = AmountLabel(frame, QStringLiteral("lbl_") + prefix + QStringLiteral("_Done"), 100);
        remain = AmountLabel(frame, QStringLiteral("lbl_") + prefix + QStringLiteral("_Remain"), 100);
        caption = NamedLabel(frame, capName, ScheduleTexts::Remaining);
        PlaceCaptioned(g, 1, 0, LblCountAll, total);
        PlaceCaptioned(g, 2, 0, doneCaption, done);
        g->addWidget(caption, 3, 0);
        g->addWidget(remain, 3, 1);
        totals->addWidget(frame, 1);
    };
    side(RevPayBox, LblPaid, lbl_Pay_Total, lbl_Pay_Done, lbl_pay_Remain_C, lbl_Pay_Remain, QStringLiteral("Pay"),
         QStringLiteral("lbl_pay_Remain_C"));
    side(RevRecBox, LblSettled, lbl_Rec_Total, lbl_Rec_Done, lbl_Rec_Remain_C, lbl_Rec_Remain, QStringLiteral("Rec"),
         QStringLiteral("lbl_Rec_Remain_C"));
    v->addLayout(totals);

    auto *top = new QHBoxLayout;
    auto *picture = NamedLabel(Panel3, "img_InsGroup");
    picture->setPixmap(GroupPicture(Vars().InsGroupIndex, 32));
    top->addWidget(picture);
    top->addWidget(new QLabel(RevLblInsNo, Panel3));
    txt_InsNo = ShownBox(Panel3, "txt_InsNo", 170);
    txt_InsNo->setText(Vars().PolicyInsNo);
    top->addWidget(txt_InsNo);
    top->addSpacing(20);
    TXT_SearchName = TextBox(Panel3, "TXT_SearchName", InputKind::Text, 0, 160);
    top->addWidget(TXT_SearchName);
    top->addStretch(1);
    v->addLayout(top);

    m_model = new SqlListModel(this);
    // The two hidden columns are needed although the user does not see them: currentKey reads
    // idRev and currentDisplayName reads InsNo. Renaming or dropping either breaks those lookups.
    m_model->setQuery(QStringLiteral("SELECT r.idRev, r.Rev, r.Issue_Date, r.Start_Date, r.End_Date, r.pay_Ins_Cost, "
                                     "r.ArchiveNo, i.InsNo FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns"),
                      {ListColumn::hidden(QStringLiteral("idRev")), ListColumn::text(QStringLiteral("Rev"), ColRevNo, 90),
                       ListColumn::date(QStringLiteral("Issue_Date"), RevColIssue),
                       ListColumn::date(QStringLiteral("Start_Date"), RevColStart),
                       ListColumn::date(QStringLiteral("End_Date"), RevColEnd),
                       ListColumn::money(QStringLiteral("pay_Ins_Cost"), RevColPremium, 120),
                       ListColumn::text(QStringLiteral("ArchiveNo"), RevColArchive, 120),
                       ListColumn::hidden(QStringLiteral("InsNo"))});
    // The policy is bound once, so every later refresh lists the same policy even if Vars() has
    // moved on. Rows with idElType 0 are left out; the kind box offers only an increase and a
    // decrease.
    m_model->setFilter({QStringLiteral("r.idIns = ? AND r.idElType <> 0"), {Vars().PolicyIdIns}});
    m_model->setDefaultOrder(1);
    // Gives rows with equal sort values a fixed order, so they do not change places between
    // refreshes.
    m_model->setTieBreak(QStringLiteral("r.idRev"));
    grd_Detail = new DataGrid(Panel3);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(m_model);
    grd_Detail->setSearchBox(TXT_SearchName);
    FormBehaviour::attach(this)->setSearchBox(TXT_SearchName, grd_Detail);
    v->addWidget(grd_Detail, 1);
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] {
        // Outside browsing the boxes hold what the user is typing, and a move in the list must not
        // overwrite it.
        if (mode() == EntryMode::Browse)
            showRow();
    });

    cmd_Aghsat = new QPushButton(AghsatCaption, pnl_CMD);
    cmd_Aghsat->setObjectName(QStringLiteral("cmd_Aghsat"));
    cmd_Pay_Rec = new QPushButton(CmdPayRec, pnl_CMD);
    cmd_Pay_Rec->setObjectName(QStringLiteral("cmd_Pay_Rec"));
    cmd_Quick_View = new QPushButton(CmdQuickView, pnl_CMD);
    cmd_Quick_View->setObjectName(QStringLiteral("cmd_Quick_View"));
    for (QPushButton *b : {cmd_Aghsat, cmd_Pay_Rec, cmd_Quick_View}) {
        pnl_CMD->layout()->addWidget(b);
        addBrowseOnly(b);
    }
    connect(cmd_Aghsat, &QPushButton::clicked, this, &Tfrm_Revision::openSchedules);
    // Both status buttons open the same window. The caption is passed on only so that the message
    // about a missing row names the command that was pressed.
    connect(cmd_Pay_Rec, &QPushButton::clicked, this, [this] { openStatusView(cmd_Pay_Rec->text()); });
    connect(cmd_Quick_View, &QPushButton::clicked, this, [this] { openStatusView(cmd_Quick_View->text()); });
}

bool Tfrm_Revision::hasCurrentRow() const
{
    return grd_Detail->currentRow() >= 0;
}

// An empty value would convert to 0, which does not mean "no row", so callers in this form test
// hasCurrentRow first.
int Tfrm_Revision::currentKey() const
{
    return grd_Detail->currentValue(QStringLiteral("idRev")).toInt();
}

QString Tfrm_Revision::currentDisplayName() const
{
    return grd_Detail->currentValue(QStringLiteral("InsNo")).toString();
}

// Resets the six amounts only; the captions beside the remainders keep their text.
void Tfrm_Revision::clearTotals()
{
    for (QLabel *l : {lbl_Pay_Total, lbl_Pay_Done, lbl_Pay_Remain, lbl_Rec_Total, lbl_Rec_Done, lbl_Rec_Remain})
        l->setText(QStringLiteral("0"));
}

// Fills the boxes from the stored record, because the list carries only some of its fields, and
// then reads the balances of this one endorsement.
void Tfrm_Revision::showRow()
{
    // No selected row and a record that could not be loaded both give an empty result and take the
    // same branch below.
    const std::optional<RevisionRecord> r = hasCurrentRow() ? LoadRevision(currentKey()) : std::nullopt;
    if (!r) {
        ModateBimeh->clear();
        clearTotals();
        lbl_Bargasht->setVisible(false); // no endorsement shown, nothing to return to the customer
        return;
    }
    const InstalmentTerms &t = r->terms;
    txt_Rev->setText(r->rev);
    txt_ArchiveNo->setText(r->archiveNo);
    // Kinds count from 1 and the box from 0: an increase is 1 - 1 = 0 and a decrease 2 - 1 = 1,
    // the index that showKindLabels and typedEntry test for.
    cmb_idElType->setCurrentIndex(static_cast<int>(r->kind) - 1);
    showKindLabels();
    txt_pay_Ins_Cost->setAmount(t.premium);
    txt_pay_Ins_Surcharge->setAmount(t.penalties);
    txt_Issue_Date->setText(t.issueDate);
    txt_Start_Date->setText(r->startDate);
    txt_End_Date->setText(r->endDate);
    ModateBimeh->setText(QString::number(DaysBetweenDates(r->startDate, r->endDate)) + ScheduleFormTexts::Days);
    txt_pay_Ghest_Count->setText(QString::number(t.count));
    // A stored period outside the list is pulled to the nearest entry, so -1 becomes 0. Unbounded,
    // it would leave the box without a selection, and typedEntry would then read -1 as the period.
    cmb_pay_Ghest_Type->setCurrentIndex(qBound(0, t.period, InstalmentPeriodCount - 1));
    txt_pay_Due_Date->setText(t.firstDueDate);
    txt_pay_Ghest_Cost->setAmount(t.instalment);
    txt_pay_Prepayment->setAmount(t.prepayment);
    // With a count of 0 there are no instalments, so amount, due date and period are locked.
    // proposeFirstDue relies on this state of the due date box.
    for (QWidget *w : {static_cast<QWidget *>(txt_pay_Ghest_Cost), static_cast<QWidget *>(txt_pay_Due_Date),
                       static_cast<QWidget *>(cmb_pay_Ghest_Type)})
        w->setEnabled(t.count != 0);
    QSqlError e;
    const std::optional<ScheduleTotals> pay = LoadScheduleTotals(r->idRev, ScheduleSide::Pay, &e);
    // The second side is read only if the first succeeded, so the error kept in e is that of the
    // read that failed. A failure on the pay side leaves both sides empty and still gives a single
    // message.
    const std::optional<ScheduleTotals> rec = pay ? LoadScheduleTotals(r->idRev, ScheduleSide::Rec, &e) : std::nullopt;
    ShowScheduleTotals(pay, ScheduleSide::Pay, lbl_Pay_Total, lbl_Pay_Done, lbl_pay_Remain_C, lbl_Pay_Remain);
    ShowScheduleTotals(rec, ScheduleSide::Rec, lbl_Rec_Total, lbl_Rec_Done, lbl_Rec_Remain_C, lbl_Rec_Remain);
    if (!pay || !rec)
        Msg::error(this, dbReadErrorMessage(e));
}

// Sets the starting values of a new endorsement: issued and starting today, ending with the
// policy, an increase with no amounts and no instalments.
void Tfrm_Revision::clearInputs()
{
    const QString today = JalaliToday();
    txt_Rev->clear();
    txt_Issue_Date->setText(today);
    txt_Start_Date->setText(today);
    // This is the end date handed over with the policy. handOver passes no end date, so the value
    // survives opening the schedule and status windows from here.
    txt_End_Date->setText(Vars().PolicyEndDate);
    // The list mixes amount boxes with plain ones, so the zero is written as text through their
    // common base class.
    for (QLineEdit *b : std::initializer_list<QLineEdit *>{txt_pay_Ins_Cost, txt_pay_Ins_Surcharge, txt_pay_Ghest_Count,
                                                           txt_pay_Ghest_Cost, txt_pay_Prepayment, txt_ArchiveNo})
        b->setText(QStringLiteral("0"));
    txt_pay_Due_Date->setText(NoDate);
    cmb_pay_Ghest_Type->setCurrentIndex(DefaultInstalmentPeriod);
    cmb_idElType->setCurrentIndex(0);
    showKindLabels();
    ModateBimeh->clear();
    clearTotals();
    // Matches the count of 0 set above. The boxes open again once a count is entered and
    // instalmentBoxesLeft finds instalments possible.
    for (QWidget *w : {static_cast<QWidget *>(txt_pay_Ghest_Cost), static_cast<QWidget *>(txt_pay_Due_Date),
                       static_cast<QWidget *>(cmb_pay_Ghest_Type)})
        w->setEnabled(false);
}

QWidget *Tfrm_Revision::firstInput() const
{
    return txt_Rev;
}

void Tfrm_Revision::modeChanged()
{
    // Called as the pattern leaves browsing (the list still on the row to edit) and as it returns.
    m_stored.reset();
    // Keeps the terms as the database holds them, because the boxes will change while the user
    // types. The reset above prevents the terms of an earlier row from being used; if the record
    // cannot be loaded, m_stored stays empty and save() refuses the edit.
    if (isEditing() && hasCurrentRow())
        if (const auto r = LoadRevision(currentKey()))
            m_stored = r->terms;
}

// Makes the captions and the return notice follow the kind box. Index 1 is a decrease; anything
// else, including no selection, counts as an increase.
void Tfrm_Revision::showKindLabels()
{
    using namespace ScheduleFormTexts;
    const bool decrease = cmb_idElType->currentIndex() == 1;
    lbl_pay_Ins_Cost->setText(decrease ? RevLblPremiumDecrease : RevLblPremium);
    lbl_pay_Ins_Surcharge->setText(decrease ? RevLblPenaltiesDecrease : RevLblPenalties);
    lbl_Bargasht->setVisible(decrease);
}

// Collects the boxes for the core, both for the proposals and for the save. The count stays text,
// so judging an empty or odd entry is left to the core and no conversion here hides it.
RevisionEntry Tfrm_Revision::typedEntry() const
{
    RevisionEntry e;
    e.rev = txt_Rev->text();
    e.kind = cmb_idElType->currentIndex() == 1 ? RevisionKind::Decrease : RevisionKind::Increase;
    e.archiveNo = txt_ArchiveNo->text();
    e.issueDate = txt_Issue_Date->date();
    e.startDate = txt_Start_Date->date();
    e.endDate = txt_End_Date->date();
    e.premium = txt_pay_Ins_Cost->amount();
    e.penalties = txt_pay_Ins_Surcharge->amount();
    e.count = txt_pay_Ghest_Count->text();
    e.period = cmb_pay_Ghest_Type->currentIndex();
    e.instalment = txt_pay_Ghest_Cost->amount();
    e.firstDueDate = txt_pay_Due_Date->date();
    return e;
}

// Sends the current entry to the core and writes back the count, amount, period, due date and
// prepayment it returns. Setting text from code does not emit editingFinished, so the writes do
// not call this method again.
void Tfrm_Revision::instalmentBoxesLeft(bool afterAmount)
{
    if (!isEditing())
        return;
    const InstalmentBoxes b = RefreshRevisionInstalmentBoxes(typedEntry(), afterAmount);
    txt_pay_Ghest_Count->setText(b.count);
    txt_pay_Ghest_Cost->setAmount(b.instalment);
    cmb_pay_Ghest_Type->setCurrentIndex(b.period);
    txt_pay_Due_Date->setText(b.firstDueDate);
    txt_pay_Prepayment->setAmount(b.prepayment);
    for (QWidget *w : {static_cast<QWidget *>(txt_pay_Ghest_Cost), static_cast<QWidget *>(txt_pay_Due_Date),
                       static_cast<QWidget *>(cmb_pay_Ghest_Type)})
        w->setEnabled(b.enabled);
    // After the count the cursor goes to the period, or to the endorsement number when the
    // instalment boxes are locked. This must follow the loop above, since a disabled box does not
    // accept focus. After the amount the focus is left alone.
    if (!afterAmount)
        (b.enabled ? static_cast<QWidget *>(cmb_pay_Ghest_Type) : static_cast<QWidget *>(txt_Rev))->setFocus();
}

// Proposes a due date from the issue date and the period. It also runs when the kind changes, so a
// date typed by hand is replaced then too.
void Tfrm_Revision::proposeFirstDue()
{
    // A locked due date box means there are no instalments, and its date must stay as it is.
    if (!isEditing() || !txt_pay_Due_Date->isEnabled())
        return;
    // When no date can be proposed, the one in the box remains.
    if (const auto due = ProposedFirstDueDate(txt_Issue_Date->date(), cmb_pay_Ghest_Type->currentIndex()))
        txt_pay_Due_Date->setText(*due);
}

void Tfrm_Revision::showDuration()
{
    ModateBimeh->setText(PolicyDurationText(txt_Start_Date->date(), txt_End_Date->date()));
}

// The core checks and stores; this method builds the request, shows the checked values and
// translates the status. For an edit, modeChanged must have loaded m_stored beforehand.
EntryOutcome Tfrm_Revision::save(EntryMode mode, int key)
{
    RevisionSaveRequest req;
    req.edit = mode == EntryMode::Edit;
    req.idIns = Vars().PolicyIdIns;
    req.idRev = key;
    req.entry = typedEntry();
    req.stored = m_stored;
    req.msgPleaseCheck = Vars().MsgPleaseCheck;
    // An edit cannot go on without the terms it started from. Their absence means the record could
    // not be loaded when editing began, so it is reported as vanished before the core is called.
    if (req.edit && !req.stored)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, ScheduleTexts::RevVanished, QStringLiteral("txt_Rev"));
    const RevisionSaveResult r = SaveRevision(req);
    // The boxes show the entries as the checks normalised them.
    const RevisionEntry &s = r.check.shown;
    // Done for every status, failures included, so the user corrects the same values that the
    // message speaks of.
    txt_Rev->setText(s.rev);
    txt_pay_Ins_Cost->setAmount(s.premium);
    txt_pay_Ins_Surcharge->setAmount(s.penalties);
    txt_Issue_Date->setText(s.issueDate);
    txt_Start_Date->setText(s.startDate);
    txt_End_Date->setText(s.endDate);
    // The instalment boxes are rewritten only when the core reports a financial change; otherwise
    // they keep their contents.
    if (r.check.financialChange) {
        txt_pay_Ghest_Count->setText(s.count);
        txt_pay_Ghest_Cost->setAmount(s.instalment);
        txt_pay_Due_Date->setText(s.firstDueDate);
        cmb_pay_Ghest_Type->setCurrentIndex(qBound(0, s.period, InstalmentPeriodCount - 1));
        txt_pay_Prepayment->setAmount(r.check.prepayment);
    }
    ModateBimeh->setText(r.check.duration);
    using S = EntryOutcome::Status;
    // Failures tied to an entry also name its box. The settled and failed cases pass none, as they
    // do not come with a field to correct.
    switch (r.status) {
    case RevisionSaveStatus::Saved:
        Vars().RevisionsChanged = true;
        // The key comes from the result and not from the argument, because a new endorsement gets
        // its id only while being saved.
        return EntryOutcome::done(r.idRev);
    case RevisionSaveStatus::CheckFailed:
        return EntryOutcome::fail(S::Invalid, r.message, fieldName(r.focus));
    case RevisionSaveStatus::Duplicate:
        return EntryOutcome::fail(S::Duplicate, r.message, fieldName(r.focus));
    case RevisionSaveStatus::Vanished:
        return EntryOutcome::fail(S::Vanished, r.message, fieldName(r.focus));
    case RevisionSaveStatus::Settled:
        return EntryOutcome::fail(S::Refused, r.message);
    case RevisionSaveStatus::Failed:
        return EntryOutcome::fail(S::Failed, r.message);
    }
    // Reached only by a status outside the listed ones, which is treated as a failure.
    return EntryOutcome::fail(S::Failed, r.message);
}

EntryOutcome Tfrm_Revision::remove(int key)
{
    const RevisionDeleteResult r = DeleteRevision(key);
    // Raised whatever the outcome of the delete, unlike in save(), where only a stored entry
    // raises it.
    Vars().RevisionsChanged = true;
    // A settled endorsement is reported here as in use, while save() reports the same condition as
    // refused.
    if (r.status != RevisionDeleteStatus::Deleted)
        return EntryOutcome::fail(r.status == RevisionDeleteStatus::Settled ? EntryOutcome::Status::InUse
                                                                             : EntryOutcome::Status::Failed,
                                  r.message);
    return EntryOutcome::done(key);
}

// The refresh comes first, so that a row just added can be found by its key.
void Tfrm_Revision::reloadList(int key)
{
    m_model->refresh();
    positionOn(key);
}

void Tfrm_Revision::positionOn(int key)
{
    // A negative key means no particular row, and the grid is left where it is.
    if (key >= 0)
        grd_Detail->moveToValue(QStringLiteral("idRev"), key);
}

// Puts the selected endorsement into the shared values from which the next window takes its
// policy. Callers must stop when it returns false, or that window would open on whatever was
// handed over before.
bool Tfrm_Revision::handOver(const QString &commandCaption)
{
    if (!hasCurrentRow()) {
        Msg::info(this, PolicyNoRowMessage(commandCaption));
        return false;
    }
    // Read from the database because the list lacks the company and sub-group names that are
    // handed over.
    const auto r = LoadRevision(currentKey());
    if (!r)
        return false;
    // The policy's end date stays: a new endorsement still proposes it.
    HandOverPolicy({r->idIns, r->idRev, r->insNo, r->companyName, r->subGroupName, std::nullopt});
    return true;
}

void Tfrm_Revision::openSchedules()
{
    if (!handOver(cmd_Aghsat->text()))
        return;
    // Taken before the window opens and the list is refreshed, so the same endorsement can be
    // selected again afterwards.
    const int key = currentKey();
    const ScheduleWindowChanges changed = OpenScheduleWindow(QStringLiteral("Tfrm_Aghsat"), this);
    // Without a change nothing is read again. With one, showRow is called explicitly, because
    // returning to the same row need not signal a row change and the totals would stay old.
    if (changed.any()) {
        WaitBox wait(ScheduleTexts::Processing);
        reloadList(key);
        showRow();
    }
}

// Shares the handover with openSchedules, but nothing is reloaded when the window closes.
void Tfrm_Revision::openStatusView(const QString &commandCaption)
{
    if (!handOver(commandCaption))
        return;
    FormHost::openModal(QStringLiteral("Tfrm_Aghsat_Condition"), this);
}
