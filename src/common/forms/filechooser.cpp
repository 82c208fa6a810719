// File dialogs with a folder per kind of file.
#include "common/forms/filechooser.h"

#include "common/commontexts.h"
#include "common/datafile.h"
#include "common/forms/messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {

QHash<QString, QString> &folders()
{
    static QHash<QString, QString> f;
    return f;
}

} // namespace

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

QString FileChooser::nameRefusal(const QString &fileName)
{
    QString reason;
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    const QString base = fileName.section(u'.', 0, 0).trimmed().toUpper();
    if (fileName.trimmed().isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")) {
        reason = CommonTexts::FileNameEmpty;
    } else if (std::any_of(fileName.begin(), fileName.end(), [](QChar c) { return forbidden.contains(c); })) {
        reason = CommonTexts::FileNameBadCharacters;
    } else if (std::any_of(fileName.begin(), fileName.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; })) {
        reason = CommonTexts::FileNameControlCharacter;
    } else if (fileName.endsWith(u'.') || fileName.endsWith(u' ')) {
        reason = CommonTexts::FileNameTrailingDot;
    } else {
        static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"));
        if (device.match(base).hasMatch())
            reason = CommonTexts::FileNameDevice.arg(fileName.section(u'.', 0, 0).trimmed());
    }
    if (reason.isEmpty())
        return QString();
    return CommonTexts::FileNameRefusedHead.arg(fileName) + reason + CommonTexts::FileNameRefusedTail;
}

QStringList FileChooser::run(QFileDialog &dialog, const QString &kind, const QString &suggestedName)
{
    // Prepared before the dialog's loop runs: its model reads its folders only from then on, and
    // by then it decides kinds and icons from names alone.
    Msg::prepareFileDialog(&dialog);
    dialog.setDirectory(startFolder(kind));
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    QStringList chosen;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return {};
        chosen = dialog.selectedFiles();
        if (chosen.isEmpty())
            return {};
        if (dialog.acceptMode() != QFileDialog::AcceptSave)
            break;
        // The name as typed, not as the dialog read it: it takes quotes for a list of names and
        // keeps only the first.
        const auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString typed = box ? box->text().section(u'/', -1) : QString();
        QString refused = nameRefusal(QFileInfo(chosen.constFirst()).fileName());
        if (refused.isEmpty() && typed.contains(u'"'))
            refused = nameRefusal(typed);
        if (refused.isEmpty())
            break;
        // Shown again with the name as typed, for the clerk to mend.
        Msg::warning(dialog.parentWidget(), refused);
    }
    for (const QString &path : chosen) {
        if (DataFile::isLive(path)) {
            Msg::warning(dialog.parentWidget(), CommonTexts::DataFileRefused);
            return {};
        }
    }
    const QString first = chosen.constFirst();
    folders().insert(kind, dialog.fileMode() == QFileDialog::Directory ? first : QFileInfo(first).absolutePath());
    return chosen;
}
