// The insurer register.
#include "basedata/forms/tfrm_company.h"

#include "basedata/company.h"
#include "basedata/instxt.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "ui/entrylist.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Keeps the register of insurers as a set of boxes above a list, with DataEntryForm calling the
// overrides below as the mode changes. While browsing, the current row of the list fills the
// boxes; on saving, the boxes are gathered into a CompanyInput that goes to InsertCompany or
// UpdateCompany. A new insurer may name another one in cmb_Company_Name, whose id then goes along
// with the insert. That source's lines can be looked at in the rate form, which gets its orders
// through the shared Vars().
DataEntryForm::Texts companyTexts()
{
    DataEntryForm::Texts t;
    t.caption = InsTexts::CompanyCaption;
    t.browseTitle = InsTexts::CompanyBrowseTitle;
    t.newTitle = InsTexts::CompanyNewTitle;
    t.editPrefix = InsTexts::EditPrefix;
    t.deletePrefix = InsTexts::CompanyDeletePrefix;
    t.deleteQuestion = InsTexts::CompanyDeleteQuestion;
    return t;
}

} // namespace

Tfrm_Company::Tfrm_Company(QWidget *parent) : DataEntryForm(QStringLiteral("Tfrm_Company"), companyTexts(), parent)
{
    txt_Company_Name = TextBox(pnl_View, "txt_Company_Name", InputKind::Text, 100);
    chk_Copy = new QCheckBox(InsTexts::CompanyCopyCheck, pnl_View);
    chk_Copy->setObjectName(QStringLiteral("chk_Copy"));
    cmb_Company_Name = new LookupCombo(pnl_View, "cmb_Company_Name");
    cmb_Company_Name->setMinimumWidth(220);
    cmd_Ins_SubGroup = NamedButton(pnl_View, "cmd_Ins_SubGroup", InsTexts::CompanyLinesButton);
    cmd_Ins_SubGroup->setToolTip(InsTexts::CompanyLinesHint);
    txt_Branch_Code = TextBox(pnl_View, "txt_Branch_Code", InputKind::Number);
    txt_Ceo_Name = TextBox(pnl_View, "txt_Ceo_Name");
    txt_Ceo_Tel = TextBox(pnl_View, "txt_Ceo_Tel", InputKind::Number);
    txt_Agent_Name = TextBox(pnl_View, "txt_Agent_Name");
    txt_Agent_Tel = TextBox(pnl_View, "txt_Agent_Tel", InputKind::Number);
    txt_Adress = TextBox(pnl_View, "txt_Adress");
    txt_Tel1 = TextBox(pnl_View, "txt_Tel1", InputKind::Number);
    txt_Tel2 = TextBox(pnl_View, "txt_Tel2", InputKind::Number, 11);

    auto *grid = new QGridLayout(pnl_View);
    grid->setHorizontalSpacing(10);
    auto label = [this](const QString &text) {
        auto *l = new QLabel(text, pnl_View);
        l->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
        return l;
    };
    grid->addWidget(label(InsTexts::CompanyNameLabel), 0, 0);
    grid->addWidget(txt_Company_Name, 0, 1, 1, 3);
    auto *copyRow = new QHBoxLayout;
    copyRow->addWidget(chk_Copy);
    copyRow->addWidget(cmb_Company_Name, 1);
    copyRow->addWidget(cmd_Ins_SubGroup);
    grid->addLayout(copyRow, 1, 1, 1, 3);
    grid->addWidget(label(InsTexts::BranchCodeLabel), 2, 0);
    grid->addWidget(txt_Branch_Code, 2, 1);
    auto *note = label(InsTexts::BranchCodeNote);
    // The label's palette is copied, changed and set back, so only this note turns grey.
    QPalette notePalette = note->palette();
    notePalette.setColor(QPalette::WindowText, Qt::darkGray);
    note->setPalette(notePalette);
    grid->addWidget(note, 2, 2, 1, 2);
    grid->addWidget(label(InsTexts::CeoName), 3, 0);
    grid->addWidget(txt_Ceo_Name, 3, 1);
    grid->addWidget(label(InsTexts::CeoTel), 3, 2);
    grid->addWidget(txt_Ceo_Tel, 3, 3);
    grid->addWidget(label(InsTexts::AgentName), 4, 0);
    grid->addWidget(txt_Agent_Name, 4, 1);
    grid->addWidget(label(InsTexts::AgentTel), 4, 2);
    grid->addWidget(txt_Agent_Tel, 4, 3);
    grid->addWidget(label(InsTexts::CompanyAddress), 5, 0);
    grid->addWidget(txt_Adress, 5, 1, 1, 3);
    grid->addWidget(label(InsTexts::Tel1), 6, 0);
    grid->addWidget(txt_Tel1, 6, 1);
    grid->addWidget(label(InsTexts::Tel2), 6, 2);
    grid->addWidget(txt_Tel2, 6, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);

    // The array is the tab order. A new box has to be put in here as well, or it falls outside the
    // chain.
    QWidget *order[] = {txt_Company_Name, chk_Copy,       cmb_Company_Name, cmd_Ins_SubGroup,
                        txt_Branch_Code,  txt_Ceo_Name,   txt_Ceo_Tel,      txt_Agent_Name,
                        txt_Agent_Tel,    txt_Adress,     txt_Tel1,         txt_Tel2};
    // Starts at 1 because each step ties a widget to the one before it: twelve widgets make eleven
    // links, set from first to last as Qt needs them.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    list = new EntryList(Panel3, InsTexts::CompanyListTitle);
    // showRow and currentDisplayName read the row by these field names, so a field they use has to
    // remain in this list.
    list->setQuery(CompanyListSql(),
                   {ListColumn::hidden(QStringLiteral("idCom")),
                    ListColumn::text(QStringLiteral("Company_Name"), InsTexts::CompanyNameColumn, 190),
                    ListColumn::text(QStringLiteral("Branch_Code"), InsTexts::BranchCodeColumn, 130),
                    ListColumn::text(QStringLiteral("Tel1"), InsTexts::Tel1, 110),
                    ListColumn::text(QStringLiteral("Tel2"), InsTexts::Tel2, 110),
                    ListColumn::text(QStringLiteral("Ceo_Name"), InsTexts::CeoName, 140),
                    ListColumn::text(QStringLiteral("Ceo_Tel"), InsTexts::CeoTel, 110),
                    ListColumn::text(QStringLiteral("Agent_Name"), InsTexts::AgentName, 140),
                    ListColumn::text(QStringLiteral("Agent_Tel"), InsTexts::AgentTel, 120),
                    ListColumn::text(QStringLiteral("Adress"), InsTexts::CompanyAddress, 260),
                    ListColumn::hidden(QStringLiteral("isMain"))},
                   QStringLiteral("Company_Name"), QStringLiteral("idCom"), QStringLiteral("idCom"));
    addBrowseOnly(list->navigator);
    addBrowseOnly(list->search);
    connect(list, &EntryList::currentRowChanged, this, [this] {
        // Outside Browse the boxes hold what the user is typing, and a change of row must not
        // write over it.
        if (mode() == EntryMode::Browse)
            showRow();
    });

    connect(chk_Copy, &QCheckBox::toggled, cmb_Company_Name, &QWidget::setEnabled);
    connect(cmd_Ins_SubGroup, &QPushButton::clicked, this, &Tfrm_Company::showSourceLines);

    resize(1100, 700);
    setWindowState(Qt::WindowMaximized);
    // Comes last, when the boxes and the list exist. It also has to be called from this
    // constructor, since a virtual call made in the base constructor would not reach the overrides
    // of this class.
    startBrowsing();
}

