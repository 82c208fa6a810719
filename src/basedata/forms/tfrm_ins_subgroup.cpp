// The insurance lines.
#include "basedata/forms/tfrm_ins_subgroup.h"

#include "basedata/company.h"
#include "basedata/instxt.h"
#include "basedata/subgroup.h"
#include "common/forms/grouppicture.h"
#include "common/insurancegroups.h"
#include "platform/forms/datagrid.h"
#include "ui/entrylist.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Side of the group picture in pixels; the life mark is half of it, 48 / 2 = 24.
constexpr int PictureSize = 48;

DataEntryForm::Texts lineTexts()
{
    DataEntryForm::Texts t;
    t.caption = InsTexts::LineCaption;
    t.browseTitle = InsTexts::LineBrowseTitle;
    t.newTitle = InsTexts::LineNewTitle;
    t.editPrefix = InsTexts::EditPrefix;
    t.deletePrefix = InsTexts::LineDeletePrefix;
    t.deleteQuestion = InsTexts::LineDeleteQuestion;
    return t;
}

// Selects by exact text. When no entry matches, findText() gives -1 and the box keeps the
// selection it had.
void selectText(QComboBox *box, const QString &text)
{
    const int at = box->findText(text, Qt::MatchExactly);
    if (at >= 0)
        box->setCurrentIndex(at);
}

} // namespace

// Places the inputs on the base form's pnl_View and the list on Panel3. startBrowsing() comes last
// because the overrides below work on these widgets, which must exist by then.
Tfrm_Ins_SubGroup::Tfrm_Ins_SubGroup(QWidget *parent)
    : DataEntryForm(QStringLiteral("Tfrm_Ins_SubGroup"), lineTexts(), parent)
{
    txt_Company_Name = new LookupCombo(pnl_View, "txt_Company_Name");
    txt_Ins_Group = new LookupCombo(pnl_View, "txt_Ins_Group");
    Image2 = NamedLabel(pnl_View, "Image2");
    Image2->setFixedSize(PictureSize, PictureSize);
    txt_Ins_SubGroup = TextBox(pnl_View, "txt_Ins_SubGroup", InputKind::Text, 150);
    chk_isLifeIns = new QCheckBox(InsTexts::IsLifeLabel, pnl_View);
    chk_isLifeIns->setObjectName(QStringLiteral("chk_isLifeIns"));
    img_isLifeIns = NamedLabel(pnl_View, "img_isLifeIns");
    img_isLifeIns->setPixmap(GroupPicture(LifeGroup, PictureSize / 2));
    img_isLifeIns->setFixedSize(PictureSize / 2, PictureSize / 2);
    for (QComboBox *box : {txt_Company_Name, txt_Ins_Group})
        box->setMinimumWidth(260);

    auto *grid = new QGridLayout(pnl_View);
    grid->setHorizontalSpacing(10);
    PlaceCaptioned(grid, 0, 0, InsTexts::InsurerLabel, txt_Company_Name);
    PlaceCaptioned(grid, 1, 0, InsTexts::GroupLabel, txt_Ins_Group);
    // The picture spans rows 0 and 1, beside the two combo boxes, in column 2.
    grid->addWidget(Image2, 0, 2, 2, 1, Qt::AlignCenter);
    PlaceCaptioned(grid, 2, 0, InsTexts::LineTitleLabel, txt_Ins_SubGroup, 2);
    auto *lifeRow = new QHBoxLayout;
    lifeRow->addWidget(chk_isLifeIns);
    lifeRow->addWidget(img_isLifeIns);
    lifeRow->addStretch(1);
    grid->addLayout(lifeRow, 3, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    setTabOrder(txt_Company_Name, txt_Ins_Group);
    setTabOrder(txt_Ins_Group, txt_Ins_SubGroup);
    setTabOrder(txt_Ins_SubGroup, chk_isLifeIns);

    list = new EntryList(Panel3, InsTexts::LineListTitle);
    // The hidden fields are part of the form's data: showRow() reads isLifeIns from the current
    // row, so it has to stay in this list although the user does not see it.
    list->setQuery(LineListSql(),
                   {ListColumn::hidden(QStringLiteral("idInSbGr")),
                    ListColumn::text(QStringLiteral("Company_Name"), InsTexts::InsurerLabel, 220),
                    ListColumn::text(QStringLiteral("Ins_Group"), InsTexts::GroupLabel, 260),
                    ListColumn::text(QStringLiteral("Ins_SubGroup"), InsTexts::LineTitleLabel, 300),
                    ListColumn::hidden(QStringLiteral("idInsgr")), ListColumn::hidden(QStringLiteral("isLifeIns"))},
                   QStringLiteral("Company_Name"), QStringLiteral("idInSbGr"), QStringLiteral("idInSbGr"));
    addBrowseOnly(list->navigator);
    addBrowseOnly(list->search);
    // Moving in the list refills the inputs only while browsing; during an edit or a new entry it
    // would overwrite what the user has typed.
    connect(list, &EntryList::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            showRow();
    });
    connect(txt_Ins_Group, &QComboBox::currentIndexChanged, this, &Tfrm_Ins_SubGroup::showGroupPicture);
    connect(chk_isLifeIns, &QCheckBox::toggled, img_isLifeIns, &QWidget::setVisible);
    // The box starts unchecked, so toggled() has not fired yet and the mark must be hidden by hand
    // once.
    img_isLifeIns->setVisible(false);

    resize(1000, 680);
    startBrowsing();
}

