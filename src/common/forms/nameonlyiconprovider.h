// The icons and kinds of files in the program's file dialogs and folder views, decided from the
// file's name alone. Qt's own provider opens a file whose name has no known extension to look at
// its first bytes; opening and closing the data file (or its journal) that way would drop the
// locks SQLite holds on it, and another desk closing the file would then delete the journal this
// program still writes into. Every file dialog and every file system model the program shows uses
// this provider, set before the model reads its first folder.
#pragma once

#include <QFileIconProvider>

class QFileDialog;
class QFileSystemModel;

class NameOnlyIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

    // The one provider of the program (it lives as long as the program).
    static NameOnlyIconProvider *shared();
    static void install(QFileDialog *dialog);
    static void install(QFileSystemModel *model);
};
