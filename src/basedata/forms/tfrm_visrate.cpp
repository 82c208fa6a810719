// The shares of a marketer per line of an insurer.
#include "basedata/forms/tfrm_visrate.h"

#include "basedata/company.h"
#include "basedata/forms/visitorcodebox.h"
#include "basedata/instxt.h"
#include "basedata/ratecheck.h"
#include "basedata/visrate.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/insurancegroups.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"
#include "ui/ratebox.h"

#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Lists the rates of one marketer code under one insurer and changes them one row at a time. A
// looked-up code and a change of insurer both go through loadShares, which keeps the code in
// m_code and reloads the list. listFilter builds its condition from m_code and the chosen insurer,
// so both must be set before a reload. showRow copies the current row into the input panel, and
// save hands the typed text to UpdateVisitorRate. Marketer and insurer react only in browse mode.
DataEntryForm::Texts visRateTexts()
{
    DataEntryForm::Texts t;
    t.editCaption = InsTexts::EditRateButton;
    t.caption = InsTexts::VisRateCaption;
    t.browseTitle = InsTexts::VisRateBrowseTitle;
    t.editPrefix = InsTexts::RatesEditPrefix;
    return t;
}

ListColumn rateColumn(const QString &field, const QString &caption, bool visible)
{
    ListColumn c;
    c.field = field;
    c.caption = caption;
    c.format = CellFormat::Decimal;
    c.width = 140;
    c.visible = visible;
    return c;
}

QList<ListColumn> visRateColumns()
{
    // The hidden fields are read by name elsewhere: showRow takes idInsgr and isLifeIns,
    // showShares takes Visitor_Family and Visitor_Name, and currentDisplayName takes Company_Name.
    // A field renamed here must be renamed there and in VisitorRateListSql too.
    return {ListColumn::hidden(QStringLiteral("idVisRate")),
            ListColumn::text(QStringLiteral("Ins_Group"), InsTexts::GroupLabel, 160),
            ListColumn::text(QStringLiteral("Ins_SubGroup"), InsTexts::LineTitleColumn, 260),
            rateColumn(QStringLiteral("Visitor_Rate"), InsTexts::VisitorRateColumn, true),
            ListColumn::hidden(QStringLiteral("Company_Name"), InsTexts::InsurerLabel),
            rateColumn(QStringLiteral("Issuance_Rate"), InsTexts::IssuanceRateLabel, false),
            rateColumn(QStringLiteral("Visit_Rate"), InsTexts::VisitRateLabel, false),
            ListColumn::hidden(QStringLiteral("idInsgr")),
            ListColumn::hidden(QStringLiteral("isLifeIns")),
            ListColumn::hidden(QStringLiteral("VisitorCode")),
            ListColumn::hidden(QStringLiteral("Visitor_Family")),
            ListColumn::hidden(QStringLiteral("Visitor_Name"))};
}

} // namespace

