// The row header of the instalment lists.
#include "finance/forms/instalmentheader.h"

#include "common/textutil.h"
#include "finance/reporttexts.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QLineEdit *headerBox(QWidget *parent, const QString &name, int width)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFixedWidth(width);
    return b;
}

} // namespace

InstalmentHeader::InstalmentHeader(QWidget *form, QHBoxLayout *h, ScheduleSide side, DataGrid *grid, bool navigator)
    : m_side(side), m_grid(grid)
{
    using namespace ReportTexts;
    const bool pay = side == ScheduleSide::Pay;
    txt_InsNo = headerBox(form, QStringLiteral("txt_InsNo"), 150);
    txt_Rev = headerBox(form, QStringLiteral("txt_Rev"), 50);
    txt_GhestNo = headerBox(form, QStringLiteral("txt_GhestNo"), 80);
    txt_Ghest_Date = headerBox(form, pay ? QStringLiteral("txt_pay_Ghest_Date") : QStringLiteral("txt_Rec_Ghest_Date"), 95);
    txt_Ghest_Cost = headerBox(form, pay ? QStringLiteral("txt_pay_Ghest_Cost") : QStringLiteral("txt_Rec_Ghest_Cost"), 130);
    txt_Ghest_Cost->setLayoutDirection(Qt::LeftToRight);
    txt_Ghest_Cost->setAlignment(Qt::AlignRight);
    cmd_Settle = new QPushButton(pay ? Pay : Receive, form);
    cmd_Settle->setObjectName(pay ? QStringLiteral("cmd_Payment") : QStringLiteral("cmd_Receives"));
    cmd_Settle->setAutoDefault(false);
    h->addWidget(new QLabel(ColInsNo, form));
    h->addWidget(txt_InsNo);
    h->addWidget(new QLabel(ColRev, form));
    h->addWidget(txt_Rev);
    h->addWidget(new QLabel(ColGhestNo, form));
    h->addWidget(txt_GhestNo);
    h->addWidget(new QLabel(ColDue, form));
    h->addWidget(txt_Ghest_Date);
    h->addWidget(new QLabel(ColCost, form));
    h->addWidget(txt_Ghest_Cost);
    h->addWidget(cmd_Settle);
    h->addStretch(1);
    if (!navigator)
        return;
    const auto nav = [&](const char *name, const QString &hint, const QString &text) {
        auto *b = new QToolButton(form);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setText(text);
        b->setAutoRaise(false);
        b->setFixedWidth(34);
        h->addWidget(b);
        return b;
    };
    // Right to left: the first row's button stands to the right.
    cmd_First = nav("cmd_First", NavFirst, QStringLiteral("⏭"));
    cmd_Prior = nav("cmd_Prior", NavPrior, QStringLiteral("▶"));
    cmd_Next = nav("cmd_Next", NavNext, QStringLiteral("◀"));
    cmd_Last = nav("cmd_Last", NavLast, QStringLiteral("⏮"));
    QObject::connect(cmd_First, &QToolButton::clicked, form, [this] { moveTo(0); });
    QObject::connect(cmd_Prior, &QToolButton::clicked, form, [this] { moveTo(m_grid->currentRow() - 1); });
    QObject::connect(cmd_Next, &QToolButton::clicked, form, [this] { moveTo(m_grid->currentRow() + 1); });
    QObject::connect(cmd_Last, &QToolButton::clicked, form, [this] {
        SqlListModel *m = m_grid->listModel();
        while (m && m->canFetchMore())
            m->fetchMore();
        if (m)
            moveTo(m->rowCount() - 1);
    });
}

void InstalmentHeader::show(const SqlListModel &m, int row)
{
    if (row < 0 || row >= m.rowCount())
        return;
    const bool pay = m_side == ScheduleSide::Pay;
    txt_InsNo->setText(m.value(row, QStringLiteral("InsNo")).toString());
    const QString rev = m.value(row, QStringLiteral("Rev")).toString();
    txt_Rev->setText(rev == QLatin1String("0") ? QString() : rev);
    txt_GhestNo->setText(m.value(row, QStringLiteral("GhestNo")).toString());
    txt_Ghest_Date->setText(m.value(row, pay ? QStringLiteral("pay_Ghest_Date") : QStringLiteral("Rec_Ghest_Date")).toString());
    txt_Ghest_Cost->setText(
        FormatMoney(m.value(row, pay ? QStringLiteral("pay_Ghest_Cost") : QStringLiteral("Rec_Ghest_Cost")).toLongLong()));
}

void InstalmentHeader::moveTo(int row)
{
    SqlListModel *m = m_grid->listModel();
    if (!m || m->rowCount() == 0)
        return;
    if (row >= m->rowCount() && m->canFetchMore())
        m->fetchMore();
    row = qBound(0, row, m->rowCount() - 1);
    const int col = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m->index(row, col));
}