// Goes by the id of the selected group and not by its position in the box. An id of 0 or less
// means there is no group to draw, so the picture is cleared.
void Tfrm_Ins_SubGroup::showGroupPicture()
{
    const int group = txt_Ins_Group->currentId();
    if (group > 0)
        Image2->setPixmap(GroupPicture(group, PictureSize));
    else
        Image2->clear();
}

bool Tfrm_Ins_SubGroup::hasCurrentRow() const { return list->hasRow(); }

int Tfrm_Ins_SubGroup::currentKey() const { return list->currentKey(); }

// Named from the list row and not from the inputs, so the name stays that of the stored line while
// the user changes the boxes.
QString Tfrm_Ins_SubGroup::currentDisplayName() const
{
    return LineDisplayName(list->value(QStringLiteral("Company_Name")).toString(),
                           list->value(QStringLiteral("Ins_Group")).toString(),
                           list->value(QStringLiteral("Ins_SubGroup")).toString());
}

// Copies the current row into the inputs. Insurer and group are found by their names, so the combo
// boxes must already be filled with the same texts.
void Tfrm_Ins_SubGroup::showRow()
{
    if (!list->hasRow())
        return;
    selectText(txt_Company_Name, list->value(QStringLiteral("Company_Name")).toString());
    selectText(txt_Ins_Group, list->value(QStringLiteral("Ins_Group")).toString());
    // Called directly because currentIndexChanged does not fire when the new row has the same
    // group as the one before.
    showGroupPicture();
    txt_Ins_SubGroup->setText(list->value(QStringLiteral("Ins_SubGroup")).toString());
    // Brings the start of a long title into view; setText() leaves the cursor at the end.
    txt_Ins_SubGroup->setCursorPosition(0);
    chk_isLifeIns->setChecked(list->value(QStringLiteral("isLifeIns")).toInt() != 0);
}

QWidget *Tfrm_Ins_SubGroup::firstInput() const { return txt_Company_Name; }

// Groups are requested only if filling the insurers succeeded. The picture is renewed at the end
// in either case, to match whatever selection the group box has now.
void Tfrm_Ins_SubGroup::fillCombos()
{
    QSqlError error;
    if (txt_Company_Name->fill(CompanyChoices(&error), error))
        txt_Ins_Group->fill(GroupChoices(&error), error);
    showGroupPicture();
}

// The title is normalized in the box first and then read back from it, so the user sees the same
// text that is saved. Only Edit uses the key; any other mode inserts a new line.
EntryOutcome Tfrm_Ins_SubGroup::save(EntryMode mode, int key)
{
    txt_Ins_SubGroup->setText(NormalizedLineTitle(txt_Ins_SubGroup->text()));
    const LineInput typed{txt_Company_Name->currentId(), txt_Ins_Group->currentId(), txt_Ins_SubGroup->text(),
                          chk_isLifeIns->isChecked()};
    return mode == EntryMode::Edit ? UpdateLine(key, typed) : InsertLine(typed);
}

EntryOutcome Tfrm_Ins_SubGroup::remove(int key) { return DeleteLine(key); }

void Tfrm_Ins_SubGroup::reloadList(int key) { list->reload(key); }

void Tfrm_Ins_SubGroup::positionOn(int key) { list->positionOn(key); }
