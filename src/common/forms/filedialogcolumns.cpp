// Persian columns of the file dialogs.
#include "common/forms/filedialogcolumns.h"

#include "common/jalali.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTreeView>

namespace {

// Draws the look-in box as Qt's dialog does, with its path kept left to right.
class PathFromTheLeft : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true for a paint event keeps the box from drawing itself over this drawing; other
    // events pass through untouched.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QComboBox *>(watched);
        if (!box || event->type() != QEvent::Paint)
            return false;
        QStylePainter painter(box);
        painter.setPen(box->palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        // Takes state, palette and direction from the box, so the left-to-right direction set in
        // install() reaches the style.
        opt.initFrom(box);
        opt.editable = false;
        opt.frame = true;
        opt.currentText = box->currentText();
        opt.currentIcon = box->itemIcon(box->currentIndex());
        opt.iconSize = box->iconSize();
        opt.subControls = QStyle::SC_All;
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
        // The icon and a gap of 4 pixels share the field with the text, so their width is taken
        // off before the path is shortened.
        const int room = field.width() - opt.iconSize.width() - 4;
        // Shortening comes before the marks are added, so they stay at both ends. Cutting in the
        // middle keeps the root and the last folder in view.
        opt.currentText = LatinPart(opt.fontMetrics.elidedText(opt.currentText, Qt::ElideMiddle, room));
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
        return true;
    }
};

} // namespace

// Blanks, dots and brackets at the edge of a text take their direction from what stands beside
// them; a mark on each side settles it. The marks are invisible but real characters, so the result
// is for display and not for use as a path or name.
QString LatinPart(const QString &latin)
{
    const QChar mark(0x200E); // LEFT-TO-RIGHT MARK
    return mark + latin + mark;
}

void FileDialogColumns::install(QFileDialog *dialog)
{
    // install() may run again on the same dialog: a proxy already in place is kept, and the named
    // child looked for below prevents a second paint filter.
    if (!qobject_cast<FileDialogColumns *>(dialog->proxyModel()))
        dialog->setProxyModel(new FileDialogColumns(dialog));
    // A dialog without a child of this name skips the step. The name column is not in the list and
    // keeps its own way of sizing.
    if (auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        for (int c : {Size, Kind, Modified})
            view->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    if (auto *lookIn = dialog->findChild<QComboBox *>(QStringLiteral("lookInCombo"))) {
        lookIn->setLayoutDirection(Qt::LeftToRight);
        if (!lookIn->findChild<QObject *>(QStringLiteral("agencyPathFromTheLeft"), Qt::FindDirectChildrenOnly)) {
            auto *filter = new PathFromTheLeft(lookIn);
            filter->setObjectName(QStringLiteral("agencyPathFromTheLeft"));
            lookIn->installEventFilter(filter);
        }
    }
}

QString FileDialogColumns::kindText(bool folder, const QString &suffix)
{
    // Checked before the suffix, so a folder called "old.pdf" is still shown as a folder.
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
    // An unlisted suffix is shown itself, in capitals: "zip" appears as ZIP.
    return QStringLiteral("فایل ") + LatinPart(s.toUpper());
}

QString FileDialogColumns::sizeText(qint64 bytes)
{
    // ASCII digits, as every number of the program; the unit after the number in reading order.
    const auto scaled = [](qint64 b, qint64 unit) {
        // One decimal below ten units, none from there on: 1536 bytes give 1.5 kilobytes, 20480
        // give 20.
        const double v = double(b) / double(unit);
        return QString::number(v, 'f', v < 10 ? 1 : 0);
    };
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" بایت");
    if (bytes < 1024LL * 1024)
        return scaled(bytes, 1024) + QStringLiteral(" کیلوبایت");
    if (bytes < 1024LL * 1024 * 1024)
        return scaled(bytes, 1024LL * 1024) + QStringLiteral(" مگابایت");
    // The largest unit, so bigger files just get a larger number: 2048 gigabytes for two
    // terabytes.
    return scaled(bytes, 1024LL * 1024 * 1024) + QStringLiteral(" گیگابایت");
}

// Whether the first letter of a text that has a direction is a left-to-right one.
static bool readsLeftToRight(const QString &text)
{
    // Digits, blanks and punctuation do not decide and are skipped: "2024 report" is settled by
    // its "r". A name of digits alone ends in false and gets no marks.
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
            return true;
        case QChar::DirR:
        case QChar::DirAL:
            return false;
        default:
            break;
        }
    }
    return false;
}

QVariant FileDialogColumns::data(const QModelIndex &index, int role) const
{
    // Only the shown text is replaced; icons, paths and the other roles come from the source model
    // as they are.
    if (role != Qt::DisplayRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    if (index.column() == Name) {
        // A Latin name ("2024 report.xlsx") in its own order; the dialog picks files by their
        // names in another role, untouched.
        const QString name = QIdentityProxyModel::data(index, role).toString();
        return readsLeftToRight(name) ? LatinPart(name) : name;
    }
    // The texts are built from the file's own details, which only a file system model can give;
    // over another source its own texts stay.
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return QIdentityProxyModel::data(index, role);
    // fileInfo() expects an index of the source model, and the one passed in belongs to this
    // proxy.
    const QModelIndex at = mapToSource(index);
    const QFileInfo info = files->fileInfo(at);
    switch (index.column()) {
    case Size:
        return info.isDir() ? QString() : sizeText(info.size());
    case Kind:
        return kindText(info.isDir(), info.suffix());
    case Modified: {
        const QDateTime when = info.lastModified();
        // Without a valid time the cell stays empty, and no invalid date reaches the Jalali
        // conversion.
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
    // Other roles, such as alignment, and columns past the four known ones fall through to the
    // source's header.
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
