/*
 * Appends each shared text or file to its list in call order and completes without suspending.
 */
#include "support/platform/recording_share_sheet.h"

namespace qb {

QCoro::Task<> RecordingShareSheet::shareText(QString text)
{
    // Must run before the append, which moves `text` away.
    if (onShareText)
        onShareText(text);
    _texts.append(std::move(text));
    co_return;
}

QCoro::Task<> RecordingShareSheet::shareFile(QString path, QString mediaType, QString fileName)
{
    _files.append({std::move(path), std::move(mediaType), std::move(fileName)});
    co_return;
}

} // namespace qb
