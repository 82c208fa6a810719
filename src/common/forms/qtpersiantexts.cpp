// The Persian texts Qt's translation lacks.
#include "common/forms/qtpersiantexts.h"

#include <QHash>

namespace {

// By source text; asked only for the contexts of the print and page set-up dialogs, whose
// translation files name them under several classes from one release of Qt to the next.
const QHash<QString, QString> &printTexts()
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("Pages"), QStringLiteral("صفحه ها")},
        {QStringLiteral("Specify pages or ranges separated by commas. Ranges are specified by two numbers "
                        "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9."),
         QStringLiteral("صفحه ها یا بازه ها را با ویرگول از هم جدا کنید؛ هر بازه دو عدد است که با خط تیره از هم "
                        "جدا می شوند. برای نمونه \u20663,5-7,9\u2069 صفحه های 3، 5، 6، 7 و 9 را چاپ می کند.")},
        {QStringLiteral("Double Sided Printing"), QStringLiteral("چاپ دو رو")},
        {QStringLiteral("Off"), QStringLiteral("یک رو")},
        {QStringLiteral("Long side binding"), QStringLiteral("صحافی از لبه بلند")},
        {QStringLiteral("Short side binding"), QStringLiteral("صحافی از لبه کوتاه")},
        {QStringLiteral("Advanced"), QStringLiteral("پیشرفته")},
        {QStringLiteral("There are conflicts in some options. Please fix them."),
         QStringLiteral("برخی گزینه ها با هم ناسازگارند؛ لطفا آنها را درست کنید.")},
        {QStringLiteral("Conflicting options"), QStringLiteral("گزینه های ناسازگار")},
        {QStringLiteral("Invalid Pages Definition"), QStringLiteral("صفحه های نادرست")},
        {QStringLiteral("%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' "
                        "to define ranges and make sure ranges do not intersect with each other."),
         QStringLiteral("«\u2068%1\u2069» درست نوشته نشده است. صفحه ها و بازه ها را با ویرگول (,) از هم جدا کنید، "
                        "هر بازه را با خط تیره (-) بنویسید و بازه ها را روی هم نگذارید.")},
        {QStringLiteral("Duplex Settings Conflicts"), QStringLiteral("ناسازگاری تنظیمات چاپ دو رو")},
        {QStringLiteral("There are conflicts in duplex settings. Do you want to fix them?"),
         QStringLiteral("تنظیمات چاپ دو رو با هم ناسازگارند. آنها را درست می کنید؟")},
        {QStringLiteral("Advanced Option Conflicts"), QStringLiteral("ناسازگاری گزینه های پیشرفته")},
        {QStringLiteral("There are conflicts in some advanced options. Do you want to fix them?"),
         QStringLiteral("برخی گزینه های پیشرفته با هم ناسازگارند. آنها را درست می کنید؟")},
    };
    return texts;
}

bool printContext(const char *context)
{
    // A null context becomes an empty text, which matches none of the prefixes.
    // "QPrintPropertiesDialog" passes through "QPrint"; "QFileDialog" does not pass.
    const QLatin1String c(context ? context : "");
    for (const char *prefix : {"QPrint", "QPageSetup", "QUnixPrint", "QCups", "QPPD"})
        if (c.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

} // namespace

QString QtPersianTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    // Words such as "Off" and "Advanced" are common, and here "Off" is translated as one-sided
    // printing, so other contexts must not reach the table. A null QString tells Qt to ask the
    // next translator.
    if (!sourceText || !printContext(context))
        return QString();
    // A text not in the table gives a null QString as well, so it also goes on to the next
    // translator.
    return printTexts().value(QString::fromUtf8(sourceText));
}

QString QtPersianTexts::printerType(const QString &reported)
{
    // The types the print system gives queues that have no maker's driver of their own.
    static const QHash<QString, QString> types{
        {QStringLiteral("Local Raw Printer"), QStringLiteral("چاپگر محلی، بدون مبدل")},
        {QStringLiteral("Local System V Printer"), QStringLiteral("چاپگر محلی")},
        {QStringLiteral("Remote Printer"), QStringLiteral("چاپگر شبکه")},
        {QStringLiteral("Unknown"), QStringLiteral("ناشناخته")},
    };
    // Blanks around the name are dropped for the lookup only: " Unknown " is found, while a name
    // not in the table comes back exactly as reported, blanks included.
    return types.value(reported.trimmed(), reported);
}
