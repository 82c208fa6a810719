// The about window.
#include "app/forms/tid_of_soft_form.h"

#include "app/apptexts.h"
#include "app/productweb.h"
#include "app/forms/appicons.h"
#include "app/forms/categorypanel.h"
#include "common/forms/formconventions.h"
#include "common/globals.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

// Builds the whole about window in its constructor; the class has no other method of its own. The
// product address is read once and steers the rest: the icon, both names and both site links share
// one click action, and the links show only when the address is not empty. A three-column grid
// puts the icon on the left, the English texts in the middle and the Persian ones on the right.
// Public members keep the two version labels.
TID_OF_Soft_Form::TID_OF_Soft_Form(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TID_OF_Soft_Form"));
    // Keeps the grid columns in this order even when the application runs right to left; otherwise
    // column 0 with the icon would move to the right edge.
    setLayoutDirection(Qt::LeftToRight);
    setFixedSize(735, 401);
    setWindowTitle(QStringLiteral(" "));
    setAutoFillBackground(true);
    // These two roles are set on the window itself, so they win over the application palette: the
    // window stays white with dark text even under a dark colour scheme.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x1B, 0x27, 0x33));
    setPalette(pal);
    FormBehaviour::attach(this);

    const QString home = ProductWeb::address(ProductWeb::Home);
    // The address is captured by value because the connections below keep copies of this action
    // after the constructor has returned.
    auto openSite = [home] {
        if (!home.isEmpty())
            QDesktopServices::openUrl(QUrl(home));
    };

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(36, 28, 36, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(6);

    auto *icon = new ClickLabel(this);
    icon->setObjectName(QStringLiteral("img_Product"));
    icon->setPixmap(AppIcons::emblem(128));
    connect(icon, &ClickLabel::clicked, this, openSite);
    grid->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);

    auto *nameEn = new ClickLabel(this);
    nameEn->setObjectName(QStringLiteral("lbl_Name_En"));
    nameEn->setText(QStringLiteral("Korvel"));
    QFont big(QStringLiteral("Vazir"));
    big.setPixelSize(40);
    big.setBold(true);
    nameEn->setFont(big);
    nameEn->setStyleSheet(QStringLiteral("color: #144C8F;"));
    connect(nameEn, &ClickLabel::clicked, this, openSite);
    grid->addWidget(nameEn, 0, 1);
    auto *nameFa = new ClickLabel(this);
    nameFa->setObjectName(QStringLiteral("lbl_Name_Fa"));
    nameFa->setText(AppTexts::AppTitle());
    nameFa->setFont(big);
    nameFa->setStyleSheet(QStringLiteral("color: #144C8F;"));
    nameFa->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    connect(nameFa, &ClickLabel::clicked, this, openSite);
    grid->addWidget(nameFa, 0, 2);

    // Capturing by reference works here because the helper is called only inside this constructor.
    // It returns the label so that the version lines can be stored and styled.
    auto line = [&](const QString &text, int row, int col, Qt::Alignment a, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        // Absolute: a label mirrors a plain alignment for Persian text, whatever the window's direction.
        l->setAlignment(a | Qt::AlignAbsolute | Qt::AlignVCenter);
        grid->addWidget(l, row, col);
        return l;
    };
    line(AppTexts::AboutEn1(), 1, 1, Qt::AlignLeft, "lbl_Desc_En_1");
    line(AppTexts::AboutEn2(), 2, 1, Qt::AlignLeft, "lbl_Desc_En_2");
    line(AppTexts::AboutFa1(), 1, 2, Qt::AlignRight, "lbl_Desc_Fa_1");
    line(AppTexts::AboutFa2(), 2, 2, Qt::AlignRight, "lbl_Desc_Fa_2");
    lbl_Ver_En = line(AppTexts::AboutVerEn() + QString::fromLatin1(ProgramVersionText), 3, 1, Qt::AlignLeft, "lbl_Ver_En");
    lbl_Ver_Fa = line(AppTexts::AboutVerFa() + QString::fromLatin1(ProgramVersionText), 3, 2, Qt::AlignRight, "lbl_Ver_Fa");
    for (QLabel *l : {lbl_Ver_En, lbl_Ver_Fa})
        l->setStyleSheet(QStringLiteral("color: #B07A00; font-weight: bold;"));

    auto *sep = new QFrame(this);
    sep->setFrameShape(QFrame::HLine);
    sep->setStyleSheet(QStringLiteral("color: #D0D8E2;"));
    grid->addWidget(sep, 4, 0, 1, 3);

    auto *thanks = new QLabel(AppTexts::Thanks1() + QLatin1Char('\n') + AppTexts::Thanks2() + QLatin1Char('\n') + AppTexts::Thanks3(),
                              this);
    thanks->setObjectName(QStringLiteral("lbl_Thanks"));
    thanks->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    thanks->setLayoutDirection(Qt::RightToLeft);
    thanks->setStyleSheet(QStringLiteral("color: #3A4A5A;"));
    grid->addWidget(thanks, 5, 0, 1, 3);

    auto *site = new ClickLabel(this);
    site->setObjectName(QStringLiteral("lbl_Site"));
    // Shows only the host of the address, while a click opens the full address.
    site->setText(QUrl(home).host());
    site->setStyleSheet(QStringLiteral("color: #1D6FB8; text-decoration: underline;"));
    connect(site, &ClickLabel::clicked, this, openSite);
    grid->addWidget(site, 6, 1, Qt::AlignLeft);
    auto *siteFa = new ClickLabel(this);
    siteFa->setObjectName(QStringLiteral("lbl_Site_Fa"));
    siteFa->setText(QStringLiteral("وب سایت نرم افزار"));
    siteFa->setStyleSheet(QStringLiteral("color: #1D6FB8; text-decoration: underline;"));
    connect(siteFa, &ClickLabel::clicked, this, openSite);
    grid->addWidget(siteFa, 6, 2, Qt::AlignRight);
    // Without an address both links disappear; the icon and the names stay, and the check in
    // openSite makes a click on them do nothing.
    site->setVisible(!home.isEmpty());
    siteFa->setVisible(!home.isEmpty());
    // The row of thanks takes the spare height, and the two text columns share the spare width
    // equally beside the icon.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // Centres on the area left free by task bars. With a free area of 1920 x 1040 at the origin,
    // (959, 519) minus (367, 200) puts the corner at (592, 319).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
