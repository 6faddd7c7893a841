/*
 * Shares by putting text, or a file's path, on the clipboard; both calls go through copy() and
 * finish without suspending.
 */
#include "platform/clipboard_share_sheet.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qb {

QCoro::Task<> ClipboardShareSheet::shareText(QString text)
{
    copy(text, Shared::text);
    co_return;
}

QCoro::Task<> ClipboardShareSheet::shareFile(QString path, QString, QString)
{
    copy(path, Shared::filePath);
    co_return;
}

void ClipboardShareSheet::copy(const QString& text, Shared shared)
{
    QGuiApplication::clipboard()->setText(text);
    // With no notice set, the copy still happens, silently.
    if (_notice)
        _notice(shared);
}

ClipboardShareSheet& ClipboardShareSheet::instance()
{
    static ClipboardShareSheet sheet;
    return sheet;
}

ShareSheet& ShareSheet::fallback()
{
    return ClipboardShareSheet::instance();
}

} // namespace qb
