#pragma once

#include "core/utils/process_service.h"

#include <QCoroTask>
#include <QUrl>

namespace qb {

// Hands a link to the system: the browser for web links, the mail client for "mailto". Nothing else
// leaves the application: another scheme answers false without reaching the system, and the warning
// names only its scheme and host, since the rest of a foreign link may carry a token.
class UrlOpener : public ProcessService<UrlOpener> {
public:
    virtual ~UrlOpener() = default;

    // Whether the system took the link.
    [[nodiscard]] QCoro::Task<bool> open(QUrl url);

    static bool isAllowed(const QUrl& url);
    static UrlOpener& fallback();

protected:
    // Only allowed links get here.
    [[nodiscard]] virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

} // namespace qb
