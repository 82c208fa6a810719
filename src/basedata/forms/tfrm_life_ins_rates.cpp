// The yearly shares of a life line.
#include "basedata/forms/tfrm_life_ins_rates.h"

#include "basedata/instxt.h"
#include "basedata/liferate.h"
#include "basedata/ratecheck.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"
#include "ui/ratebox.h"

#include <QGridLayout>
#include <QLabel>

namespace {

DataEntryForm::Texts lifeTexts()
{
    DataEntryForm::Texts t;
    t.editCaption = InsTexts::EditRateButton;
    t.caption = InsTexts::LifeCaption;
    t.browseTitle = InsTexts::LifeBrowseTitle;
    t.editPrefix = InsTexts::LifeEditPrefix;
    return t;
}

// Shared by the two share columns of lifeColumns(), so both get the same decimal format and width.
ListColumn percent(const QString &field, const QString &caption)
{
    ListColumn c;
    c.field = field;
    c.caption = caption;
    c.format = CellFormat::Decimal;
    c.width = 220;
    return c;
}

// The order counts here: the constructor sorts by position 2, which is nLifeYear only because the
// two hidden keys stand at 0 and 1. The field names are also the ones showRow() and
// currentDisplayName() ask for, so a renamed field must change there too.
QList<ListColumn> lifeColumns()
{
    return {ListColumn::hidden(QStringLiteral("idLifeRate")), ListColumn::hidden(QStringLiteral("idInSbGr")),
            ListColumn::integer(QStringLiteral("nLifeYear"), InsTexts::YearColumn, 80),
            percent(QStringLiteral("Life_Portion_Rate"), InsTexts::PortionLabel),
            percent(QStringLiteral("Life_Vosool_Rate"), InsTexts::VosoolColumn)};
}

RateBox *rateBox(QWidget *parent, const char *name)
{
    auto *box = new RateBox(parent, name);
    box->setMaximumWidth(120);
    return box;
}

} // namespace

// The line is taken from Vars() once, as the window is built. A later change of the selection does
// not move an open window to another line, since listFilter() reads m_line.
Tfrm_Life_Ins_Rates::Tfrm_Life_Ins_Rates(QWidget *parent)
    : EditOnlyGridForm(QStringLiteral("Tfrm_Life_Ins_Rates"), lifeTexts(), InsTexts::LifeListTitle,
                       LifeShareListSql(), lifeColumns(), QStringLiteral("idLifeRate"), parent),
      m_line(Vars().SelectedSubGroupId)
{
    lbl_Year = NamedLabel(pnl_View, "lbl_Year", InsTexts::YearOne);
    QFont bold = lbl_Year->font();
    bold.setBold(true);
    lbl_Year->setFont(bold);
    txt_Life_Portion_Rate = rateBox(pnl_View, "txt_Life_Portion_Rate");
    txt_Life_Vosool_Rate = rateBox(pnl_View, "txt_Life_Vosool_Rate");
    auto *inputs = new QGridLayout(pnl_View);
    inputs->addWidget(lbl_Year, 0, 0, 1, 3);
    PlaceCaptioned(inputs, 1, 0, InsTexts::PortionLabel, txt_Life_Portion_Rate);
    inputs->addWidget(new QLabel(QStringLiteral("%"), pnl_View), 1, 2);
    PlaceCaptioned(inputs, 2, 0, InsTexts::VosoolLabel, txt_Life_Vosool_Rate);
    inputs->addWidget(new QLabel(QStringLiteral("%"), pnl_View), 2, 2);
    inputs->setColumnStretch(3, 1);
    listModel()->setDefaultOrder(2);

    // A year without its row gets the default one; years already set keep their values. A line
    // that does not exist (none chosen) gets no rows.
    if (m_line > 0) {
        // The count tells two cases apart: no result means the read failed and is reported, while
        // a count of 0 means the line does not exist and is passed over without a message.
        QSqlError e;
        const std::optional<QVariant> lines =
            scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {m_line}, 0, &e);
        if (!lines) {
            Msg::error(this, dbReadErrorMessage(e));
        } else if (lines->toInt() > 0) {
            // The rows are made before startBrowsing() below, so that the list can show them from
            // the start. A failure is told, and the window still opens with whatever rows there
            // are.
            const EntryOutcome created = EnsureLifeShareRows(m_line);
            if (!created.ok())
                Msg::error(this, created.message);
        }
    }
    resize(760, 640);
    startBrowsing();
}

Tfrm_Life_Ins_Rates::~Tfrm_Life_Ins_Rates() = default;

QString Tfrm_Life_Ins_Rates::currentDisplayName() const
{
    return current(QStringLiteral("nLifeYear")).toString();
}

// Without a current row the boxes go back to zero and the heading to year one, so no figures of an
// earlier row stay on view. With one, the heading is built from the year: 7 gives the prefix, "7"
// and " :". A year that does not convert to a number falls back to the year-one heading.
void Tfrm_Life_Ins_Rates::showRow()
{
    if (!hasCurrentRow()) {
        lbl_Year->setText(InsTexts::YearOne);
        txt_Life_Portion_Rate->setRate(0);
        txt_Life_Vosool_Rate->setRate(0);
        return;
    }
    bool ok = false;
    const int year = current(QStringLiteral("nLifeYear")).toInt(&ok);
    lbl_Year->setText(ok ? InsTexts::YearPrefix + QString::number(year) + QStringLiteral(" :")
                         : InsTexts::YearOne);
    txt_Life_Portion_Rate->setRate(current(QStringLiteral("Life_Portion_Rate")).toDouble());
    txt_Life_Vosool_Rate->setRate(current(QStringLiteral("Life_Vosool_Rate")).toDouble());
}

QWidget *Tfrm_Life_Ins_Rates::firstInput() const
{
    return txt_Life_Portion_Rate;
}

// The mode is not looked at: whatever it is, the row with this key is updated. Both rates go on as
// the text in the boxes, not as numbers, so reading that text is left to UpdateLifeShare(), whose
// outcome is returned unchanged.
EntryOutcome Tfrm_Life_Ins_Rates::save(EntryMode mode, int key)
{
    Q_UNUSED(mode);
    return UpdateLifeShare(key, txt_Life_Portion_Rate->text(), txt_Life_Vosool_Rate->text());
}

// Keeps the list to the line fixed at construction; the SQL given to the base class names no line
// itself.
SqlFilter Tfrm_Life_Ins_Rates::listFilter() const
{
    return LifeShareFilter(m_line);
}

QString Tfrm_Life_Ins_Rates::emptyListMessage() const
{
    return InsTexts::NoLinesYet;
}