// Besides showing or hiding the three controls this drops an earlier choice, so a copy ticked for
// one insurer is not carried over to the next.
void Tfrm_Company::setCopyControlsVisible(bool on)
{
    chk_Copy->setChecked(false);
    // Set by hand because an already unticked box sends no toggled signal, and the combo would
    // keep its state.
    cmb_Company_Name->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(chk_Copy), static_cast<QWidget *>(cmb_Company_Name),
                       static_cast<QWidget *>(cmd_Ins_SubGroup)})
        w->setVisible(on);
}

void Tfrm_Company::modeChanged() { setCopyControlsVisible(true); }

// Copying belongs to new insurers only. The last call decides what is seen, so for an edit this
// has to run after modeChanged, which shows the controls.
void Tfrm_Company::editStarted() { setCopyControlsVisible(false); }

void Tfrm_Company::showSourceLines()
{
    // The flag tells the rate form to show one insurer's lines. It is taken back as soon as
    // openModal returns, so that a later opening from elsewhere is not tied to this insurer;
    // SelectedCompanyId keeps its value.
    Vars().SubGroupRatesForCompany = true;
    Vars().SelectedCompanyId = cmb_Company_Name->currentId();
    FormHost::openModal(QStringLiteral("Tfrm_Ins_SubGroup_Rates"), this);
    Vars().SubGroupRatesForCompany = false;
}

