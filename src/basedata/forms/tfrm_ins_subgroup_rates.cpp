// The commission rates of the lines of one insurer.
#include "basedata/forms/tfrm_ins_subgroup_rates.h"

#include "basedata/company.h"
#include "basedata/instxt.h"
#include "basedata/subgroup.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "ui/entrylist.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"
#include "ui/ratebox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int PictureSize = 40;
// Background of the sentence that belongs to the chosen life method; the other sentences are
// white.
const QColor ChosenMemo(153, 180, 209);

// No texts for new or delete are set, because modeChanged() hides both of those buttons.
DataEntryForm::Texts rateTexts()
{
    DataEntryForm::Texts t;
    t.caption = InsTexts::RatesCaption;
    t.browseTitle = InsTexts::LineBrowseTitle;
    t.editPrefix = InsTexts::RatesEditPrefix;
    t.acceptCaption = InsTexts::SaveButton;
    return t;
}

ListColumn rateColumn(const QString &field, const QString &caption)
{
    ListColumn c = ListColumn::text(field, caption, 170);
    c.format = CellFormat::Decimal;
    return c;
}

RateBox *rateBox(QWidget *parent, const char *name)
{
    auto *box = new RateBox(parent, name);
    box->setFixedWidth(90);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A read-only sentence that takes no focus, so neither Tab nor a click stops in it. Its height
// follows the font: two lines plus 14 pixels, so a line spacing of 16 gives 16 * 2 + 14 = 46.
QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 2 + 14);
    m->setMinimumWidth(420);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return m;
}

} // namespace

