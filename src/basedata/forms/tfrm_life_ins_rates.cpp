// The yearly shares of a life line.
#include "basedata/forms/tfrm_life_ins_rates.h"

#include "basedata/forms/gridrows.h"
#include "basedata/instxt.h"
#include "basedata/liferate.h"
#include "basedata/ratecheck.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

DataEntryForm::Texts lifeTexts()
{
    DataEntryForm::Texts t;
    t.caption = InsTxt::LifeCaption;
    t.browseTitle = InsTxt::LifeBrowseTitle;
    t.editPrefix = InsTxt::LifeEditPrefix;
    return t;
}

ListColumn percent(const QString &field, const QString &caption)
{
    ListColumn c;
    c.field = field;
    c.caption = caption;
    c.format = CellFormat::Decimal;
    c.width = 200;
    return c;
}

QLineEdit *rateBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(120);
    setInputKind(box, InputKind::Number);
    return box;
}

} // namespace

Tfrm_Life_Ins_Rates::Tfrm_Life_Ins_Rates(QWidget *parent)
    : DataEntryForm(QStringLiteral("Tfrm_Life_Ins_Rates"), lifeTexts(), parent),
      m_line(Vars().SelectedSubGroupId)
{
    // The inputs.
    lbl_Year = new QLabel(InsTxt::YearOne, pnl_View);
    lbl_Year->setObjectName(QStringLiteral("lbl_Year"));
    QFont bold = lbl_Year->font();
    bold.setBold(true);
    lbl_Year->setFont(bold);
    txt_Life_Portion_Rate = rateBox(pnl_View, "txt_Life_Portion_Rate");
    txt_Life_Vosool_Rate = rateBox(pnl_View, "txt_Life_Vosool_Rate");
    auto *inputs = new QGridLayout(pnl_View);
    inputs->addWidget(lbl_Year, 0, 0, 1, 3);
    inputs->addWidget(new QLabel(InsTxt::PortionLabel, pnl_View), 1, 0);
    inputs->addWidget(txt_Life_Portion_Rate, 1, 1);
    inputs->addWidget(new QLabel(QStringLiteral("%"), pnl_View), 1, 2);
    inputs->addWidget(new QLabel(InsTxt::VosoolLabel, pnl_View), 2, 0);
    inputs->addWidget(txt_Life_Vosool_Rate, 2, 1);
    inputs->addWidget(new QLabel(QStringLiteral("%"), pnl_View), 2, 2);
    inputs->setColumnStretch(3, 1);

    // The list of the thirty years.
    lbl_ListTitle = new QLabel(InsTxt::LifeListTitle, Panel3);
    lbl_ListTitle->setObjectName(QStringLiteral("lbl_ListTitle"));
    lbl_ListTitle->setFont(bold);
    grd_Detail = new DataGrid(Panel3);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    m_model = new SqlListModel(this);
    m_model->setQuery(LifeShareListSql(),
                      {ListColumn::hidden(QStringLiteral("idLifeRate")),
                       ListColumn::hidden(QStringLiteral("idInSbGr")),
                       ListColumn::integer(QStringLiteral("nLifeYear"), InsTxt::YearColumn, 80),
                       percent(QStringLiteral("Life_Portion_Rate"), InsTxt::PortionLabel),
                       percent(QStringLiteral("Life_Vosool_Rate"), InsTxt::VosoolColumn)});
    m_model->setFilter(LifeShareFilter(m_line));
    m_model->setDefaultOrder(2);
    m_model->setTieBreak(QStringLiteral("idLifeRate"));
    grd_Detail->setListModel(m_model);
    auto *list = new QVBoxLayout(Panel3);
    list->setContentsMargins(0, 0, 0, 0);
    list->addWidget(lbl_ListTitle);
    list->addWidget(grd_Detail);
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            showRow();
    });

    // Edit only: the change of a year's share.
    cmd_Edit->setText(InsTxt::EditRateButton);
    disconnect(cmd_Edit, &QPushButton::clicked, this, &DataEntryForm::startEdit);
    connect(cmd_Edit, &QPushButton::clicked, this, &Tfrm_Life_Ins_Rates::editShare);

    // A year without its row gets the default one; years already set keep their values. A line
    // that does not exist (none chosen) gets no rows.
    if (m_line > 0 &&
        scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {m_line}).toInt() >
            0) {
        const EntryOutcome created = EnsureLifeShareRows(m_line);
        if (!created.ok())
            Msg::error(this, created.message);
    }
    resize(760, 640);
    startBrowsing();
}

Tfrm_Life_Ins_Rates::~Tfrm_Life_Ins_Rates() = default;

void Tfrm_Life_Ins_Rates::editShare()
{
    if (mode() != EntryMode::Browse)
        return;
    if (!hasCurrentRow()) {
        Msg::info(this, InsTxt::NoLinesYet);
        return;
    }
    startEdit();
}

bool Tfrm_Life_Ins_Rates::hasCurrentRow() const
{
    return grd_Detail->currentRow() >= 0;
}

int Tfrm_Life_Ins_Rates::currentKey() const
{
    return grd_Detail->currentValue(QStringLiteral("idLifeRate")).toInt();
}

QString Tfrm_Life_Ins_Rates::currentDisplayName() const
{
    return grd_Detail->currentValue(QStringLiteral("nLifeYear")).toString();
}

void Tfrm_Life_Ins_Rates::showRow()
{
    if (!hasCurrentRow()) {
        lbl_Year->setText(InsTxt::YearOne);
        txt_Life_Portion_Rate->setText(QStringLiteral("0"));
        txt_Life_Vosool_Rate->setText(QStringLiteral("0"));
        return;
    }
    bool ok = false;
    const int year = grd_Detail->currentValue(QStringLiteral("nLifeYear")).toInt(&ok);
    lbl_Year->setText(ok ? InsTxt::YearPrefix + QString::number(year) + QStringLiteral(" :")
                         : InsTxt::YearOne);
    txt_Life_Portion_Rate->setText(
        RateText(grd_Detail->currentValue(QStringLiteral("Life_Portion_Rate")).toDouble()));
    txt_Life_Vosool_Rate->setText(
        RateText(grd_Detail->currentValue(QStringLiteral("Life_Vosool_Rate")).toDouble()));
}

QWidget *Tfrm_Life_Ins_Rates::firstInput() const
{
    return txt_Life_Portion_Rate;
}

EntryOutcome Tfrm_Life_Ins_Rates::save(EntryMode mode, int key)
{
    Q_UNUSED(mode);
    return UpdateLifeShare(key, txt_Life_Portion_Rate->text(), txt_Life_Vosool_Rate->text());
}

EntryOutcome Tfrm_Life_Ins_Rates::remove(int key)
{
    // The yearly rows go with their line only; this form never deletes one.
    Q_UNUSED(key);
    return EntryOutcome::fail(EntryOutcome::Status::Refused, QString());
}

void Tfrm_Life_Ins_Rates::reloadList(int key)
{
    if (!grd_Detail->refresh())
        Msg::error(this, dbErrorMessage(m_model->lastError()));
    positionOn(key);
}

void Tfrm_Life_Ins_Rates::positionOn(int key)
{
    SelectRowByKey(grd_Detail, QStringLiteral("idLifeRate"), key);
}

void Tfrm_Life_Ins_Rates::modeChanged()
{
    cmd_New->setVisible(false);
    cmd_Delete->setVisible(false);
}
