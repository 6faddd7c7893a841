/*
 * Puts a word-wrapped message and a retry button in one margin-free row; the message takes all the
 * stretch, so the button keeps its own width and the text wraps in what is left.
 */
#include "core/widgets/music_card/platform_notice.h"

#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/text_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qb {

PlatformNotice::PlatformNotice(const QString& message, const QString& retryTip, std::function<void()> onRetry,
                               QWidget* parent)
    : QWidget(parent), _message(plainTextLabel(nullptr)), _retry(nullptr)
{
    _message->setText(message);
    _message->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_message, 1);
    _retry = new FeedActionButton(retryGlyph, std::move(onRetry), retryTip);
    row->addWidget(_retry);
}

} // namespace qb
