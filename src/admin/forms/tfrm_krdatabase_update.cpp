// Database back-fill page.
#include "admin/forms/tfrm_krdatabase_update.h"

#include "admin/admintexts.h"
#include "admin/databasebackfill.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "platform/output/httpclient.h"
#include "ui/namedwidgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shows a version text fetched over HTTP and runs the data back-fill with a progress display. The
// first showing of the page starts fetchVersion, which gets the address from DatabaseBackfill and
// fills the label later, when the answer arrives. Separately, the button or a direct caller enters
// runUpdate, which waits for DatabaseBackfill::run and feeds its percentages to the wait box and
// to Gauge1. The two paths share no state and need no order between them; each way out of
// fetchVersion emits versionShown, so a listener can wait for it whatever the result.
constexpr int VersionTimeoutMs = 10000;
}

Tfrm_krDatabase_Update::Tfrm_krDatabase_Update(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Tfrm_krDatabase_Update"));
    setWindowTitle(AdminTexts::BackfillCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 250);

    // Docked in a wide tab the page keeps its own size, at the top and in the middle.
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(12, 12, 12, 12);
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("pnl_Card"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setMaximumWidth(640);
    // Centred, the card would shrink to the wrapped footer's narrow hint and the text overflow it.
    card->setMinimumWidth(560);
    card->setMinimumHeight(225);
    page->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    page->addStretch(1);

    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 0, 0, 12);
    outer->setSpacing(16);

    auto *strip = new QFrame(card);
    strip->setObjectName(QStringLiteral("pnl_Heading"));
    // The selectors go by object name, so the colours stay within the strip and its labels;
    // renaming the strip would drop them.
    strip->setStyleSheet(QStringLiteral("#pnl_Heading { background: #2f5d8a; } #pnl_Heading QLabel { color: white; }"));
    auto *sl = new QHBoxLayout(strip);
    sl->setContentsMargins(18, 12, 18, 12);
    Label2 = NamedLabel(strip, "Label2", AdminTexts::BackfillHeading);
    lbl_Version = NamedLabel(strip, "lbl_Version", QStringLiteral("-"));
    // The text comes from a server; as plain text any markup in it appears as characters instead
    // of being rendered.
    lbl_Version->setTextFormat(Qt::PlainText);
    QFont bf = Label2->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.2);
    Label2->setFont(bf);
    lbl_Version->setFont(bf);
    sl->addWidget(Label2);
    sl->addWidget(lbl_Version);
    sl->addStretch(1);
    outer->addWidget(strip);

    cmd_Update = NamedButton(card, "cmd_Update", AdminTexts::BackfillButton);
    cmd_Update->setMinimumSize(160, 40);
    outer->addWidget(cmd_Update, 0, Qt::AlignHCenter);

    Gauge1 = new QProgressBar(card);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setTextVisible(false);
    Gauge1->setFixedHeight(12);
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar { background: #fff7c0; } QProgressBar::chunk { background: #e0b000; }"));
    QSizePolicy sp = Gauge1->sizePolicy();
    // The hidden gauge keeps its place in the layout, so nothing jumps when a run shows or hides
    // it.
    sp.setRetainSizeWhenHidden(true);
    Gauge1->setSizePolicy(sp);
    Gauge1->hide();
    auto *gl = new QHBoxLayout;
    gl->setContentsMargins(40, 0, 40, 0);
    gl->addWidget(Gauge1);
    outer->addLayout(gl);
    outer->addStretch(1);

    Label1 = NamedLabel(card, "Label1", AdminTexts::BackfillFooter);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setContentsMargins(16, 0, 16, 0);
    outer->addWidget(Label1);

    connect(cmd_Update, &QPushButton::clicked, this, [this] { runUpdate(); });
    FormBehaviour::attach(this);
}

void Tfrm_krDatabase_Update::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes on every return to the page, but the version is fetched once per page
    // object, even if that fails. The flag is set before the call, so a showing that happens while
    // fetchVersion has a message open does not start a second fetch.
    if (!m_fetched) {
        m_fetched = true;
        fetchVersion();
    }
}

bool Tfrm_krDatabase_Update::runUpdate()
{
    // Declared outside the block so that the result outlives the wait box, which is gone before
    // the closing message appears.
    DatabaseBackfill::Result r;
    {
        if (DatabaseBackfill::isUpToDate()) {
            Msg::info(this, AdminTexts::DatabaseUpToDate);
            return true;
        }
        Gauge1->setValue(0);
        Gauge1->show();
        WaitBox wait(AdminTexts::BackfillWait);
        wait.setProgress(0);
        // The callback holds references to locals of this block, so it may be called only while
        // run is working.
        r = DatabaseBackfill::run([&](int p) {
            wait.setProgress(p);
            Gauge1->setValue(p);
        });
        Gauge1->hide();
    }
    // Only Failed gives false; any other outcome shows its message as information and counts as
    // success.
    if (r.outcome == DatabaseBackfill::Outcome::Failed) {
        Msg::error(this, r.message);
        return false;
    }
    Msg::info(this, r.message);
    return true;
}

void Tfrm_krDatabase_Update::fetchVersion()
{
    lbl_Version->setText(QStringLiteral("-"));
    QString error;
    // There are two kinds of "no address": an empty optional is a failure with its text in error,
    // while an empty string means there is nothing to ask, so the "-" stays without a message.
    const std::optional<QString> address = DatabaseBackfill::versionTextUrl(Db::connection(), &error);
    if (!address) {
        Msg::error(this, error);
        emit versionShown();
        return;
    }
    const QString url = *address;
    if (url.isEmpty()) {
        emit versionShown();
        return;
    }
    // Asynchronous with a time limit: the page stays usable while the server is slow or away.
    auto *client = new HttpClient(this);
    client->get(
        QUrl(url),
        [this, client](const HttpResult &r) {
            // Trimming comes before the check, so "1.2.3" with a line break at its end is shown as
            // 1.2.3. A failed request gives an empty text and ends as "-", like a text of 33
            // characters or one of two lines.
            QString text = r.ok() ? QString::fromUtf8(r.body).trimmed() : QString();
            // A version is one short line; anything else (an error page) is not shown.
            if (text.isEmpty() || text.size() > 32 || text.contains(QLatin1Char('\n')))
                text = QStringLiteral("-");
            lbl_Version->setText(text);
            // Deletion is deferred because this code is still running inside the client's own
            // callback. If the page goes first, it deletes the client as its child.
            client->deleteLater();
            emit versionShown();
        },
        VersionTimeoutMs);
}