// Builds the header row and the input panel, wires the code box and the insurer combo, takes over
// a marketer handed in by the opener, and only then starts browsing.
Tfrm_VisRate::Tfrm_VisRate(QWidget *parent)
    : EditOnlyGridForm(QStringLiteral("Tfrm_VisRate"), visRateTexts(), InsTexts::VisRateListTitle,
                       VisitorRateListSql(), visRateColumns(), QStringLiteral("idVisRate"), parent)
{
    QFont bold = font();
    bold.setBold(true);

    // Marketer and insurer, above the input panel.
    pnl_Visitor = new QWidget(this);
    pnl_Visitor->setObjectName(QStringLiteral("pnl_Visitor"));
    m_visitorBox = new VisitorCodeBox(pnl_Visitor);
    txt_VisitorCode = m_visitorBox->txt_VisitorCode;
    cmd_Visitor_Select = m_visitorBox->cmd_Visitor_Select;
    lbl_VisitorName = NamedLabel(pnl_Visitor, "lbl_VisitorName", InsTexts::VisitorNameStart);
    lbl_VisitorName->setFont(bold);
    lbl_VisitorName->setMinimumWidth(260);
    txt_Company_Name = NamedCombo(pnl_Visitor, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(220);
    auto *top = new QGridLayout(pnl_Visitor);
    top->setContentsMargins(0, 0, 0, 0);
    PlaceCaptioned(top, 0, 0, InsTexts::VisitorCodeLabel, txt_VisitorCode);
    top->addWidget(cmd_Visitor_Select, 0, 2);
    top->addWidget(lbl_VisitorName, 0, 3);
    top->addWidget(new QLabel(InsTexts::ForInsurerLabel, pnl_Visitor), 1, 0);
    top->addWidget(txt_Company_Name, 1, 1, 1, 3, Qt::AlignLeading);
    top->setColumnStretch(4, 1);
    addHeaderRow(pnl_Visitor);

    // The share of the current line.
    lbl_Ins_Group = NamedLabel(pnl_View, "lbl_Ins_Group");
    lbl_Ins_Group->setFont(bold);
    Image2 = NamedLabel(pnl_View, "Image2");
    Image2->setFixedSize(40, 40);
    auto *lifePanel = new QWidget(pnl_View);
    lifePanel->setObjectName(QStringLiteral("pnl_isLifeIns"));
    lifePanel->setEnabled(false); // shows the line's kind, never changes it
    chk_isLifeIns = new QCheckBox(InsTexts::IsLifeLabel, lifePanel);
    chk_isLifeIns->setObjectName(QStringLiteral("chk_isLifeIns"));
    img_Life = NamedLabel(lifePanel, "img_Life");
    img_Life->setPixmap(GroupPicture(LifeGroup, 24));
    // Stays hidden until showRow meets a row whose isLifeIns is not 0.
    img_Life->setVisible(false);
    auto *lifeRow = new QHBoxLayout(lifePanel);
    lifeRow->setContentsMargins(0, 0, 0, 0);
    lifeRow->addWidget(chk_isLifeIns);
    lifeRow->addWidget(img_Life);
    lifeRow->addStretch(1);
    txt_Visitor_Rate = new RateBox(pnl_View, "txt_Visitor_Rate");
    txt_Visitor_Rate->setMaximumWidth(110);
    auto *inputs = new QGridLayout(pnl_View);
    inputs->addWidget(Image2, 0, 0, 2, 1);
    inputs->addWidget(lbl_Ins_Group, 0, 1, 1, 3);
    inputs->addWidget(lifePanel, 1, 1, 1, 3);
    PlaceCaptioned(inputs, 2, 1, InsTexts::VisitorRateLabel, txt_Visitor_Rate);
    inputs->setColumnStretch(3, 1);

    // A fixed order before any title click, so that the rows do not move between two runs.
    listModel()->setDefaultOrder(1);
    // idVisRate is the list's key column, so two rows with the same Ins_SubGroup still have a
    // definite order.
    listModel()->setTieBreak(QStringLiteral("Ins_SubGroup, idVisRate"));

    // Marketer and insurer cannot change while a share is being edited.
    addBrowseOnly(pnl_Visitor);
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    f4->setContext(Qt::WindowShortcut);
    connect(f4, &QShortcut::activated, this, &Tfrm_VisRate::pickVisitor);
    // The code is looked up (the marketer's shares read) only while browsing.
    m_visitorBox->setLeaveCheck([this] { return mode() == EntryMode::Browse; });
    // This replaces the box's own marketer lookup, so its found() stays false here; the name
    // beside the box is set by showShares instead.
    m_visitorBox->setLookup([this](int code) { showShares(code); });
    // A picked code other than 0 runs through showShares first and then the focus lands on the
    // edit button; 0 leaves it in the code box.
    m_visitorBox->setFocusAfterPick(cmd_Edit);
    // Reloads with m_code, the code last looked up, and not with the box's text, which may be half
    // typed.
    connect(txt_Company_Name, &QComboBox::currentIndexChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            loadShares(m_code);
    });

    // Reading the flag also clears it, so a later opening of this form does not take over the same
    // marketer again. Setting the text from code is no leaving of the box and starts no lookup,
    // hence m_code is set by hand.
    if (std::exchange(Vars().OpenedFromVisitorsForm, false)) {
        txt_VisitorCode->setText(QString::number(Vars().SelectedVisitorCode));
        lbl_VisitorName->setText(Vars().SelectedVisitorName);
        m_code = Vars().SelectedVisitorCode;
    }
    resize(820, 660);
    // Must come last: the overrides below use the widgets and m_code prepared above. A virtual
    // call made in the base constructor would not reach them yet.
    startBrowsing();
}

Tfrm_VisRate::~Tfrm_VisRate() = default;

