// Insurer logo choice: four rows of seven framed cells read from the right; the choice is stored
// the moment it is clicked (there is no save step).
#include "admin/forms/tfrm_pictures.h"
#include "common/database.h"

#include "admin/admintexts.h"
#include "admin/insurerlogo.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "ui/namedwidgets.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Object names of each insurer's radio button and picture, by number.
const char *const RadioNames[] = {
    "rdio_IranIns", "rdio_sina",  "rdio_Pasargad", "rdio_AsiaIns", "rdio_Karafarin", "rdio_Parsian",
    "rdio_Moalem",  "rdio_Melat", "rdio_Alborz",   "rdio_Razi",    "rdio_saman",     "rdio_Dana",
    "rdio_Novin",   "rdio_Sarmad", "rdio_Day",     "rdio_Hafez",   "rdio_Kosar",     "rdio_Omid",
    "rdio_Ma",      "rdio_Mihan", "rdio_Etka",     "rdio_Tejarateno", "rdio_Arman",  "rdio_Markazi",
    "rdio_Hekmat",  "rdio_Tavon", "rdio_KhavarMiyane"};
// Both name lists are indexed by insurer number minus one and must keep the same order and length:
// number 1 reads entry 0, and number 27 reads the last entry, rdio_KhavarMiyane and
// img_KhavarMiyane. A new insurer needs an entry in each.
const char *const PictureNames[] = {
    "img_Iran",   "img_sina",  "img_Pasargad", "img_Asia",  "img_Karafarin", "img_Parsian", "img_Moalem",
    "img_Melat",  "img_Alborz", "img_Razi",    "img_saman", "img_Dana",      "img_Novin",   "img_Sarmad",
    "img_Day",    "img_Hafez", "img_Kosar",    "img_Omid",  "img_Ma",        "img_Mihan",   "img_Etka",
    "img_Tejarateno", "img_Arman", "img_Markazi", "img_Hekmat", "img_Tavon", "img_KhavarMiyane"};

// Carries the insurer number on the widget itself, so the shared event filter can tell which
// picture was clicked. A widget without the property reads as 0.
const char *NumberProperty = "insurerNumber";

} // namespace

