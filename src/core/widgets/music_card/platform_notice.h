#pragma once

#include "desktop_kit/lucide_glyphs.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace qb {

class FeedActionButton;

// Why the platforms cannot be listed, in the muted small style, and a Retry button beside it.
class PlatformNotice : public QWidget {
    Q_OBJECT
public:
    static constexpr char32_t retryGlyph = LucideGlyph::refreshCw;

    PlatformNotice(const QString& message, const QString& retryTip, std::function<void()> onRetry,
                   QWidget* parent = nullptr);

    QLabel* message() const { return _message; }
    FeedActionButton* retry() const { return _retry; }

private:
    QLabel* _message;
    FeedActionButton* _retry;
};

} // namespace qb
