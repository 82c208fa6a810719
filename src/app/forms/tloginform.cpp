// The login dialog.
#include "app/forms/tloginform.h"

#include "app/apptexts.h"
#include "app/forms/tsplashform.h"
#include "app/logincheck.h"
#include "app/startupdata.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

// Runs the login: the constructor lays out the fields, loads the reminder windows from the
// database and marks the run as not logged in. The database connection must therefore be usable
// before the dialog is created, and a failed load leaves m_ready false with the reason in m_error.
// Enter in the password field and a click on the button both end in cmd_EnterClick, which passes
// the texts to CheckLogin. Success fills the shared Vars() and accepts the dialog; Esc and the
// exit button reject it. The window has no frame, so it paints its own background and handles
// dragging through an event filter.
TLoginForm::TLoginForm(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TLoginForm"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(495, 292);
    setWindowTitle(AppTexts::LoginCaption() + QString::fromLatin1(ProgramVersionText));

    const QString fieldStyle = QStringLiteral("color: white;");
    auto *userLabel = new QLabel(AppTexts::LoginUserLabel(), this);
    userLabel->setObjectName(QStringLiteral("lbl_UserName"));
    userLabel->setStyleSheet(fieldStyle);
    // Positions are absolute and are not mirrored by the right-to-left direction, so each caption
    // is placed to the right of its field by hand: the field ends at 165 + 215 = 380 and the
    // caption starts at 385.
    userLabel->setGeometry(385, 170, 90, 28);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(165, 170, 215, 28);
    auto *passLabel = new QLabel(AppTexts::LoginPassLabel(), this);
    passLabel->setObjectName(QStringLiteral("lbl_Password"));
    passLabel->setStyleSheet(fieldStyle);
    passLabel->setGeometry(385, 208, 90, 28);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setGeometry(165, 208, 215, 28);

    cmd_Enter = new QToolButton(this);
    cmd_Enter->setObjectName(QStringLiteral("cmd_Enter"));
    cmd_Enter->setToolTip(QStringLiteral("ورود به برنامه"));
    cmd_Enter->setCursor(Qt::PointingHandCursor);
    // The button spans both input rows, from 170 to 236, where the password field ends (208 + 28).
    cmd_Enter->setGeometry(85, 170, 66, 66);
    cmd_Enter->setIconSize(QSize(40, 40));
    {
        QPixmap pm(40, 40);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xF2, 0xC1, 0x4E));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 38, 38));
        // An arrow pointing left: onwards, in a right-to-left window.
        QPen pen(QColor(0x0D, 0x2C, 0x5A), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(QPointF(28, 20), QPointF(12, 20));
        p.drawLine(QPointF(18, 13), QPointF(11, 20));
        p.drawLine(QPointF(18, 27), QPointF(11, 20));
        // Painting has to be finished before the pixmap is handed to the icon.
        p.end();
        cmd_Enter->setIcon(QIcon(pm));
    }
    cmd_Enter->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid rgba(255,255,255,90); border-radius: 8px; background: rgba(255,255,255,25); }"
        "QToolButton:hover { background: rgba(255,255,255,60); }"
        "QToolButton:focus { border: 2px solid #F2C14E; }"));
    connect(cmd_Enter, &QToolButton::clicked, this, &TLoginForm::cmd_EnterClick);

    lbl_Today = new QLabel(this);
    lbl_Today->setObjectName(QStringLiteral("lbl_Today"));
    lbl_Today->setStyleSheet(QStringLiteral("color: #DCE8F7;"));
    lbl_Today->setGeometry(40, 6, 160, 22);
    lbl_Today->setLayoutDirection(Qt::LeftToRight);
    lbl_Ver_Fa = new QLabel(AppTexts::VersionPrefix() + QString::fromLatin1(ProgramVersionText), this);
    lbl_Ver_Fa->setObjectName(QStringLiteral("lbl_Ver_Fa"));
    lbl_Ver_Fa->setStyleSheet(QStringLiteral("color: #F2C14E;"));
    lbl_Ver_Fa->setGeometry(20, 258, 200, 24);

    Image4 = new QWidget(this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(0, 0, 495, 30);
    Image4->setCursor(Qt::SizeAllCursor);
    // The strip is a plain widget with no class of its own, so its mouse presses are caught in
    // eventFilter.
    Image4->installEventFilter(this);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setText(QStringLiteral("✕"));
    Image1->setToolTip(QStringLiteral("خروج از برنامه"));
    Image1->setCursor(Qt::PointingHandCursor);
    // Keeps the exit button out of the Tab order, and a click on it does not take the focus from a
    // field.
    Image1->setFocusPolicy(Qt::NoFocus);
    Image1->setGeometry(8, 6, 24, 22);
    Image1->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; font-weight: bold; }"
                                         "QToolButton:hover { color: #FF8A80; }"));
    connect(Image1, &QToolButton::clicked, this, &QDialog::reject);
    // The drag strip was created after the date label and would cover it. Raising both keeps the
    // date visible and lets the exit button receive its clicks.
    lbl_Today->raise();
    Image1->raise();

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, cmd_Enter);

    auto *conv = FormBehaviour::attach(this);
    // Esc anywhere leaves the dialog without a login, which ends the program.
    conv->setEscapeHandler([this] { reject(); });
    // Only the password field turns Enter into a login; for any other focus the handler returns
    // false. Going through click() uses the same connection as the mouse.
    conv->setEnterHandler([this](QWidget *focus) {
        if (focus == Edit2) {
            cmd_Enter->click();
            return true;
        }
        return false;
    });

    // The reminder windows of the whole run, then the state of a dialog nobody has passed yet.
    m_ready = Startup::LoadReminderWindows(Db::connection(), &m_error);
    // Cleared at each creation, so only a successful cmd_EnterClick sets it again.
    Vars().LoggedIn = false;
    // The date is copied once, so TodayJalali has to be filled before the dialog is created.
    lbl_Today->setText(Vars().TodayJalali);

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Checks the typed name and password and closes the dialog only on success. Either failure leaves
// it open with both texts as typed and the focus in the name field, ready for another try.
void TLoginForm::cmd_EnterClick()
{
    const LoginResult r = CheckLogin(Db::connection(), Edit1->text(), Edit2->text());
    // Tested before r.ok, which is false after a read error too; in the other order a database
    // failure would be reported as a wrong password.
    if (r.error.isValid()) {
        Msg::error(this, dbReadErrorMessage(r.error));
        Edit1->setFocus();
        return;
    }
    // An empty name also ends here, since CheckLogin returns its default result for it without a
    // query.
    if (!r.ok) {
        Msg::info(this, AppTexts::LoginWrong());
        Edit1->setFocus();
        return;
    }
    // Takes the name CheckLogin returns, which for a user from the table is the stored spelling
    // and not the typed one. Both values are set before accept(), so they are in place when the
    // dialog closes.
    Vars().CurrentUserName = r.userName;
    Vars().LoggedIn = true;
    accept();
}

void TLoginForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintStartupBackground(p, rect(), true);
}

// Lets the user drag the frameless window by its top strip: a left press on Image4 is consumed
// here, and everything else goes on to QDialog.
bool TLoginForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image4 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The native window handle is null until the window has been created. The window system
        // then carries out the move itself, so no mouse tracking is needed here.
        if (QWindow *w = windowHandle())
            w->startSystemMove();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
