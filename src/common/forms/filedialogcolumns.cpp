// Persian columns of the file dialogs.
#include "common/forms/filedialogcolumns.h"

#include "common/jalali.h"

#include <QDateTime>
#include <QFileSystemModel>

QString LatinPart(const QString &latin)
{
    const QChar mark(0x200E); // LEFT-TO-RIGHT MARK
    return mark + latin + mark;
}

QString FileDialogColumns::kindText(bool folder, const QString &suffix)
{
    if (folder)
        return QStringLiteral("پوشه");
    const QString s = suffix.toLower();
    if (s == QLatin1String("xlsx") || s == QLatin1String("xls"))
        return QStringLiteral("فایل اکسل");
    if (s == QLatin1String("pdf"))
        return QStringLiteral("فایل ") + LatinPart(QStringLiteral("PDF"));
    if (s == QLatin1String("jpg") || s == QLatin1String("jpeg") || s == QLatin1String("png") ||
        s == QLatin1String("bmp"))
        return QStringLiteral("تصویر");
    if (s == QLatin1String("txt"))
        return QStringLiteral("فایل متنی");
    if (s.isEmpty())
        return QStringLiteral("فایل");
    return QStringLiteral("فایل ") + LatinPart(s.toUpper());
}

QString FileDialogColumns::sizeText(qint64 bytes)
{
    // ASCII digits, as every number of the program; the unit after the number in reading order.
    const auto scaled = [](qint64 b, qint64 unit) {
        const double v = double(b) / double(unit);
        return QString::number(v, 'f', v < 10 ? 1 : 0);
    };
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" بایت");
    if (bytes < 1024LL * 1024)
        return scaled(bytes, 1024) + QStringLiteral(" کیلوبایت");
    if (bytes < 1024LL * 1024 * 1024)
        return scaled(bytes, 1024LL * 1024) + QStringLiteral(" مگابایت");
    return scaled(bytes, 1024LL * 1024 * 1024) + QStringLiteral(" گیگابایت");
}

QVariant FileDialogColumns::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex at = mapToSource(index);
    const QFileInfo info = files->fileInfo(at);
    switch (index.column()) {
    case Size:
        return info.isDir() ? QString() : sizeText(info.size());
    case Kind:
        return kindText(info.isDir(), info.suffix());
    case Modified: {
        const QDateTime when = info.lastModified();
        if (!when.isValid())
            return QString();
        return JalaliFromDate(when.date()) + QStringLiteral("  ") + when.toString(QStringLiteral("HH:mm"));
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QVariant FileDialogColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case Name:
            return QStringLiteral("نام");
        case Size:
            return QStringLiteral("اندازه");
        case Kind:
            return QStringLiteral("نوع");
        case Modified:
            return QStringLiteral("تاریخ تغییر");
        default:
            break;
        }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}