// Adds a line header, the rates, the life methods and an insurer chooser to the base form. The
// insurer to show is settled just before startBrowsing(), because fillCombos() and reloadList()
// both depend on m_idCom.
Tfrm_Ins_SubGroup_Rates::Tfrm_Ins_SubGroup_Rates(QWidget *parent)
    : DataEntryForm(QStringLiteral("Tfrm_Ins_SubGroup_Rates"), rateTexts(), parent)
{
    cmd_Edit->setText(InsTexts::RatesEditButton);
    // Measured after the caption was changed, so the button is wide enough for the new text.
    cmd_Edit->setMinimumWidth(cmd_Edit->sizeHint().width());

    // The line being shown: its group picture, its names and whether it is a life line.
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("pnl_Line"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    Image2 = NamedLabel(header, "Image2");
    Image2->setFixedSize(PictureSize, PictureSize);
    lbl_Ins_Group = NamedLabel(header, "lbl_Ins_Group");
    QFont bold = lbl_Ins_Group->font();
    bold.setBold(true);
    lbl_Ins_Group->setFont(bold);
    lbl_isLifeIns = NamedLabel(header, "lbl_isLifeIns", InsTexts::IsLifeLabel);
    headerRow->addWidget(Image2);
    headerRow->addWidget(lbl_Ins_Group);
    headerRow->addSpacing(24);
    headerRow->addWidget(lbl_isLifeIns);
    headerRow->addStretch(1);
    addBelowTitle(header);

    // The two rates and their total.
    txt_Issuance_Rate = rateBox(pnl_View, "txt_Issuance_Rate");
    txt_Visit_Rate = rateBox(pnl_View, "txt_Visit_Rate");
    lbl_Total_Rate = NamedLabel(pnl_View, "lbl_Total_Rate");
    lbl_Total_Rate->setFont(bold);
    auto *rates = new QGridLayout;
    PlaceCaptioned(rates, 0, 0, InsTexts::IssuanceRateLabel, txt_Issuance_Rate);
    rates->addWidget(new QLabel(QStringLiteral("%"), pnl_View), 0, 2);
    PlaceCaptioned(rates, 1, 0, InsTexts::VisitRateLabel, txt_Visit_Rate);
    rates->addWidget(new QLabel(QStringLiteral("%"), pnl_View), 1, 2);
    rates->addWidget(lbl_Total_Rate, 2, 0, 1, 3);
    rates->setRowStretch(3, 1);

    // The life methods, each with its sentence.
    pnl_isLifeIns = new QGroupBox(InsTexts::MethodPanel, pnl_View);
    pnl_isLifeIns->setObjectName(QStringLiteral("pnl_isLifeIns"));
    chk_Method_01 = new QRadioButton(InsTexts::Method1, pnl_isLifeIns);
    chk_Method_01->setObjectName(QStringLiteral("chk_Method_01"));
    chk_Method_02 = new QRadioButton(InsTexts::Method2, pnl_isLifeIns);
    chk_Method_02->setObjectName(QStringLiteral("chk_Method_02"));
    chk_Method_03 = new QRadioButton(InsTexts::Method3, pnl_isLifeIns);
    chk_Method_03->setObjectName(QStringLiteral("chk_Method_03"));
    m_methods = new QButtonGroup(this);
    // The button ids 1 to 3 are the method numbers themselves: save() passes the checked id on to
    // be stored, and showMethod() and paintMemos() compare against it. Renumbering them would
    // change what the stored values mean.
    m_methods->addButton(chk_Method_01, 1);
    m_methods->addButton(chk_Method_02, 2);
    m_methods->addButton(chk_Method_03, 3);
    mem_Method_01 = memo(pnl_isLifeIns, "mem_Method_01");
    mem_Method_02 = memo(pnl_isLifeIns, "mem_Method_02");
    mem_Method_03 = memo(pnl_isLifeIns, "mem_Method_03");
    txt_Cost_FirstYear_Rate = rateBox(pnl_isLifeIns, "txt_Cost_FirstYear_Rate");
    txt_Asset_FirstYear_Rate = rateBox(pnl_isLifeIns, "txt_Asset_FirstYear_Rate");
    auto *methods = new QGridLayout(pnl_isLifeIns);
    methods->addWidget(chk_Method_01, 0, 0);
    methods->addWidget(mem_Method_01, 0, 1);
    methods->addWidget(chk_Method_02, 1, 0);
    methods->addWidget(mem_Method_02, 1, 1);
    PlaceCaptioned(methods, 1, 2, InsTexts::CostFirstYearLabel, txt_Cost_FirstYear_Rate);
    methods->addWidget(chk_Method_03, 2, 0);
    methods->addWidget(mem_Method_03, 2, 1);
    PlaceCaptioned(methods, 2, 2, InsTexts::AssetFirstYearLabel, txt_Asset_FirstYear_Rate);
    methods->setColumnStretch(1, 1);

    auto *view = new QHBoxLayout(pnl_View);
    view->addLayout(rates);
    view->addSpacing(16);
    view->addWidget(pnl_isLifeIns, 1);

    // Each pass links one widget to the next, six links for these seven. Each first-year rate
    // directly follows the radio button of its own method, as in the grid.
    QWidget *order[] = {txt_Issuance_Rate, txt_Visit_Rate,          chk_Method_01,  chk_Method_02,
                        txt_Cost_FirstYear_Rate, chk_Method_03, txt_Asset_FirstYear_Rate};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    btn_isLifeIns = NamedButton(pnl_CMD, "btn_isLifeIns", InsTexts::YearSharesButton);
    commandRow()->addWidget(btn_isLifeIns);

    // The list, with the insurer chooser above it.
    list = new EntryList(Panel3, InsTexts::RatesListTitle);
    txt_Company_Name = new LookupCombo(Panel3, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(260);
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(InsTexts::InsurerLabel, Panel3));
    chooser->addWidget(txt_Company_Name);
    chooser->addStretch(1);
    list->panelLayout()->insertLayout(0, chooser);
    // The hidden columns feed showRow(): the life flag, the method and the two first-year rates
    // are read from the current row, so they must stay in this list. The group column shows the
    // name but is ordered by idInsgr.
    list->setQuery(LineListSql(),
                   {ListColumn::hidden(QStringLiteral("idInSbGr")),
                    ListColumn::hidden(QStringLiteral("Company_Name")),
                    ListColumn::text(QStringLiteral("Ins_Group"), InsTexts::GroupLabel, 240)
                        .withOrderBy(QStringLiteral("idInsgr")),
                    ListColumn::text(QStringLiteral("Ins_SubGroup"), InsTexts::LineTitleColumn, 280),
                    rateColumn(QStringLiteral("Issuance_Rate"), InsTexts::IssuanceRateLabel),
                    rateColumn(QStringLiteral("Visit_Rate"), InsTexts::VisitRateLabel),
                    ListColumn::hidden(QStringLiteral("idInsgr")), ListColumn::hidden(QStringLiteral("isLifeIns")),
                    ListColumn::hidden(QStringLiteral("Method")),
                    ListColumn::hidden(QStringLiteral("Cost_FirstYear_Rate")),
                    ListColumn::hidden(QStringLiteral("Asset_FirstYear_Rate"))},
                   QStringLiteral("Ins_Group"), QStringLiteral("Ins_SubGroup, idInSbGr"), QStringLiteral("idInSbGr"));
    addBrowseOnly(list->navigator);
    addBrowseOnly(list->search);

    // Only while browsing, so that a change of row cannot replace rates that are being edited.
    connect(list, &EntryList::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            showRow();
    });
    connect(txt_Company_Name, &QComboBox::currentIndexChanged, this, &Tfrm_Ins_SubGroup_Rates::companyChosen);
    // Removes what the base class connected from this button to the form; otherwise a click would
    // run that handler as well as editRates().
    disconnect(cmd_Edit, nullptr, this, nullptr);
    connect(cmd_Edit, &QPushButton::clicked, this, &Tfrm_Ins_SubGroup_Rates::editRates);
    connect(btn_isLifeIns, &QPushButton::clicked, this, &Tfrm_Ins_SubGroup_Rates::openYearlyShares);
    // Switching methods toggles two buttons, the old one off and the new one on, so paintMemos()
    // can run twice for one click; it repaints from the checked id each time, so this does no
    // harm.
    connect(m_methods, &QButtonGroup::idToggled, this, &Tfrm_Ins_SubGroup_Rates::paintMemos);
    // textEdited fires for typing but not for setText(). showRow() can therefore fill all four
    // boxes first and then build the sentences once.
    for (RateBox *box : {txt_Issuance_Rate, txt_Visit_Rate, txt_Cost_FirstYear_Rate, txt_Asset_FirstYear_Rate})
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (mode() == EntryMode::Edit)
                showSentences();
        });

    // Opened from the insurer form, the list shows the insurer chosen there; from the menu, the first.
    m_idCom = Vars().SubGroupRatesForCompany ? Vars().SelectedCompanyId : -1;

    resize(1100, 720);
    setWindowState(Qt::WindowMaximized);
    startBrowsing();
}

