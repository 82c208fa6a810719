// Running the program's file dialogs: each opens in the folder last used in this run for its kind
// of file (the user's documents folder the first time, never the program folder by default), and
// a chosen file that is the program's own data file or one of its journals is refused with a
// message, so that no export, picture or import ever writes or reads it behind SQLite's back. A
// name typed in a save dialog that cannot be a file's name (nameRefusal()) is refused with its
// reason, and the dialog comes back with the name as it was typed, to be mended.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

class FileChooser
{
public:
    // Prepares `dialog` as every file dialog of the program (Msg::prepareFileDialog), opens it in
    // the folder of `kind` with `suggestedName` proposed, and runs it. The chosen paths; empty when
    // cancelled or refused.
    static QStringList run(QFileDialog &dialog, const QString &kind, const QString &suggestedName = QString());

    // Why `fileName` (a name without its folder) cannot be the name of a file that the office may
    // copy to any computer: empty, a wildcard or another character Windows refuses in names
    // (\ / : * ? " < > |), a control character, a dot or a blank at its end (Windows drops them),
    // or the name of a Windows device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any suffix). The
    // whole Persian message; empty when the name can be used.
    static QString nameRefusal(const QString &fileName);

    // Where a dialog for `kind` opens.
    static QString startFolder(const QString &kind);
    static QString documentsFolder();
    // Forgets the folders of this run (tests).
    static void forgetFolders();
};
