// The columns of the program's file dialogs in Persian: the detail view's titles, the kind of each
// entry ("پوشه", "فایل اکسل", ...), its size in bytes, kilobytes or megabytes and its date of change
// in the Jalali calendar, each text in its right order on a right-to-left screen (a Latin part, a
// file suffix, is kept between direction marks). It stands between the dialog and Qt's file system
// model, which writes these columns in English and in the system's locale.
#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

class FileDialogColumns : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    enum Column { Name, Size, Kind, Modified };

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Gives a dialog of Qt's own these columns, wide enough for what they show, and a look-in path
    // that reads from its root on the left (a path drawn on a right-to-left line would read
    // "tmp/.../run/").
    static void install(QFileDialog *dialog);

    // What the columns show, for one file or folder.
    static QString kindText(bool folder, const QString &suffix);
    static QString sizeText(qint64 bytes);
};

// A Latin text inside a Persian one, kept in its own order between left-to-right marks.
QString LatinPart(const QString &latin);
