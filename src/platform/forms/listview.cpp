// List view: find box, grid with footer, navigator. The navigator's icons are drawn here (left to
// right, mirrored for a right-to-left window) so that they look alike on every desktop style.
#include "platform/forms/listview.h"

#include "common/database.h"
#include "common/forms/messages.h"
#include "platform/platformtexts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// The icon of a navigator button, pointing left to right: `bar` a stop line at the tip, `heads`
// one or two arrow heads.
QIcon arrowIcon(int heads, bool bar, bool rightToLeft)
{
    const int s = 16;
    QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x30, 0x30));
        const int w = 6;
        const int total = heads * w + (bar ? 3 : 0);
        int x = (s - total) / 2;
        for (int i = 0; i < heads; ++i, x += w) {
            QPainterPath path;
            path.moveTo(x, 3);
            path.lineTo(x + w, s / 2.0);
            path.lineTo(x, s - 3);
            path.closeSubpath();
            p.drawPath(path);
        }
        if (bar)
            p.drawRect(QRectF(x + 1, 3, 2, s - 6));
    }
    return QIcon(QPixmap::fromImage(rightToLeft ? img.mirrored(true, false) : img));
}

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ListNavigator::ListNavigator(DataGrid *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("nav_List"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(2);
    const struct
    {
        const char *name;
        QString hint;
    } specs[] = {
        {"nav_First", PlatformTexts::NavFirst},       {"nav_PriorPage", PlatformTexts::NavPriorPage},
        {"nav_Prior", PlatformTexts::NavPrior},       {"nav_Next", PlatformTexts::NavNext},
        {"nav_NextPage", PlatformTexts::NavNextPage}, {"nav_Last", PlatformTexts::NavLast},
    };
    for (const auto &spec : specs) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(spec.name));
        b->setToolTip(spec.hint);
        b->setAutoRaise(true);
        row->addWidget(b);
        m_buttons.append(b);
    }
    drawIcons();
    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("nav_Refresh"));
    refresh->setToolTip(PlatformTexts::NavRefresh);
    refresh->setAutoRaise(true);
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    refresh->hide();
    row->addWidget(refresh);
    m_buttons.append(refresh);
    for (int b = First; b <= Refresh; ++b)
        connect(m_buttons.at(b), &QToolButton::clicked, this, [this, b] { go(Button(b)); });

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lbl_RecordInfo"));
    m_info->setMinimumWidth(m_info->fontMetrics().horizontalAdvance(QStringLiteral("0000000 از 0000000")));
    row->addSpacing(8);
    row->addWidget(m_info);
    row->addStretch(1);

    if (m_grid) {
        connect(m_grid, &DataGrid::listModelChanged, this, &ListNavigator::attach);
        connect(m_grid, &DataGrid::currentRowChanged, this, &ListNavigator::updateInfo);
    }
    attach();
}

void ListNavigator::drawIcons()
{
    // Backward buttons point to where the list starts (the right side of a right-to-left window),
    // forward ones to where it ends.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const struct
    {
        int heads;
        bool bar;
        bool back;
    } shapes[] = {{1, true, true}, {2, false, true}, {1, false, true},
                  {1, false, false}, {2, false, false}, {1, true, false}};
    for (int b = First; b <= Last; ++b)
        m_buttons.at(b)->setIcon(arrowIcon(shapes[b].heads, shapes[b].bar, shapes[b].back != rtl));
}

void ListNavigator::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange && m_buttons.size() > Last)
        drawIcons();
}

void ListNavigator::attach()
{
    if (m_model)
        m_model->disconnect(this);
    m_model = m_grid ? m_grid->rowModel() : nullptr;
    if (m_model) {
        // The grid counts after a run when it shows a footer; otherwise the navigator asks.
        connect(m_model, &ListModel::refreshed, this, [this] {
            if (m_model && m_model->isActive() && m_grid && !m_grid->footerVisible())
                m_model->computeTotalsInBackground();
            updateInfo();
        });
        connect(m_model, &ListModel::rowsCounted, this, &ListNavigator::updateInfo);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &ListNavigator::updateInfo);
    }
    updateInfo();
}

void ListNavigator::setRefreshVisible(bool on)
{
    m_buttons.at(Refresh)->setVisible(on);
}

QString ListNavigator::infoText() const
{
    const int row = m_grid ? m_grid->currentRow() : -1;
    const qint64 rows = m_model ? m_model->shownRows() : 0;
    return QString::number(row < 0 ? 0 : row + 1) + PlatformTexts::RecordOf +
           (rows < 0 ? QStringLiteral("…") : QString::number(rows));
}