// On a failed read the combo stays empty after the message, and selectedCompany then answers -1.
void Tfrm_VisRate::fillCombos()
{
    // Clearing and filling the combo change its current index. Unblocked, each change while
    // browsing would reload the list from a half-filled combo.
    QSignalBlocker block(txt_Company_Name);
    txt_Company_Name->clear();
    QSqlError error;
    const auto insurers = CompanyChoices(&error);
    if (!insurers) {
        Msg::error(this, dbErrorMessage(error));
        return;
    }
    for (const Choice &c : *insurers)
        txt_Company_Name->addItem(c.text, c.id);
    // A refill goes back to the first insurer; the earlier choice is not kept.
    txt_Company_Name->setCurrentIndex(txt_Company_Name->count() > 0 ? 0 : -1);
}

// The insurer's id was stored as item data by fillCombos; -1 means that none is chosen.
int Tfrm_VisRate::selectedCompany() const
{
    return txt_Company_Name->currentIndex() >= 0 ? txt_Company_Name->currentData().toInt() : -1;
}

// The code is stored before the reload because listFilter reads it. showRow then brings the panel
// in line with the new list, and clears it when there is no row.
void Tfrm_VisRate::loadShares(int code)
{
    m_code = code;
    reloadList(-1);
    showRow();
}

// VisitorCodeBox::leave does not ask the leave check, which guards only the focus event, so the
// mode is tested here again.
void Tfrm_VisRate::visitorCodeLeft()
{
    if (mode() == EntryMode::Browse)
        m_visitorBox->leave();
}

// No separate marketer query is made: the name comes from the current row after the reload. The
// text for a marketer not found therefore appears whenever no row is current.
void Tfrm_VisRate::showShares(int code)
{
    loadShares(code);
    if (hasCurrentRow()) {
        VisitorRef v;
        v.family = current(QStringLiteral("Visitor_Family")).toString();
        v.name = current(QStringLiteral("Visitor_Name")).toString();
        lbl_VisitorName->setText(v.caption());
    } else {
        lbl_VisitorName->setText(InsTexts::VisitorNotFound);
        // With the code selected, the next typing replaces it.
        txt_VisitorCode->selectAll();
    }
}

// The F4 shortcut belongs to the window and not to the header panel, so the mode has to be tested
// here.
void Tfrm_VisRate::pickVisitor()
{
    if (mode() == EntryMode::Browse)
        m_visitorBox->pick();
}

// Insurer A, group B and line C give "A > B > (C)".
QString Tfrm_VisRate::currentDisplayName() const
{
    return current(QStringLiteral("Company_Name")).toString() + QStringLiteral(" > ") +
           current(QStringLiteral("Ins_Group")).toString() + QStringLiteral(" > (") +
           current(QStringLiteral("Ins_SubGroup")).toString() + QStringLiteral(")");
}

// Without a current row every input is emptied, so that no value of an earlier row stays on view.
void Tfrm_VisRate::showRow()
{
    if (!hasCurrentRow()) {
        lbl_Ins_Group->clear();
        Image2->clear();
        chk_isLifeIns->setChecked(false);
        img_Life->setVisible(false);
        txt_Visitor_Rate->clear();
        return;
    }
    const int group = current(QStringLiteral("idInsgr")).toInt();
    lbl_Ins_Group->setText(current(QStringLiteral("Ins_Group")).toString() + QStringLiteral(" - ") +
                           current(QStringLiteral("Ins_SubGroup")).toString());
    Image2->setPixmap(GroupPicture(group, 40));
    const bool life = current(QStringLiteral("isLifeIns")).toInt() != 0;
    chk_isLifeIns->setChecked(life);
    img_Life->setVisible(life);
    const QVariant rate = current(QStringLiteral("Visitor_Rate"));
    if (rate.isNull())
        txt_Visitor_Rate->clear();
    else
        txt_Visitor_Rate->setRate(rate.toDouble());
}

QWidget *Tfrm_VisRate::firstInput() const
{
    return txt_Visitor_Rate;
}

// The text goes on as typed, so reading it as a number is left to UpdateVisitorRate. The mode
// makes no difference here.
EntryOutcome Tfrm_VisRate::save(EntryMode mode, int key)
{
    Q_UNUSED(mode);
    return UpdateVisitorRate(key, txt_Visitor_Rate->text());
}

SqlFilter Tfrm_VisRate::listFilter() const
{
    return VisitorRateFilter(m_code, selectedCompany());
}

// Quotes the text standing in the code box, not m_code: with 57 in the box, 57 stands between the
// two message parts.
QString Tfrm_VisRate::emptyListMessage() const
{
    return InsTexts::VisitorMissingPrefix + txt_VisitorCode->text() + InsTexts::VisitorMissingEnd;
}

QWidget *Tfrm_VisRate::emptyListFocus() const
{
    return txt_VisitorCode;
}
