// The quick-search help window.
#include "common/forms/tfrm_quick_search_help.h"

#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Builds a modal help dialog from two static helpers, a read-only text above a picture painted in
// code, and supplies the "?" button that opens it. The picture acts out what the text explains: a
// list sorted by its first column, a few letters typed in the search box and a pointer to the row
// they lead to. The helpers read no program data, so the sample rows, the typed letters and the
// pointer have to be kept in step by hand. Each click on the button makes a new dialog.
Tfrm_Quick_Search_Help::Tfrm_Quick_Search_Help(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_Quick_Search_Help"));
    setWindowTitle(QStringLiteral("راهنمای جستجوی سریع اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    resize(692, 492);
    FormBehaviour::attach(this);

    auto *layout = new QVBoxLayout(this);
    auto *text = new QPlainTextEdit(helpText(), this);
    text->setObjectName(QStringLiteral("mem_Help"));
    text->setReadOnly(true);
    // The text keeps this height, and the stretch factor of the picture below takes whatever is
    // left when the window grows.
    text->setFixedHeight(150);
    layout->addWidget(text);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("img_Help"));
    picture->setAlignment(Qt::AlignCenter);
    // The picture is painted once at this size and the label does not scale it; a larger window
    // only adds empty space around it.
    picture->setPixmap(illustration(QSize(660, 300)));
    layout->addWidget(picture, 1);
}

// Adjacent literals join into one string, so only the three written line breaks separate
// paragraphs; the text box wraps the rest to its width.
QString Tfrm_Quick_Search_Help::helpText()
{
    return QStringLiteral(
        "هر اطلاعاتی که در برنامه ثبت می کنید، در هر فرمی که کادر جستجو دارد قابل جستجو است.\n"
        "برای جستجو ابتدا روی عنوان ستونی که می خواهید بر اساس آن جستجو کنید کلیک کنید؛ "
        "کل فهرست بر اساس همان ستون مرتب می شود (با کلیک دوباره، به ترتیب عکس) و عنوان بالای "
        "کادر جستجو هم نام همان ستون را نشان می دهد.\n"
        "سپس در کادر جستجو شروع به نوشتن کنید: با نوشتن هر حرف، فهرست به نزدیک ترین ردیفی که با "
        "آنچه نوشته اید آغاز می شود می رود.\n"
        "بیشتر وقتها نوشتن دو یا سه حرف اول برای پیدا کردن ردیف مورد نظر کافی است. "
        "با کلیدهای جهت بالا و پایین هم می توانید در فهرست جابجا شوید.");
}

// The coordinates are in pixels and count from the right edge through w, so the picture follows a
// change of width. The heights are fixed: the last row ends at 56 + 6 * 30 = 236, and a lower
// picture than that would cut the list.
QPixmap Tfrm_Quick_Search_Help::illustration(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(QColor(0xF4, 0xF6, 0xF9));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(Qt::RightToLeft);
    const int w = size.width();
    const QFont base = p.font();

    // The search label and box at the top, right to left.
    const QRect searchBox(w - 330, 14, 200, 28);
    p.setPen(Qt::black);
    p.drawText(QRect(w - 125, 14, 115, 28), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("جستجوي 'نام خانوادگی'"));
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawRect(searchBox);
    p.setPen(Qt::black);
    p.drawText(searchBox.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("محم"));

    // The list: column titles, the sorted one marked, and rows with the found one selected.
    const QStringList titles = {QStringLiteral("▲ نام خانوادگی"), QStringLiteral("نام"),
                                QStringLiteral("تلفن همراه"), QStringLiteral("کد مشتری")};
    // The rows stand in order of family name, as the mark in the first title says. The third is
    // the first one to begin with the letters in the search box; the fourth begins with them too
    // but comes later. Each row needs one text per title, because the loop below reads them by
    // column index.
    const QList<QStringList> rows = {
        {QStringLiteral("احمدی"), QStringLiteral("علی"), QStringLiteral("09121234567"), QStringLiteral("1024")},
        {QStringLiteral("رضایی"), QStringLiteral("زهرا"), QStringLiteral("09131112233"), QStringLiteral("1187")},
        {QStringLiteral("محمدی"), QStringLiteral("حسن"), QStringLiteral("09351234000"), QStringLiteral("1002")},
        {QStringLiteral("محمودی"), QStringLiteral("مریم"), QStringLiteral("09190001122"), QStringLiteral("1310")},
        {QStringLiteral("نوری"), QStringLiteral("سارا"), QStringLiteral("09124445566"), QStringLiteral("1099")},
    };
    // 20 pixels stay free on each side. At a width of 660 with four titles a column is (660 - 40)
    // / 4 = 155 wide.
    const int top = 56, rowH = 30, colW = (w - 40) / int(titles.size());
    for (int c = 0; c < titles.size(); ++c) {
        // Column 0 is the rightmost: at 660 its cell starts at 640 - 155 = 485, and column 3
        // starts at 20.
        const QRect cell(w - 20 - (c + 1) * colW, top, colW, rowH);
        p.fillRect(cell, QColor(0xDD, 0xE4, 0xEE));
        p.setPen(QColor(0xA0, 0xA8, 0xB4));
        p.drawRect(cell);
        QFont f = base;
        f.setBold(c == 0);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, titles.at(c));
    }
    p.setFont(base);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < titles.size(); ++c) {
            // Row r lies one row height lower than its index suggests, since the titles take the
            // first band; row 2 starts at 56 + 3 * 30 = 146.
            const QRect cell(w - 20 - (c + 1) * colW, top + (r + 1) * rowH, colW, rowH);
            QColor bg = (r % 2 == 0) ? Qt::white : QColor(0xEE, 0xEE, 0xEE);
            if (r == 2)
                bg = (c == 0) ? QColor(0x00, 0xFF, 0x00) : QColor(0xC8, 0xF0, 0xC8);
            p.fillRect(cell, bg);
            p.setPen(QColor(0xC8, 0xCC, 0xD2));
            p.drawRect(cell);
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, rows.at(r).at(c));
        }
    }
    // A pointer from the search box to the found row.
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
    // The line runs left from the box, down and then right to the row. At 660 it turns at x = 296
    // and ends at (475, 161), 10 pixels short of the first column and halfway down row 2. It is
    // drawn last because it crosses other cells. The 3 in the target is the found row's index plus
    // one, so it changes together with the r == 2 test above.
    const QPoint from(searchBox.left() - 4, searchBox.center().y());
    const QPoint to(w - 20 - colW - 10, top + 3 * rowH + rowH / 2);
    p.drawLine(from, QPoint(from.x() - 30, from.y()));
    p.drawLine(QPoint(from.x() - 30, from.y()), QPoint(from.x() - 30, to.y()));
    p.drawLine(QPoint(from.x() - 30, to.y()), to);
    return pm;
}

QToolButton *makeQuickSearchHelpButton(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("qHelp_1"));
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("راهنمای جستجوی سریع اطلاعات"));
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, for example in the search box.
    b->setFocusPolicy(Qt::NoFocus);
    // The parent window is looked up at the click, not here, so the button may be placed in its
    // final window after it was made.
    QObject::connect(b, &QToolButton::clicked, b, [b] { FormHost::execModal(new Tfrm_Quick_Search_Help(b->window())); });
    return b;
}
