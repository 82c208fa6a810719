// The key and button reference.
#include "app/forms/tfrm_help_keys.h"

#include "app/apptexts.h"
#include "app/commandmap.h"
#include "app/forms/appicons.h"
#include "common/forms/formconventions.h"
#include "common/globals.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Fills a fixed dialog with four read-only tables that explain the buttons and keys of the main
// window and of its subordinate forms. The constructor gathers one list of rows for each page,
// mostly from texts and icon names written here and partly from the shared application texts and
// group names. The helper that builds a page turns such a list into a two-column table and hands
// it to the tab widget. Nothing is read back from the tables, so the lists must be complete before
// their page is built.
struct Row
{
    QIcon icon;
    QString key;
    QString text;
};

// Builds one page: column 0 holds the icon and key in bold, column 1 the explanation. The row
// count is set from the list at the start, so the loop can place items by index without inserting
// rows. An empty list gives a table with headers alone. The table belongs to the parent passed in,
// and the items belong to the table.
QTableWidget *page(const QList<Row> &rows, const QString &firstTitle, QWidget *parent)
{
    auto *t = new QTableWidget(int(rows.size()), 2, parent);
    t->setHorizontalHeaderLabels({firstTitle, QStringLiteral("شرح")});
    t->verticalHeader()->hide();
    // Editing, selection and focus are all switched off, so the table is plain reading matter and
    // Tab does not stop inside it.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setIconSize(QSize(32, 32));
    // The key column keeps its 150 pixels while the last column takes the remaining width, so long
    // explanations gain room when the dialog grows.
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    t->setColumnWidth(0, 150);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setDefaultSectionSize(40);
    t->setAlternatingRowColors(true);
    for (int r = 0; r < rows.size(); ++r) {
        auto *k = new QTableWidgetItem(rows.at(r).icon, rows.at(r).key);
        k->setTextAlignment(Qt::AlignCenter);
        QFont f = k->font();
        f.setBold(true);
        k->setFont(f);
        t->setItem(r, 0, k);
        t->setItem(r, 1, new QTableWidgetItem(rows.at(r).text));
    }
    return t;
}

QIcon icon(const char *name) { return AppIcons::named(QString::fromLatin1(name)); }

} // namespace

