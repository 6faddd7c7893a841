/*
 * Shares a link and then a file through one sheet, checking the clipboard after each awaited call
 * and the collected notices at the end.
 */
#include "platform/clipboard_share_sheet.h"
#include "support/await_task.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(ClipboardShareSheet, PutsTextOrTheFilesPathOnTheClipboardAndSaysWhich)
{
    ClipboardShareSheet sheet;
    QList<ClipboardShareSheet::Shared> notices;
    sheet.setNotice([&](ClipboardShareSheet::Shared shared) { notices.append(shared); });

    awaitTask(sheet.shareText(QStringLiteral("https://quillbay.example/i/abc")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://quillbay.example/i/abc"));

    // No file is created at this path, so the share has to work from the path alone.
    awaitTask(sheet.shareFile(QStringLiteral("/tmp/contract.md"), QStringLiteral("text/markdown"),
                              QStringLiteral("contract.md")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/tmp/contract.md"));

    // Compares the whole list in order, so a missing, repeated or swapped notice fails too.
    EXPECT_EQ(notices, (QList<ClipboardShareSheet::Shared>{ClipboardShareSheet::Shared::text,
                                                           ClipboardShareSheet::Shared::filePath}));
}

} // namespace
} // namespace qb
