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

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QList<ListColumn> pickerColumns()
{
    using C = ListColumn;
    return {C::integer(QStringLiteral("VisitorCode"), BdForm::QColCode, 80),
            C::text(QStringLiteral("Visitor_Family"), BdForm::QColFamily, 160),
            C::text(QStringLiteral("Visitor_Name"), BdForm::QColName, 120),
            C::text(QStringLiteral("Visitor_MeliCode"), BdForm::QColMeliCode, 100),
            C::text(QStringLiteral("Visitor_FatherName"), BdForm::QColFather, 110),
            C::text(QStringLiteral("Visitor_CardNo"), BdForm::QColCardNo, 100),
            C::hidden(QStringLiteral("idVs"))};
}

} // namespace

Tfrm_visitors_QuickView::Tfrm_visitors_QuickView(QWidget *parent)
    : PickerDialog(QStringLiteral("Tfrm_visitors_QuickView"), BdForm::QuickCaption, "lbl_Count", BdForm::CmdSelect,
                   BdForm::CmdSelectOther, parent)
{
    lbl_Count = countLabel();
    auto *m = new SqlListModel(this);
    m->setQuery(Visitors::listSql(), pickerColumns());
    m->setDefaultOrder(m->columnIndex(Visitors::defaultOrder()));
    m->setTieBreak(QStringLiteral("idVs"));
    setList(m);
    resize(760, 480);
    reload();
}

void Tfrm_visitors_QuickView::reload()
{
    grd_Detail->refresh();
    lbl_Count->setText(BdForm::QuickCount + QString::number(Visitors::count().value_or(0)));
    showCurrent();
}

void Tfrm_visitors_QuickView::showCurrent()
{
    if (grd_Detail->currentRow() < 0) {
        tablo->setText(BdForm::NoVisitors);
        return;
    }
    tablo->setText(grd_Detail->currentValue(QStringLiteral("Visitor_Family")).toString() + QStringLiteral(" , ") +
                   grd_Detail->currentValue(QStringLiteral("Visitor_Name")).toString());
}

void Tfrm_visitors_QuickView::firstShown()
{
    // No preselection that matches stays on the first row, without a message.
    grd_Detail->moveToValue(QStringLiteral("VisitorCode"), Vars().SelectedVisitorCode);
}

void Tfrm_visitors_QuickView::choose()
{
    ProgramVars &g = Vars();
    const int row = grd_Detail->currentRow();
    if (row < 0) {
        g.SelectedVisitorCode = 0;
        g.SelectedPartyId = -1;
    } else {
        const QString code = grd_Detail->currentValue(QStringLiteral("VisitorCode")).toString();
        g.SelectedVisitorCode = code.toInt();
        g.SelectedPartyId = grd_Detail->currentValue(QStringLiteral("idVs")).toInt();
        g.SelectedPartyCodeText = code;
        g.SelectedPartyCaption = Party::visitorCaption(grd_Detail->currentValue(QStringLiteral("Visitor_Family")).toString(),
                                                       grd_Detail->currentValue(QStringLiteral("Visitor_Name")).toString());
    }
    accept();
}

void Tfrm_visitors_QuickView::registerNew()
{
    FormHost::openModal(QStringLiteral("Tfrm_Visitors"), this);
    {
        WaitBox wait(BdForm::ProcessWait);
        reload();
    }
    cmd_Select->setFocus();
}

int Tfrm_visitors_QuickView::pickInto(QLineEdit *codeBox, QWidget *parent)
{
    QString word = FirstWord(NormalizeDigits(codeBox->text()));
    if (word.isEmpty())
        word = QStringLiteral("0");
    codeBox->setText(word);
    bool isNumber = false;
    const int code = word.toInt(&isNumber);
    Vars().SelectedVisitorCode = isNumber ? code : -1;
    FormHost::execModal(new Tfrm_visitors_QuickView(parent));
    codeBox->setText(QString::number(Vars().SelectedVisitorCode));
    return Vars().SelectedVisitorCode;
}