// Builds one cell per insurer and ties picture and radio button together by number. A click on a
// radio button reaches choose through its toggled signal; a click on a picture goes through
// eventFilter, which checks the radio button and so takes the same way.
Tfrm_Pictures::Tfrm_Pictures(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_Pictures"));
    setWindowTitle(AdminTexts::LogoCaption);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(814, 574);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->setSpacing(10);

    auto *top = new QHBoxLayout;
    auto *heading = NamedLabel(this, "lbl_Heading", AdminTexts::LogoHeading);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    auto *own =
        NamedLabel(this, "lbl_OwnLogo",
                   QStringLiteral("لوگوی اختصاصی دفتر شما نیز در صورت درخواست به این فهرست افزوده می شود"));
    own->setStyleSheet(QStringLiteral("color: #666;"));
    top->addWidget(heading);
    top->addStretch(1);
    top->addWidget(own);
    outer->addLayout(top);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    auto *group = new QButtonGroup(this);
    // Sized before the loop because the slots are filled by insurer number, not in the order the
    // cells are made.
    m_radios.resize(InsurerLogo::Count);
    m_pictures.resize(InsurerLogo::Count);
    const QList<int> order = InsurerLogo::gridOrder();
    for (int pos = 0; pos < order.size(); ++pos) {
        // The position decides only the cell, the number everything else: position 9 goes to row 9
        // / 7 = 1 and column 9 % 7 = 2, the third from the right, whichever insurer is listed
        // there.
        const int n = order.at(pos);
        auto *cell = new QWidget(this);
        auto *cl = new QVBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(4);
        auto *frame = new QFrame(cell);
        frame->setFrameShape(QFrame::Box);
        frame->setFixedSize(74, 74);
        auto *fl = new QVBoxLayout(frame);
        fl->setContentsMargins(4, 4, 4, 4);
        auto *pic = new QLabel(frame);
        pic->setObjectName(QString::fromLatin1(PictureNames[n - 1]));
        pic->setFixedSize(64, 64);
        pic->setAlignment(Qt::AlignCenter);
        pic->setPixmap(QPixmap::fromImage(InsurerLogo::picture(n, 64)));
        pic->setCursor(Qt::PointingHandCursor);
        pic->setProperty(NumberProperty, n);
        // A plain label has no clicked signal, so its mouse events are caught by this window.
        pic->installEventFilter(this);
        fl->addWidget(pic);
        auto *radio = new QRadioButton(InsurerLogo::caption(n), cell);
        radio->setObjectName(QString::fromLatin1(RadioNames[n - 1]));
        radio->setProperty(NumberProperty, n);
        // Radio buttons exclude each other by themselves only under one parent. Here each sits in
        // its own cell, so the group is what keeps a single one checked.
        group->addButton(radio, n);
        cl->addWidget(frame, 0, Qt::AlignHCenter);
        cl->addWidget(radio, 0, Qt::AlignHCenter);
        // The grid is laid out right to left with the window, so column 0 is the rightmost.
        grid->addWidget(cell, pos / 7, pos % 7);
        m_radios[n - 1] = radio;
        m_pictures[n - 1] = pic;
        // The signal also comes from the button that loses its check, with on false, so only the
        // new choice is stored. m_showing keeps out the change that showEvent makes.
        connect(radio, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on && !m_showing)
                choose(n);
        });
    }
    outer->addLayout(grid);
    outer->addStretch(1);

    cmd_Close = NamedButton(this, "cmd_Close", AdminTexts::LogoClose);
    cmd_Close->setToolTip(AdminTexts::LogoCloseHint);
    cmd_Close->setMinimumSize(110, 34);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmd_Close);
    outer->addLayout(bottom);
    // Nothing is lost by rejecting, because each choice was already sent to storage when it was
    // clicked.
    connect(cmd_Close, &QPushButton::clicked, this, &QDialog::reject);

    FormBehaviour::attach(this);
}

void Tfrm_Pictures::showEvent(QShowEvent *event)
{
    // Showing selects the stored insurer without storing it again.
    m_showing = true;
    QSqlError e;
    // An empty optional means the read failed. A number that was read but is not valid selects
    // nothing and gives no message.
    const std::optional<int> stored = InsurerLogo::storedNumber(Db::connection(), &e);
    if (stored && InsurerLogo::isValid(*stored))
        m_radios[*stored - 1]->setChecked(true);
    // The toggled signal is handled inside setChecked, so the flag can be cleared straight
    // afterwards and later clicks store again.
    m_showing = false;
    QDialog::showEvent(event);
    // The error waits until the base class has handled the show event; the window opens all the
    // same.
    if (!stored)
        Msg::error(this, dbReadErrorMessage(e));
}

bool Tfrm_Pictures::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        const int n = watched->property(NumberProperty).toInt();
        // The number is checked before it is used as an index. Other buttons, and widgets without
        // a valid number, go on to the base class.
        if (me->button() == Qt::LeftButton && InsurerLogo::isValid(n)) {
            // setChecked on a button that is already checked sends no toggled signal, so this case
            // has to call choose directly.
            if (m_radios[n - 1]->isChecked())
                choose(n); // clicking the chosen picture again stores it again, as a click always does
            else
                m_radios[n - 1]->setChecked(true);
            // The click is used up here and does not reach the label.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Both ways of choosing end here, so this is the one place in the window that writes the number. A
// failure is told at once, since no later save step could report it.
void Tfrm_Pictures::choose(int number)
{
    QSqlError e;
    if (!InsurerLogo::store(number, &e))
        Msg::error(this, dbErrorMessage(e));
}
