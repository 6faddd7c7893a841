#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

namespace qb {

// The user's own folder inside the shared temporary folder, "<temp>/quillbay-<uid>" with mode 0700.
// Others can plant links and files in the shared folder, so a folder already there is used only when it
// is a real folder of ours that nobody else can enter, and files inside are written whole through a
// save-and-rename. Failures throw PrivateTempFolderError.
class PrivateTempFolder {
public:
    explicit PrivateTempFolder(QString base = QDir::tempPath());

    QString path() const { return _path; }

    // Creates the folder when missing; refuses one that is a link, no folder, another user's, or open
    // to others. Answers the folder's path.
    QString ensure() const;

    // Replaces the file `name` in the folder with `bytes` (mode 0600) and answers its path. Whatever
    // stood under that name, a link included, is replaced and never written through.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QString _path;
};

} // namespace qb
