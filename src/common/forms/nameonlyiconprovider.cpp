// Icons and kinds by name.
#include "common/forms/nameonlyiconprovider.h"

#include "common/forms/filedialogcolumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QMimeDatabase>

// Finds a file's icon and kind from its name and folder state, and puts one shared provider into
// dialogs and models. The icon falls from the theme's exact picture to its generic one, then to
// Qt's plain file icon.
QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    // Tested before isDir(), because a root is a folder too and would get the folder icon.
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    // By the name only: MatchExtension never reads the file.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    if (!mime.isDefault()) {
        const QIcon themed = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
        if (!themed.isNull())
            return themed;
    }
    return icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    // A folder named "a.b" would have the suffix "b", so folders pass none.
    return FileDialogColumns::kindText(info.isDir(), info.isDir() ? QString() : info.suffix());
}

NameOnlyIconProvider *NameOnlyIconProvider::shared()
{
    // Never destroyed: dialogs and models hold it until the program ends.
    static auto *provider = new NameOnlyIconProvider;
    return provider;
}

void NameOnlyIconProvider::install(QFileDialog *dialog)
{
    if (dialog->iconProvider() != shared())
        dialog->setIconProvider(shared());
}

void NameOnlyIconProvider::install(QFileSystemModel *model)
{
    if (model->iconProvider() != shared())
        model->setIconProvider(shared());
}
