// The shared picker dialog.
#include "ui/pickerdialog.h"

#include "common/forms/formconventions.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Builds the widgets of a picker and leads its events into the functions the derived picker
// supplies. The select button, Enter and a double click on a row all end in choose(), the other
// button in registerNew(), and a change of row in showCurrent(). The grid stays without a model
// until the derived class calls setList, which its constructor does before the dialog is shown.
// The first show then places the list, shows its row and gives the search box the focus.
PickerDialog::PickerDialog(const QString &objectName, const QString &caption, const char *countName,
                           const QString &selectCaption, const QString &otherCaption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(caption);

    lbl_Search = NamedLabel(this, "lbl_Search");
    TXT_SearchName = TextBox(this, "TXT_SearchName");
    m_count = new QLabel(this);
    m_count->setObjectName(QLatin1String(countName));
    auto *top = new QHBoxLayout;
    top->addWidget(lbl_Search);
    top->addWidget(TXT_SearchName, 1);
    top->addSpacing(20);
    top->addWidget(m_count);

    grd_Detail = new DataGrid(this);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));

    tablo = NamedLabel(this, "tablo");
    QFont f = tablo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    tablo->setFont(f);
    QPalette p = tablo->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    tablo->setPalette(p);

    cmd_Select = new QPushButton(selectCaption, this);
    cmd_Select->setObjectName(QStringLiteral("cmd_Select"));
    cmd_Select_Other = new QPushButton(otherCaption, this);
    cmd_Select_Other->setObjectName(QStringLiteral("cmd_Select_Other"));
    for (QPushButton *b : {cmd_Select, cmd_Select_Other}) {
        // QDialog would otherwise let Enter press an auto-default button, perhaps the one that
        // registers a new entry.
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
    // Enter anywhere chooses the row the list stands on (the search has moved it there).
    conv->setEnterHandler([this](QWidget *) {
        choose();
        return true;
    });
    addAction(conv->calculatorAction());

    connect(cmd_Select, &QPushButton::clicked, this, [this] { choose(); });
    connect(cmd_Select_Other, &QPushButton::clicked, this, [this] { registerNew(); });
    connect(grd_Detail, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            choose();
    });
    // Connected before a list is set, so a row change reported while setList runs reaches
    // showCurrent too.
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] { showCurrent(); });
}

void PickerDialog::setList(SqlListModel *list)
{
    // A plain pointer that this class does not delete; list() answers null until this has run.
    m_list = list;
    grd_Detail->setListModel(list);
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);
}

void PickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events come again when a hidden dialog is shown once more; the row and the typed search
    // then stay as they were.
    if (m_shown)
        return;
    // Set before firstShown, so that a show event arriving during it does not start the work
    // twice.
    m_shown = true;
    firstShown();
    showCurrent();
    TXT_SearchName->setFocus();
}
