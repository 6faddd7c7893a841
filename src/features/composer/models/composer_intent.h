#pragma once

#include "core/data/models/media.h"

#include <optional>

namespace qb {

// How the composer opens; it also picks the draft slot. Every field left out is off or none.
struct ComposerIntent {
    std::optional<Media> media = {}; // preset media, such as a forwarded letter's
    bool mediaLocked = false;        // the media cannot be changed, picked or cleared
    std::optional<QString> recipientId = {};
    bool recipientsLocked = false; // friends, yourself and a new person cannot be changed
    bool selfSelected = false;
    bool newPersonSelected = false;
    std::optional<QString> replyToShareId = {};
    std::optional<QString> replyToMediaName = {}; // shown while composing the reply
    std::optional<QString> originShareId = {};    // the letter whose media is forwarded

    // The forms the screens open the composer with.
    static const ComposerIntent& blank();
    static const ComposerIntent& toYourself();
    static ComposerIntent toCorrespondent(const QString& correspondentId);
    static ComposerIntent reply(const QString& senderId, const QString& shareId,
                                const std::optional<QString>& mediaName);
    static ComposerIntent forward(const Media& media, const QString& originShareId);

    bool operator==(const ComposerIntent&) const = default;
};

} // namespace qb
