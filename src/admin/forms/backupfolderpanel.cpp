// Folder view and backup list.
#include "admin/forms/backupfolderpanel.h"

#include "admin/backupservice.h"
#include "common/forms/filechooser.h"
#include "common/forms/messages.h"
#include "ui/namedwidgets.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString &lastFolderRef()
{
    static QString folder;
    return folder;
}

} // namespace

QString BackupFolderPanel::lastFolder()
{
    // Never the program's folder (the process's working folder as a rule), where the data file
    // itself lies: the folder last opened here, which after a backup is that backup's, or the
    // user's documents.
    const QString f = lastFolderRef();
    return !f.isEmpty() && QFileInfo(f).isDir() ? f : FileChooser::documentsFolder();
}

void BackupFolderPanel::forgetLastFolder()
{
    lastFolderRef().clear();
}

BackupFolderPanel::BackupFolderPanel(bool filesSelectable, QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(6);

    lbl_Folder = ShownBox(this, "lbl_Folder");
    lbl_Folder->setLayoutDirection(Qt::LeftToRight);
    lbl_Folder->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(lbl_Folder);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setEnabled(filesSelectable);
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);

    m_model = new QFileSystemModel(this);
    // Before the model reads its first folder: the data file is never opened to be looked at.
    Msg::prepareFileView(m_model);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(m_model);
    DirectoryListBox1->setLayoutDirection(Qt::LeftToRight);
    for (int c = 1; c < m_model->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setRootIndex(m_model->index(QDir::rootPath()));

    // Right to left: the file list stands at the right, the folders at the left.
    row->addWidget(FileListBox1, 1);
    row->addWidget(DirectoryListBox1, 1);
    outer->addLayout(row, 1);

    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    setFolder(m_model->filePath(current));
            });
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &BackupFolderPanel::selectionChanged);
    // The folder view finds its folders in the background: show the chosen one once it is there.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString &) {
        const QModelIndex idx = m_model->index(m_folder);
        if (idx.isValid())
            DirectoryListBox1->scrollTo(idx, QAbstractItemView::PositionAtCenter);
    });

    setFolder(lastFolder());
}

void BackupFolderPanel::setFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (!QFileInfo(clean).isDir())
        return;
    const bool changed = clean != m_folder;
    m_folder = clean;
    lastFolderRef() = clean;
    lbl_Folder->setText(QDir::toNativeSeparators(clean));
    const QModelIndex idx = m_model->index(clean);
    if (idx.isValid() && DirectoryListBox1->currentIndex() != idx) {
        DirectoryListBox1->setCurrentIndex(idx);
        DirectoryListBox1->scrollTo(idx, QAbstractItemView::PositionAtCenter);
    }
    if (changed || FileListBox1->count() == 0)
        refresh();
}

void BackupFolderPanel::refresh()
{
    FileListBox1->clear();
    FileListBox1->addItems(BackupService::backupFiles(m_folder));
    FileListBox1->setCurrentRow(-1);
    FileListBox1->clearSelection();
    emit listRead();
}

bool BackupFolderPanel::selectFile(const QString &name)
{
    const QList<QListWidgetItem *> found = FileListBox1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    FileListBox1->setCurrentItem(found.first());
    found.first()->setSelected(true);
    return true;
}

QString BackupFolderPanel::selectedFile() const
{
    const QList<QListWidgetItem *> items = FileListBox1->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void BackupFolderPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QModelIndex idx = m_model->index(m_folder);
    if (idx.isValid())
        DirectoryListBox1->scrollTo(idx, QAbstractItemView::PositionAtCenter);
}
