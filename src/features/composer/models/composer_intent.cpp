/*
 * Builds the intents for the usual ways of opening the composer. Each form locks what it presets:
 * those aimed at a recipient lock the recipients, forward locks the media but leaves the
 * recipients open, and blank locks nothing.
 */
#include "features/composer/models/composer_intent.h"

namespace qb {

const ComposerIntent& ComposerIntent::blank()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const ComposerIntent intent;
    return intent;
}

const ComposerIntent& ComposerIntent::toYourself()
{
    static const ComposerIntent intent{.recipientsLocked = true, .selfSelected = true};
    return intent;
}

ComposerIntent ComposerIntent::toCorrespondent(const QString& correspondentId)
{
    return {.recipientId = correspondentId, .recipientsLocked = true};
}

ComposerIntent ComposerIntent::reply(const QString& senderId, const QString& shareId,
                                     const std::optional<QString>& mediaName)
{
    return {
        .recipientId = senderId, .recipientsLocked = true, .replyToShareId = shareId, .replyToMediaName = mediaName};
}

ComposerIntent ComposerIntent::forward(const Media& media, const QString& originShareId)
{
    return {.media = media, .mediaLocked = true, .originShareId = originShareId};
}

} // namespace qb