void ListNavigator::updateInfo()
{
    m_info->setText(infoText());
    const int row = m_grid ? m_grid->currentRow() : -1;
    const int read = m_model ? m_model->rowCount() : 0;
    const bool more = m_model && m_model->canFetchMore(QModelIndex());
    const bool back = row > 0;
    const bool forward = read > 0 && (row < read - 1 || more);
    for (Button b : {First, PriorPage, Prior})
        m_buttons.at(b)->setEnabled(back);
    for (Button b : {Next, NextPage, Last})
        m_buttons.at(b)->setEnabled(forward);
    m_buttons.at(Refresh)->setEnabled(m_model != nullptr);
}

void ListNavigator::go(Button b)
{
    if (!m_grid || !m_model)
        return;
    if (b == Refresh) {
        m_grid->refresh();
        updateInfo();
        return;
    }
    if (m_model->rowCount() == 0)
        return;
    const int row = qMax(0, m_grid->currentRow());
    const int page = m_grid->rowsPerPage();
    int target = row;
    switch (b) {
    case First: target = 0; break;
    case PriorPage: target = row - page; break;
    case Prior: target = row - 1; break;
    case Next: target = row + 1; break;
    case NextPage: target = row + page; break;
    case Last: {
        // The last row of the list: read the rest of it first.
        WaitCursor wait;
        m_model->fetchToEnd();
        target = m_model->rowCount() - 1;
        break;
    }
    case Refresh: break;
    }
    while (target >= m_model->rowCount() && m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    m_grid->moveToRow(qBound(0, target, m_model->rowCount() - 1));
    updateInfo();
}

ListView::ListView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lst_View"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    m_findButton = new QPushButton(PlatformTexts::FindButton, this);
    m_findButton->setObjectName(QStringLiteral("cmd_Find"));
    m_findButton->setAutoDefault(false);
    m_findBox = new QLineEdit(this);
    m_findBox->setObjectName(QStringLiteral("txt_Find"));
    m_findBox->setPlaceholderText(PlatformTexts::FindPlaceholder);
    m_findBox->setMinimumWidth(160);
    m_findBox->setMaximumWidth(360);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grd_List"));
    auto *model = new SqlListModel(this);
    model->setObjectName(QStringLiteral("qry_Show"));
    m_grid->setListModel(model);
    m_grid->setFooterVisible(true);
    box->addWidget(m_grid, 1);

    // The find box and the navigator share the line under the grid, so that the grid keeps the
    // height of a line more for its rows.
    auto *bottom = new QHBoxLayout;
    m_bottom = bottom;
    m_navigator = new ListNavigator(m_grid, this);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lbl_Status"));
    m_hint->setWordWrap(true);
    m_hint->hide();
    bottom->addWidget(m_findBox, 1);
    bottom->addWidget(m_findButton);
    bottom->addWidget(m_hint, 4);
    bottom->addStretch(1);
    // The navigator takes the width of its buttons and count; a hint takes the rest.
    m_navigator->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    bottom->addWidget(m_navigator);
    box->addLayout(bottom);

    // Typing narrows the list after a short pause; Enter and the button at once.
    m_findDelay = new QTimer(this);
    m_findDelay->setSingleShot(true);
    m_findDelay->setInterval(400);
    connect(m_findDelay, &QTimer::timeout, this, &ListView::applyFind);
    connect(m_findBox, &QLineEdit::textEdited, m_findDelay, qOverload<>(&QTimer::start));
    connect(m_findBox, &QLineEdit::returnPressed, this, &ListView::applyFind);
    connect(m_findButton, &QPushButton::clicked, this, &ListView::applyFind);
}

bool ListView::refresh()
{
    SqlListModel *m = model();
    if (!m)
        return false;
    m->setFindText(m_findBox->text());
    return m_grid->refresh();
}

void ListView::setHintText(const QString &text)
{
    m_hint->setText(text);
    m_hint->setVisible(!text.isEmpty());
}

void ListView::addToBottomLine(QLayout *layout)
{
    m_bottom->insertLayout(m_bottom->indexOf(m_hint) + 1, layout);
}

void ListView::setFindVisible(bool on)
{
    m_findBox->setVisible(on);
    m_findButton->setVisible(on);
}

void ListView::setFindText(const QString &text)
{
    m_findBox->setText(text);
    applyFind();
}

void ListView::applyFind()
{
    m_findDelay->stop();
    SqlListModel *m = model();
    if (!m)
        return;
    const QString before = m->findText();
    m->setFindText(m_findBox->text());
    // A list that has not run yet stays closed; one that has runs again narrowed. A find the
    // database refuses is told, and the list shows again the rows it showed.
    if (m->isActive() && m->findText() != before && !m_grid->refresh()) {
        const QSqlError error = m->lastError();
        m->setFindText(before);
        m_findBox->setText(before);
        m_grid->refresh();
        Msg::error(this, dbReadErrorMessage(error));
    }
}