// The pages are built from complete lists, and the size is set before the dialog is centred at the
// end, because centring uses the dialog's own rectangle.
Tfrm_help_keys::Tfrm_help_keys(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_help_keys"));
    setWindowTitle(AppTexts::HelpKeysCaption());
    setLayoutDirection(Qt::RightToLeft);
    resize(839, 497);
    FormBehaviour::attach(this);

    auto group = [](int g) { return CommandMap::groupName(g); };

    QList<Row> mainButtons;
    // Groups 1 to 9 each give a row with the group's own icon and name. The name comes from the
    // command map, so a renamed group changes here as well.
    for (int g = 1; g <= 9; ++g)
        mainButtons << Row{AppIcons::group(g), QString(), QStringLiteral("ثبت، ویرایش و جستجوی بیمه نامه های ") + group(g)};
    mainButtons << Row{icon("x-office-presentation"), QString(), AppTexts::TitleVisitorChart()}
                << Row{icon("x-office-spreadsheet"), QString(), AppTexts::TitleVisitorList()}
                << Row{icon("x-office-presentation"), QString(), AppTexts::TitleCompanyChart()}
                << Row{icon("x-office-spreadsheet"), QString(), AppTexts::TitleCompanyList()}
                << Row{icon("x-office-drawing"), QString(), QStringLiteral("کارکرد مجازی نمایندگی (گزارش صدور)")}
                << Row{icon("x-office-document"), QString(), QStringLiteral("گزارشات مالی: موجودی صندوقها و تراز حسابها")}
                << Row{icon("system-users"), QString(), QStringLiteral("اطلاعات بازاریابان")}
                << Row{icon("contact-new"), QString(), QStringLiteral("اطلاعات مشتریان")}
                << Row{icon("list-remove"), QString(), QStringLiteral("برداشت از صندوق")}
                << Row{icon("list-add"), QString(), QStringLiteral("واریز به صندوق")};

    // Indexed directly by group number, so slot 0 is a filler the loop below does not read: group
    // 1 shows Ctrl+E and group 9 shows Ctrl+M. These are display texts only; a shortcut changed in
    // the command map must be changed here by hand.
    const char *const keys[] = {"", "Ctrl+E", "Ctrl+F", "Ctrl+H", "Ctrl+V", "Ctrl+L", "Ctrl+P", "Ctrl+O", "Ctrl+X", "Ctrl+M"};
    QList<Row> mainKeys;
    for (int g = 1; g <= 9; ++g)
        mainKeys << Row{QIcon(), QString::fromLatin1(keys[g]), AppTexts::HelpShowPolicy() + group(g)};

    QList<Row> subButtons = {
        {icon("document-new"), QString(), QStringLiteral("ثبت اطلاعات جدید")},
        {icon("document-save"), QStringLiteral("F12"), QStringLiteral("تایید و ذخیره اطلاعات")},
        {icon("text-x-generic"), QString(), QStringLiteral("ویرایش اطلاعات ردیف انتخاب شده")},
        {icon("edit-undo"), QString(), QStringLiteral("انصراف از ثبت یا ویرایش")},
        {icon("edit-delete"), QString(), QStringLiteral("حذف ردیف انتخاب شده")},
        {icon("list-remove"), QString(), QStringLiteral("پرداخت قسط به شرکت بیمه گر")},
        {icon("list-add"), QString(), QStringLiteral("دریافت قسط از بیمه گذار")},
        {icon("x-office-document"), QString(), QStringLiteral("ثبت الحاقیه (افزایشی یا کاهشی)")},
        {icon("system-users"), QStringLiteral("F4"), QStringLiteral("انتخاب سریع بازاریاب")},
        {icon("contact-new"), QStringLiteral("Insert"), QStringLiteral("انتخاب مشتری از فهرست مشتریان")},
        {icon("dialog-warning"), QString(), QStringLiteral("ابطال بیمه نامه")},
        {icon("document-revert"), QString(), QStringLiteral("برگشت از ابطال بیمه نامه")},
        {icon("emblem-documents"), QString(), QStringLiteral("افزودن به سند")},
        {icon("accessories-calculator"), QString(), QStringLiteral("تغییر نرخ کارمزد")},
        {icon("document-save"), QString(), QStringLiteral("ثبت، ویرایش و حذف دریافت یا پرداخت")},
        {icon("printer"), QString(), QStringLiteral("چاپ")},
        {icon("x-office-spreadsheet"), QString(), QStringLiteral("نمایش به صورت لیست")},
        {icon("x-office-presentation"), QString(), QStringLiteral("نمایش به صورت نمودار")},
        {icon("appointment-soon"), QString(), QStringLiteral("یک نگاه سریع به پرداختهای بیمه نامه عمر")},
        {icon("go-jump"), QStringLiteral("Esc"), QStringLiteral("برگشت به فرم قبلی")},
    };

    QList<Row> subKeys = {
        {QIcon(), AppTexts::KeyInsert(), AppTexts::KeyInsertText()},
        {QIcon(), QStringLiteral("F4"), AppTexts::KeyF4Text()},
        {QIcon(), QStringLiteral("F12"), AppTexts::KeyF12Text()},
        {QIcon(), QStringLiteral("Esc"), AppTexts::KeyEscText()},
        {QIcon(), QStringLiteral("Tab"), AppTexts::KeyTabText()},
        {QIcon(), QStringLiteral("Shift+Tab"), AppTexts::KeyShiftTabText()},
    };

    auto *v = new QVBoxLayout(this);
    pgc_Help = new QTabWidget(this);
    pgc_Help->setObjectName(QStringLiteral("pgc_Help"));
    pgc_Help->addTab(page(mainButtons, QStringLiteral("دکمه"), pgc_Help), AppTexts::HelpPage1());
    pgc_Help->addTab(page(mainKeys, QStringLiteral("کلید"), pgc_Help), AppTexts::HelpPage2());
    pgc_Help->addTab(page(subButtons, QStringLiteral("دکمه / کلید"), pgc_Help), AppTexts::HelpPage3());
    pgc_Help->addTab(page(subKeys, QStringLiteral("کلید"), pgc_Help), AppTexts::HelpPage4());
    pgc_Help->setCurrentIndex(0);
    v->addWidget(pgc_Help);

    // Centres the dialog on the free part of the primary screen. With a free area of 1920 by 1040
    // at the origin, the centres are (959, 519) and (419, 248), so the dialog moves to (540, 271).
    // Without a screen the position is left to the window system.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
