// Save dialogs and outcome messages.
#include "platform/forms/savefile.h"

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
    QFileDialog dialog(parent, title, suggestedName, filter);
    dialog.setObjectName(QStringLiteral("dlg_SaveFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // The same Persian dialog on every desktop, and one that tests can drive.
    Msg::prepareFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString path = dialog.selectedFiles().constFirst();
    if (!suffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    return path;
}

QString SaveFile::askFolder(QWidget *parent, const QString &title)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("dlg_SaveFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    Msg::prepareFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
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
