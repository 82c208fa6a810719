// The marketer picker.
#include "basedata/forms/tfrm_visitors_quickview.h"

#include "basedata/forms/bdformtexts.h"
#include "basedata/party.h"
#include "basedata/visitor.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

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

Tfrm_visitors_QuickView::Tfrm_visitors_QuickView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_visitors_QuickView"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(BdForm::QuickCaption);

    lbl_Search = new QLabel(this);
    lbl_Search->setObjectName(QStringLiteral("lbl_Search"));
    TXT_SearchName = new QLineEdit(this);
    TXT_SearchName->setObjectName(QStringLiteral("TXT_SearchName"));
    lbl_Count = new QLabel(this);
    lbl_Count->setObjectName(QStringLiteral("lbl_Count"));
    auto *top = new QHBoxLayout;
    top->addWidget(lbl_Search);
    top->addWidget(TXT_SearchName, 1);
    top->addSpacing(20);
    top->addWidget(lbl_Count);

    m_list = new SqlListModel(this);
    m_list->setQuery(Visitors::listSql(), pickerColumns());
    m_list->setDefaultOrder(m_list->columnIndex(Visitors::defaultOrder()));
    m_list->setTieBreak(QStringLiteral("idVs"));
    grd_Detail = new DataGrid(this);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(m_list);
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);

    tablo = new QLabel(this);
    tablo->setObjectName(QStringLiteral("tablo"));
    QFont f = tablo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    tablo->setFont(f);
    QPalette p = tablo->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    tablo->setPalette(p);

    cmd_Select = new QPushButton(BdForm::CmdSelect, this);
    cmd_Select->setObjectName(QStringLiteral("cmd_Select"));
    cmd_Select_Other = new QPushButton(BdForm::CmdSelectOther, this);
    cmd_Select_Other->setObjectName(QStringLiteral("cmd_Select_Other"));
    for (QPushButton *b : {cmd_Select, cmd_Select_Other}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tablo, 1);
    bottom->addWidget(cmd_Select_Other);
    bottom->addWidget(cmd_Select);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grd_Detail, 1);
    main->addLayout(bottom);

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setSearchBox(TXT_SearchName, grd_Detail);
    // Enter anywhere chooses, whatever has the focus.
    conv->setEnterHandler([this](QWidget *) {
        choose();
        return true;
    });
    addAction(conv->calculatorAction());

    connect(cmd_Select, &QPushButton::clicked, this, &Tfrm_visitors_QuickView::choose);
    connect(cmd_Select_Other, &QPushButton::clicked, this, &Tfrm_visitors_QuickView::registerNew);
    connect(grd_Detail, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            choose();
    });
    connect(grd_Detail, &DataGrid::currentRowChanged, this, &Tfrm_visitors_QuickView::showCurrent);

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

void Tfrm_visitors_QuickView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_positioned)
        return;
    m_positioned = true;
    // No preselection that matches stays on the first row, without a message.
    grd_Detail->moveToValue(QStringLiteral("VisitorCode"), Vars().SelectedVisitorCode);
    showCurrent();
    TXT_SearchName->setFocus();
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
