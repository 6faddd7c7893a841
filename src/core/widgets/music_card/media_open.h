#pragma once

#include "core/data/models/media.h"
#include "core/data/models/platform.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace qb {

// Asks for the user's primary platform, stores it and gives it, or none when dismissed. The platform
// choice pages install the real sheet; until then nothing is asked.
struct PrimaryPlatformAsk {
    using Ask = std::function<QCoro::Task<std::optional<Platform>>(QPointer<QWidget>)>;
    static void install(Ask ask);
    [[nodiscard]] static QCoro::Task<std::optional<Platform>> ask(QPointer<QWidget> context);
};

// Opens the media in the user's primary platform, asking for one first when none is chosen; without a
// link there, shows the "Open in" sheet instead. The track lens plays no part.
[[nodiscard]] QCoro::Task<> openMediaInPlatform(QPointer<QWidget> context, Media media, std::function<void()> onOpened);
// Shows the "Open in" sheet of the media and completes when it closes.
[[nodiscard]] QCoro::Task<> chooseMediaPlatform(QPointer<QWidget> context, Media media, std::function<void()> onOpened);

struct MediaOpenX {
    // Hands `url` to the system when it parses strictly as an http(s) address; anything else, a refusal
    // or an opener's exception shows the error toast by kind while `context` exists. Whether it opened;
    // `onOpened` runs when it did.
    [[nodiscard]] static QCoro::Task<bool> _openLink(QPointer<QWidget> context, QString url, MediaKind kind,
                                                     std::function<void()> onOpened);
};

} // namespace qb
