// Putting a finished export in place. An export is written to a temporary file beside its target
// (so a failure never leaves half a file) and then moved over the target in one step. A temporary
// file is created readable by its owner only; the saved file must get the permissions of any file
// the user saves instead: those of the file it replaces, or for a new file what the user's umask
// leaves of read and write for everyone.
#pragma once

#include <QFileDevice>
#include <QString>

namespace SavedFile {

// The permissions a file saved at `target` gets.
QFileDevice::Permissions ordinaryPermissions(const QString &target);
// Gives `temporary` those permissions and moves it over `target` (replacing it in one step). False,
// with the reason in `error`, when it could not; the target is then as it was.
bool moveIntoPlace(const QString &temporary, const QString &target, QString *error = nullptr);

} // namespace SavedFile
