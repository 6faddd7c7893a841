#pragma once

#include "core/utils/process_service.h"

#include <QCoroTask>
#include <QString>

namespace qb {

// Offers a text or a file to other applications; done when the person is through with it.
class ShareSheet : public ProcessService<ShareSheet> {
public:
    virtual ~ShareSheet() = default;

    [[nodiscard]] virtual QCoro::Task<> shareText(QString text) = 0;
    // `fileName` is the name the receiver sees; `mediaType` says what the file holds.
    [[nodiscard]] virtual QCoro::Task<> shareFile(QString path, QString mediaType, QString fileName) = 0;

    static ShareSheet& fallback();
};

} // namespace qb