// Gives the chooser its insurers and brings it in line with m_idCom. With no insurer set yet, the
// one the box stands on is taken over. If the wanted insurer is not among the choices, the box
// goes blank but m_idCom keeps its value, and the list is still filtered by it.
void Tfrm_Ins_SubGroup_Rates::fillCombos()
{
    // Filling and selecting change the index; without the block, each change would run
    // companyChosen() and reload the list halfway through.
    const QSignalBlocker block(txt_Company_Name);
    QSqlError error;
    if (!txt_Company_Name->fill(CompanyChoices(&error), error))
        return;
    if (m_idCom < 0)
        m_idCom = txt_Company_Name->currentId();
    else if (!txt_Company_Name->selectId(m_idCom))
        txt_Company_Name->setCurrentIndex(-1);
}

// Answers only a choice made while browsing, and ignores the blank position -1. No line is asked
// for in the reload, since the key of the former insurer's line has no place in the new list.
// showRow() is called directly so that an insurer without lines also gets its message.
void Tfrm_Ins_SubGroup_Rates::companyChosen()
{
    if (mode() != EntryMode::Browse || txt_Company_Name->currentIndex() < 0)
        return;
    m_idCom = txt_Company_Name->currentId();
    reloadList(-1);
    showRow();
}

void Tfrm_Ins_SubGroup_Rates::reloadList(int key)
{
    // The filter goes first, so the key is looked for among the lines of this insurer.
    list->setFilter(LinesOfCompany(m_idCom));
    list->reload(key);
}

void Tfrm_Ins_SubGroup_Rates::positionOn(int key) { list->positionOn(key); }

bool Tfrm_Ins_SubGroup_Rates::hasCurrentRow() const { return list->hasRow(); }

int Tfrm_Ins_SubGroup_Rates::currentKey() const { return list->currentKey(); }

