// The marketer picker.
#include "basedata/forms/tfrm_visitors_quickview.h"

#include "basedata/forms/bdformtexts.h"
#include "basedata/party.h"
#include "basedata/visitor.h"
#include "common/forms/formregistry.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/partypicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Offers the marketers in a list and answers the caller through PartyPicker. The constructor
// attaches the list and fills it with reload(), which also renews the count and the name display.
// firstShown() then moves to the code the caller preset. choose() sends back code, id and caption
// and closes, while registerNew() opens the register and reloads, so a marketer just added can be
// picked.
QList<ListColumn> pickerColumns()
{
    using C = ListColumn;
    return {C::integer(QStringLiteral("VisitorCode"), BdFormTexts::QColCode, 80),
            C::text(QStringLiteral("Visitor_Family"), BdFormTexts::QColFamily, 160),
            C::text(QStringLiteral("Visitor_Name"), BdFormTexts::QColName, 120),
            C::text(QStringLiteral("Visitor_MeliCode"), BdFormTexts::QColMeliCode, 100),
            C::text(QStringLiteral("Visitor_FatherName"), BdFormTexts::QColFather, 110),
            C::text(QStringLiteral("Visitor_CardNo"), BdFormTexts::QColCardNo, 100),
            C::hidden(QStringLiteral("idVs"))};
}

} // namespace

Tfrm_visitors_QuickView::Tfrm_visitors_QuickView(QWidget *parent)
    : PickerDialog(QStringLiteral("Tfrm_visitors_QuickView"), BdFormTexts::QuickCaption, "lbl_Count", BdFormTexts::CmdSelect,
                   BdFormTexts::CmdSelectOther, parent)
{
    lbl_Count = countLabel();
    auto *m = new SqlListModel(this);
    m->setQuery(Visitors::listSql(), pickerColumns());
    m->setDefaultOrder(m->columnIndex(Visitors::defaultOrder()));
    m->setTieBreak(QStringLiteral("idVs"));
    // The list goes to the grid before reload(), which refreshes that grid and reads its current
    // row.
    setList(m);
    resize(760, 480);
    reload();
}

void Tfrm_visitors_QuickView::reload()
{
    grd_Detail->refresh();
    // The number comes from a count of its own, not from the grid; if that fails, 0 is shown.
    lbl_Count->setText(BdFormTexts::QuickCount + QString::number(Visitors::count().value_or(0)));
    showCurrent();
}

// A current row below 0 means that there is nothing to show, and the display then says so instead
// of keeping an old name.
void Tfrm_visitors_QuickView::showCurrent()
{
    if (grd_Detail->currentRow() < 0) {
        tablo->setText(BdFormTexts::NoVisitors);
        return;
    }
    tablo->setText(grd_Detail->currentValue(QStringLiteral("Visitor_Family")).toString() + QStringLiteral(" , ") +
                   grd_Detail->currentValue(QStringLiteral("Visitor_Name")).toString());
}

// The preset is a marketer code, not an id, so the search runs over the code column.
void Tfrm_visitors_QuickView::firstShown()
{
    // No preselection that matches stays on the first row, without a message.
    grd_Detail->moveToValue(QStringLiteral("VisitorCode"), PartyPicker::visitorPickPreset());
}

void Tfrm_visitors_QuickView::choose()
{
    // Without a row the caller still gets an explicit answer, and the dialog closes as accepted in
    // both cases.
    if (grd_Detail->currentRow() < 0) {
        PartyPicker::answerNoVisitor();
    } else {
        PartyPicker::answerVisitor(grd_Detail->currentValue(QStringLiteral("VisitorCode")).toInt(),
                                   grd_Detail->currentValue(QStringLiteral("idVs")).toInt(),
                                   Party::visitorCaption(grd_Detail->currentValue(QStringLiteral("Visitor_Family")).toString(),
                                                         grd_Detail->currentValue(QStringLiteral("Visitor_Name")).toString()));
    }
    accept();
}

void Tfrm_visitors_QuickView::registerNew()
{
    FormHost::openModal(QStringLiteral("Tfrm_Visitors"), this);
    {
        // The inner block ends the life of the wait box as soon as the list is read, before the
        // focus moves on.
        WaitBox wait(BdFormTexts::ProcessWait);
        reload();
    }
    // With the focus on the select button, the current row can be taken straight from the
    // keyboard.
    cmd_Select->setFocus();
}
