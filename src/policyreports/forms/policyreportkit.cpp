// The pieces the policy report forms share.
#include "policyreports/forms/policyreportkit.h"

#include "common/database.h"
#include "common/globals.h"
#include "policyreports/policyreports.h"
#include "policyreports/policyreporttexts.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace T = PolicyReportTexts;

namespace PolicyReportKit {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    QPushButton *b = NamedButton(parent, name, caption);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QComboBox *combo(QWidget *parent, const char *name, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMinimumWidth(width);
    return c;
}

QLineEdit *totalBox(QWidget *parent, const char *name)
{
    QLineEdit *b = ShownBox(parent, name, 140);
    b->setText(QStringLiteral("0"));
    b->setAlignment(Qt::AlignLeft);
    return b;
}

// The four total boxes of the issuance forms, labelled, in a row of `grid`.
void placeTotals(QWidget *form, QGridLayout *grid, const QList<QPair<QString, QLineEdit *>> &boxes)
{
    int col = 0;
    for (const auto &[label, box] : boxes) {
        grid->addWidget(new QLabel(label, form), 0, col++);
        grid->addWidget(box, 0, col++);
    }
}

QList<ReportSignature> signatures(bool withNames)
{
    const ProgramVars &v = Vars();
    return {{T::Accounting, {T::SignName + (withNames ? QStringLiteral(" ") + v.AccountantName : QString()),
                             T::SignSign, T::SignDate}},
            {T::Manager, {T::SignName + (withNames ? QStringLiteral(" ") + v.ManagerName : QString()), T::SignSign,
                          T::SignDate}}};
}

} // namespace PolicyReportKit

void FillInsurerBox(QComboBox *box)
{
    box->clear();
    box->addItem(T::AllInsurers, PolicyReports::AllInsurers);
    SqlQuery q(QStringLiteral("SELECT idCom, Company_Name FROM tbl_Company ORDER BY idCom"));
    if (q.exec())
        while (q.next())
            box->addItem(q.value(1).toString(), q.value(0));
    box->setCurrentIndex(0);
}