QString Tfrm_Ins_SubGroup_Rates::currentDisplayName() const
{
    return LineDisplayName(list->value(QStringLiteral("Company_Name")).toString(),
                           list->value(QStringLiteral("Ins_Group")).toString(),
                           list->value(QStringLiteral("Ins_SubGroup")).toString());
}

QWidget *Tfrm_Ins_SubGroup_Rates::firstInput() const { return txt_Issuance_Rate; }

// checkedId() is -1 when no button is checked; this turns it into 0, so 0 means no method here and
// in showMethod(), and 1 to 3 are the real ones.
int Tfrm_Ins_SubGroup_Rates::checkedMethod() const { return qMax(0, m_methods->checkedId()); }

// Keeps the flag in m_life, because modeChanged(), save() and openYearlyShares() need it without
// reading the row again. Disabling the group box also disables the radio buttons, sentences and
// first-year rates inside it.
void Tfrm_Ins_SubGroup_Rates::setLifeControlsEnabled(bool life)
{
    m_life = life;
    lbl_isLifeIns->setEnabled(life);
    pnl_isLifeIns->setEnabled(life);
    btn_isLifeIns->setEnabled(life && !isEditing());
}

void Tfrm_Ins_SubGroup_Rates::modeChanged()
{
    // Lines are created and deleted in the line form: this form only edits.
    cmd_New->hide();
    cmd_Delete->hide();
    // The row is the same as before, so the remembered m_life is enough. The yearly shares stay
    // closed while the rates are being edited.
    btn_isLifeIns->setEnabled(m_life && !isEditing());
}

// Fills the header, the rates and the method from the current list row. Without a row it says so,
// clears the picture and turns the life controls off.
void Tfrm_Ins_SubGroup_Rates::showRow()
{
    if (!list->hasRow()) {
        lbl_Ins_Group->setText(InsTexts::NoLineDefined);
        Image2->clear();
        setLifeControlsEnabled(false);
        return;
    }
    {
        // Selecting the insurer of this row must not count as the user's choice: companyChosen()
        // would reload the list and call showRow() again. The braces end the block as soon as the
        // box is set.
        const QSignalBlocker block(txt_Company_Name);
        const int at = txt_Company_Name->findText(list->value(QStringLiteral("Company_Name")).toString(),
                                                  Qt::MatchExactly);
        if (at >= 0)
            txt_Company_Name->setCurrentIndex(at);
    }
    const QString group = list->value(QStringLiteral("Ins_Group")).toString();
    lbl_Ins_Group->setText(group + QStringLiteral(" - ") + list->value(QStringLiteral("Ins_SubGroup")).toString());
    Image2->setPixmap(GroupPicture(list->value(QStringLiteral("idInsgr")).toInt(), PictureSize));
    setLifeControlsEnabled(list->value(QStringLiteral("isLifeIns")).toInt() != 0);

    // All four stored numbers become box texts in one call. A rate that is null in the row reads
    // as 0.
    const RateTexts t = RateTextsOf(list->value(QStringLiteral("Issuance_Rate")).toDouble(),
                                    list->value(QStringLiteral("Visit_Rate")).toDouble(),
                                    list->value(QStringLiteral("Cost_FirstYear_Rate")).toDouble(),
                                    list->value(QStringLiteral("Asset_FirstYear_Rate")).toDouble());
    txt_Issuance_Rate->setText(t.issuance);
    txt_Visit_Rate->setText(t.visit);
    txt_Cost_FirstYear_Rate->setText(t.costFirstYear);
    txt_Asset_FirstYear_Rate->setText(t.assetFirstYear);
    // Has to follow the four setText() calls, because the sentences are built from the boxes and
    // filling them by code does not trigger the update.
    showSentences();
    // A line without a valid stored method shows none: nothing is left over from the line before.
    showMethod(ShownMethod(list->value(QStringLiteral("Method")).toInt()).value_or(0));
}

