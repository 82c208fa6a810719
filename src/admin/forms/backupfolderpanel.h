// The folder view and the list of earlier backups that the backup and the restore windows share.
// Both windows start in the folder last opened in either of them, or in the documents folder.
#pragma once

#include <QWidget>

class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QTreeView;

class BackupFolderPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BackupFolderPanel(bool filesSelectable, QWidget *parent = nullptr);

    QTreeView *DirectoryListBox1 = nullptr;
    QListWidget *FileListBox1 = nullptr;
    QLineEdit *lbl_Folder = nullptr; // the chosen folder, read-only

    QString folder() const { return m_folder; }
    // Opens a folder (as a click in the folder view does).
    void setFolder(const QString &path);
    // Reads the folder's backups again.
    void refresh();
    // The selected file's name, or empty.
    QString selectedFile() const;
    // Selects the file of that name in the list (as a click does); false when the list has none.
    bool selectFile(const QString &name);

    // Where both windows start: the folder last opened in either (after a backup, the backup's),
    // or the user's documents folder; never the program's folder.
    static QString lastFolder();
    // Forgets the folder last opened (the next showing starts in the documents folder).
    static void forgetLastFolder();

signals:
    // The list was read again (another folder, a refresh).
    void listRead();
    void selectionChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFileSystemModel *m_model = nullptr;
    QString m_folder;
};