bool Tfrm_Company::hasCurrentRow() const { return list->hasRow(); }

int Tfrm_Company::currentKey() const { return list->currentKey(); }

QString Tfrm_Company::currentDisplayName() const { return list->value(QStringLiteral("Company_Name")).toString(); }

void Tfrm_Company::showRow()
{
    if (!list->hasRow())
        return;
    // The values come from the list's row, without another read of the database. Without a row the
    // method has returned above and the boxes keep their contents.
    const std::pair<QLineEdit *, const char *> fields[] = {
        {txt_Company_Name, "Company_Name"}, {txt_Branch_Code, "Branch_Code"}, {txt_Adress, "Adress"},
        {txt_Tel1, "Tel1"},                 {txt_Tel2, "Tel2"},               {txt_Ceo_Name, "Ceo_Name"},
        {txt_Ceo_Tel, "Ceo_Tel"},           {txt_Agent_Name, "Agent_Name"},   {txt_Agent_Tel, "Agent_Tel"}};
    for (const auto &[box, field] : fields)
        box->setText(list->value(QLatin1String(field)).toString());
    // Shows a long name from its beginning, as setText leaves the cursor at the end.
    txt_Company_Name->setCursorPosition(0);
}

QWidget *Tfrm_Company::firstInput() const { return txt_Company_Name; }

void Tfrm_Company::fillCombos()
{
    QSqlError error;
    cmb_Company_Name->fill(CompanyChoices(&error), error);
}

std::optional<QString> Tfrm_Company::refuseDelete()
{
    // An empty result lets the deletion go on; otherwise the text returned is the reason for
    // refusing it.
    const EntryOutcome o = CheckCompanyDeletable(currentKey());
    if (o.ok())
        return std::nullopt;
    return o.message;
}

EntryOutcome Tfrm_Company::save(EntryMode mode, int key)
{
    // The values are matched to CompanyInput by position. All of them are strings, so two in the
    // wrong order would compile and land in each other's fields.
    const CompanyInput typed{txt_Company_Name->text(), txt_Branch_Code->text(), txt_Adress->text(),
                             txt_Tel1->text(),         txt_Tel2->text(),        txt_Ceo_Name->text(),
                             txt_Ceo_Tel->text(),      txt_Agent_Name->text(),  txt_Agent_Tel->text()};
    // Used only to show the name and the agency code as normalized. `typed` was filled before the
    // boxes are rewritten, and it is what goes on to UpdateCompany or InsertCompany.
    const CompanyInput stored = NormalizedCompany(typed);
    txt_Company_Name->setText(stored.Company_Name);
    txt_Branch_Code->setText(stored.Branch_Code);
    if (mode == EntryMode::Edit)
        return UpdateCompany(key, typed);
    std::optional<int> copyFrom;
    // A ticked box with nothing chosen (index -1) leaves copyFrom empty, and the insurer is then
    // inserted without a source.
    if (chk_Copy->isChecked() && cmb_Company_Name->currentIndex() >= 0) {
        copyFrom = cmb_Company_Name->currentId();
        Vars().SelectedCompanyId = *copyFrom;
    }
    return InsertCompany(typed, copyFrom);
}

EntryOutcome Tfrm_Company::remove(int key) { return DeleteCompany(key); }

void Tfrm_Company::reloadList(int key) { list->reload(key); }

void Tfrm_Company::positionOn(int key) { list->positionOn(key); }