// Works from the texts in the boxes and not from the stored row, so the total and the three
// sentences follow the user's typing before anything is saved. The four texts go in the order
// issuance, visit, cost, asset; exchanging two would still compile but give wrong sentences.
void Tfrm_Ins_SubGroup_Rates::showSentences()
{
    const RateSentences s = DescribeRates({txt_Issuance_Rate->text(), txt_Visit_Rate->text(),
                                           txt_Cost_FirstYear_Rate->text(), txt_Asset_FirstYear_Rate->text()});
    lbl_Total_Rate->setText(s.total);
    mem_Method_01->setPlainText(s.method1);
    mem_Method_02->setPlainText(s.method2);
    mem_Method_03->setPlainText(s.method3);
}

// Checks the button whose id equals the method and unchecks the rest. With 3 only chk_Method_03 is
// on; with 0 no id matches and all three are off.
void Tfrm_Ins_SubGroup_Rates::showMethod(int method)
{
    // An exclusive group does not let its checked button be turned off by itself, so the rule is
    // lifted while the buttons are set. Otherwise a line without a method would keep the mark of
    // the line shown before.
    m_methods->setExclusive(false);
    for (QAbstractButton *b : m_methods->buttons())
        b->setChecked(m_methods->id(b) == method);
    m_methods->setExclusive(true);
    // Painted once more after the group is exclusive again. This also covers the case where no
    // button changed and so no idToggled came, such as the first line shown having no method.
    paintMemos();
}

// Colours the sentence of the checked method and makes the others white. With method 2 checked,
// mem_Method_02 gets ChosenMemo and the other two white; with none checked, the value is 0 and all
// three are white.
void Tfrm_Ins_SubGroup_Rates::paintMemos()
{
    const int chosen = checkedMethod();
    const std::pair<QPlainTextEdit *, int> memos[] = {{mem_Method_01, 1}, {mem_Method_02, 2}, {mem_Method_03, 3}};
    for (const auto &[m, method] : memos) {
        QPalette p = m->palette();
        const QColor colour = method == chosen ? ChosenMemo : QColor(Qt::white);
        // The colour is set for the disabled state too, because these memos are disabled along
        // with their panel when the line is not a life line and would otherwise take the style's
        // own grey.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, QPalette::Base, colour);
        m->setPalette(p);
    }
}

// Stands in for the base form's edit command, so that an empty list gets an explanation of its
// own. A click outside browsing is ignored, which keeps a running edit from being started again.
void Tfrm_Ins_SubGroup_Rates::editRates()
{
    if (mode() != EntryMode::Browse)
        return;
    if (!list->hasRow()) {
        Msg::info(this, InsTexts::NoLinesYet);
        return;
    }
    startEdit();
}

// Repeats the conditions under which the button is enabled, so a call with no line or with a line
// that is not a life line does nothing. The key of the line is handed over through Vars(), so it
// must be set before the form opens.
void Tfrm_Ins_SubGroup_Rates::openYearlyShares()
{
    if (!list->hasRow() || !m_life)
        return;
    Vars().SelectedSubGroupId = list->currentKey();
    FormHost::openModal(QStringLiteral("Tfrm_Life_Ins_Rates"), this);
}

// Saves an edit only; any other mode is refused with an empty message. The rates are passed as
// typed, in the same order as in showSentences().
EntryOutcome Tfrm_Ins_SubGroup_Rates::save(EntryMode mode, int key)
{
    if (mode != EntryMode::Edit)
        return EntryOutcome::fail(EntryOutcome::Status::Refused, QString());
    // Only a method the user can see and has chosen is written; otherwise the stored one stays.
    std::optional<int> method;
    // Both conditions are needed. A life line with method 2 checked passes 2; a line that is not a
    // life line passes nothing, even if a button in the disabled panel is checked.
    if (m_life && checkedMethod() > 0)
        method = checkedMethod();
    return UpdateLineRates(key,
                           {txt_Issuance_Rate->text(), txt_Visit_Rate->text(), txt_Cost_FirstYear_Rate->text(),
                            txt_Asset_FirstYear_Rate->text()},
                           method);
}

// Refuses whatever the key, so a delete that reaches this form by some way other than the hidden
// button changes nothing.
EntryOutcome Tfrm_Ins_SubGroup_Rates::remove(int key)
{
    Q_UNUSED(key);
    return EntryOutcome::fail(EntryOutcome::Status::Refused, QString());
}
