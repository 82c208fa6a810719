// Asking for a file to write and telling the outcome, the same way in every form: a save dialog
// with the program's filters, a question before a long step, and the Persian messages after it.
// Each box carries an object name so that tests can answer it.
#pragma once

#include <QString>

class QWidget;

class SaveFile
{
public:
    // A save dialog; empty when cancelled. `suffix` (without the dot) is added when the name has
    // none. `filter` as for QFileDialog, e.g. "فایل اکسل (*.xlsx)".
    static QString ask(QWidget *parent, const QString &title, const QString &filter, const QString &suffix,
                       const QString &suggestedName = QString());
    // A folder dialog; empty when cancelled.
    static QString askFolder(QWidget *parent, const QString &title);

    // OK / Cancel with an empty caption; true on OK.
    static bool confirm(QWidget *parent, const QString &text, const QString &objectName);
    static void inform(QWidget *parent, const QString &text, const QString &objectName);
    static void warn(QWidget *parent, const QString &text, const QString &objectName);
};
