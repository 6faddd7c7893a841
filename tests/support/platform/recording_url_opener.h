#pragma once

#include "platform/url_opener.h"

#include <QList>

namespace qb {

// Records the links that pass the allow-list instead of opening them; answers `answer`.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool answer = true;
    const QList<QUrl>& opened() const { return _opened; }

protected:
    [[nodiscard]] QCoro::Task<bool> launch(QUrl url) override;

private:
    QList<QUrl> _opened;
};

} // namespace qb
