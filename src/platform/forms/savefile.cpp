// Save dialogs and outcome messages.
#include "platform/forms/savefile.h"

#include "common/commontexts.h"
#include "common/datafile.h"
#include "common/forms/filechooser.h"
#include "common/forms/messages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

int showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &name,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    QMessageBox box(icon, QString(), QString(text).replace(u'\r', u'\n'), buttons, parent);
    box.setObjectName(name);
    box.setDefaultButton(def);
    Msg::prepareBox(&box);
    return box.exec();
}

} // namespace

QString SaveFile::ask(QWidget *parent, const QString &title, const QString &filter, const QString &suffix,
                      const QString &suggestedName)
{
    // The folder and the name are given once the dialog is prepared (FileChooser::run), never to
    // its constructor, which would look the name up before the program's icon provider is set.
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setObjectName(QStringLiteral("dlg_SaveFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // Each kind of file (by its suffix) opens where the last one of its kind was saved.
    const QStringList chosen = FileChooser::run(dialog, suffix, suggestedName);
    if (chosen.isEmpty())
        return QString();
    QString path = chosen.constFirst();
    if (!suffix.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += u'.' + suffix;
        if (DataFile::isLive(path)) {
            Msg::warning(parent, CommonTexts::DataFileRefused);
            return QString();
        }
    }
    return path;
}

QString SaveFile::askFolder(QWidget *parent, const QString &title)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("dlg_SaveFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const QStringList chosen = FileChooser::run(dialog, QStringLiteral("folder"));
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

bool SaveFile::confirm(QWidget *parent, const QString &text, const QString &objectName)
{
    return showBox(parent, QMessageBox::Question, text, objectName, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Ok) == QMessageBox::Ok;
}

void SaveFile::inform(QWidget *parent, const QString &text, const QString &objectName)
{
    showBox(parent, QMessageBox::Information, text, objectName, QMessageBox::Ok, QMessageBox::Ok);
}

void SaveFile::warn(QWidget *parent, const QString &text, const QString &objectName)
{
    showBox(parent, QMessageBox::Warning, text, objectName, QMessageBox::Ok, QMessageBox::Ok);
}
