// File dialogs with a folder per kind of file.
#include "common/forms/filechooser.h"

#include "common/datafile.h"
#include "common/forms/messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

QHash<QString, QString> &folders()
{
    static QHash<QString, QString> f;
    return f;
}

} // namespace

const QString FileChooser::DataFileRefused =
    QStringLiteral("فایل انتخاب شده فایل اطلاعات همین برنامه است که اکنون باز است و نمی توان آن را به این کار "
                   "برد؛ لطفا فایل دیگری را انتخاب نمایید.");

QString FileChooser::documentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !docs.isEmpty() && QFileInfo(docs).isDir() ? docs : QDir::homePath();
}

QString FileChooser::startFolder(const QString &kind)
{
    const QString last = folders().value(kind);
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : documentsFolder();
}

void FileChooser::forgetFolders()
{
    folders().clear();
}

QStringList FileChooser::run(QFileDialog &dialog, const QString &kind, const QString &suggestedName)
{
    // Prepared before the dialog's loop runs: its model reads its folders only from then on, and
    // by then it decides kinds and icons from names alone.
    Msg::prepareFileDialog(&dialog);
    dialog.setDirectory(startFolder(kind));
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    for (const QString &path : chosen) {
        if (DataFile::isLive(path)) {
            Msg::warning(dialog.parentWidget(), DataFileRefused);
            return {};
        }
    }
    const QString first = chosen.constFirst();
    folders().insert(kind, dialog.fileMode() == QFileDialog::Directory ? first : QFileInfo(first).absolutePath());
    return chosen;
}
