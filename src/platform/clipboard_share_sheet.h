#pragma once

#include "platform/share_sheet.h"

#include <functional>

namespace qb {

// The desktop has no share sheet: what is shared goes to the clipboard (a file as its path), and the
// notice, which the application wires at start, tells the person so.
class ClipboardShareSheet final : public ShareSheet {
public:
    enum class Shared { text, filePath };
    using Notice = std::function<void(Shared)>;

    // The one the process falls back to.
    static ClipboardShareSheet& instance();

    void setNotice(Notice notice) { _notice = std::move(notice); }

    [[nodiscard]] QCoro::Task<> shareText(QString text) override;
    [[nodiscard]] QCoro::Task<> shareFile(QString path, QString mediaType, QString fileName) override;

private:
    void copy(const QString& text, Shared shared);

    Notice _notice;
};

} // namespace qb
