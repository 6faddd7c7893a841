#pragma once

#include "platform/share_sheet.h"

#include <QList>
#include <functional>

namespace qb {

// Records what is shared instead of offering it.
class RecordingShareSheet final : public ShareSheet {
public:
    struct SharedFile {
        QString path;
        QString mediaType;
        QString fileName;
        bool operator==(const SharedFile&) const = default;
    };

    const QList<QString>& texts() const { return _texts; }
    const QList<SharedFile>& files() const { return _files; }
    // Told of each text as it is shared, before it is recorded.
    std::function<void(const QString&)> onShareText;

    [[nodiscard]] QCoro::Task<> shareText(QString text) override;
    [[nodiscard]] QCoro::Task<> shareFile(QString path, QString mediaType, QString fileName) override;

private:
    QList<QString> _texts;
    QList<SharedFile> _files;
};

} // namespace qb
