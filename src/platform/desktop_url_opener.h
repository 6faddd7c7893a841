#pragma once

#include "platform/url_opener.h"

namespace qb {

// Opens links through the desktop's default handlers (xdg-open on Linux).
class DesktopUrlOpener final : public UrlOpener {
protected:
    [[nodiscard]] QCoro::Task<bool> launch(QUrl url) override;
};

} // namespace qb
