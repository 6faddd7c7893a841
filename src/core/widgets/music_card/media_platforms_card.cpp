/*
 * Lists the platforms on which a media item can be opened and opens the one tapped. _retry shows a
 * loading state and starts _read, whose result goes to showCatalogue; that puts either a notice
 * with Retry, a plain text or the tiles in the body through setBody. A tile leads to _select,
 * which opens the link and closes the sheet on success. Reads carry a generation number so that an
 * outdated one cannot replace the current body.
 */
#include "core/widgets/music_card/media_platforms_card.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/formatting/date_formatter.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/music_card/media_open.h"
#include "core/widgets/music_card/platform_notice.h"
#include "core/widgets/music_card/platform_tiles.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/states/loading_state.h"
#include "core/widgets/text_label.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "json/app_exception.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace qb {

MediaPlatformsCard::MediaPlatformsCard(Setup setup, QWidget* parent)
    : QWidget(parent), _setup(std::move(setup)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { restyle(); })
{
    auto* content = new QWidget;
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(16);
    _header = new SheetCardHeader(WidgetTexts::openIn(_setup.language), std::nullopt, true, content);
    _column->addWidget(_header);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppSheetBody(true, QMarginsF(24, 24, 24, 24), content));
    // The first read takes the same path as a retry, so the card starts in its loading state.
    _retry();
}

void MediaPlatformsCard::_retry()
{
    // Makes earlier reads stale: if read 1 is still running when a retry starts read 2, the result
    // of 1 no longer matches and is dropped.
    const int generation = ++_generation;
    auto* loading = new LoadingState;
    loading->setContentsMargins(32, 32, 32, 32);
    // The old label goes away with the old body, and setBody restyles whatever this points to, so
    // it is cleared first.
    _mutedText = nullptr;
    setBody(loading);
    spawnDetached(_read(this, generation, _setup.readCatalogue), QStringLiteral("read the platform catalogue"));
}

QCoro::Task<> MediaPlatformsCard::_read(QPointer<MediaPlatformsCard> self, int generation,
                                        std::function<QCoro::Task<QList<Platform>>()> readCatalogue)
{
    // Stays empty when the read fails, which showCatalogue treats the same as an empty catalogue.
    std::optional<QList<Platform>> catalogue;
    try {
        QCoro::Task<QList<Platform>> reading = readCatalogue();
        catalogue = co_await std::move(reading);
    } catch (const AppException&) {
        // The notice with Retry stands for any failed read.
    }
    // The card may have been closed, or a newer read started, while this one was waiting.
    if (!self || generation != self->_generation)
        co_return;
    self->showCatalogue(catalogue);
}

void MediaPlatformsCard::showCatalogue(const std::optional<QList<Platform>>& catalogue)
{
    if (!catalogue || catalogue->isEmpty()) {
        auto* notice = new PlatformNotice(WidgetTexts::servicesFailed(_setup.language),
                                          WidgetTexts::retry(_setup.language), [this] { _retry(); });
        // Set before setBody, because the restyle at its end gives this text its muted style.
        _mutedText = notice->message();
        setBody(notice);
        return;
    }
    const QList<Platform> openable = _openable(*catalogue, _setup.media, _setup.target);
    if (openable.isEmpty()) {
        auto* none = plainTextLabel(nullptr);
        none->setText(WidgetTexts::noServices(_setup.media.kind(), _setup.language));
        _mutedText = none;
        setBody(none);
        return;
    }
    // The tile callbacks capture copies, so they do not reach into the card's setup.
    const Media media = _setup.media;
    const std::optional<QString> target = _setup.target;
    const QString primary = WidgetTexts::primaryPlatform(_setup.language);
    PlatformTileParts parts{
        .subtitle = [media](const Platform& platform) -> QWidget* {
            const auto version = _versionOf(media, platform);
            return version ? KitItem::subtitleText(*version) : nullptr;
        },
        .details = [target, primary](const Platform& platform) -> QWidget* {
            return platform.id == target ? KitItem::detailsText(primary) : nullptr;
        },
    };
    // The tap callback holds a guarded pointer, which _select tests before using the card.
    QPointer self = this;
    _mutedText = nullptr;
    setBody(new PlatformTiles(
        openable,
        [self](const Platform& platform) {
            spawnDetached(_select(self, platform), QStringLiteral("open on a platform"));
        },
        std::move(parts)));
}

void MediaPlatformsCard::setBody(QWidget* body)
{
    // Deletion is deferred because Retry gets here from a callback of the very notice being
    // replaced; deleting it at once would destroy an object whose code is still running.
    if (_body)
        _body->deleteLater();
    _body = body;
    _column->addWidget(body);
    restyle();
}

void MediaPlatformsCard::restyle()
{
    // Without a theme scope there is no style to take yet; the theme link calls this again when
    // the theme changes.
    if (!_theme.get())
        return;
    if (_mutedText)
        applyTextStyle(_mutedText, AppThemeContext::textMuted(this).bodySmall);
}

QList<Platform> MediaPlatformsCard::_openable(const QList<Platform>& catalogue, const Media& media,
                                              const std::optional<QString>& target)
{
    QList<Platform> openable;
    for (const Platform& platform : catalogue) {
        // A platform without a link for this item is left out, so an item with no links gives an
        // empty list and the text for no services.
        if (media.linkFor(platform.id))
            openable.append(platform);
    }
    // The target comes first, the rest by order. With target b and orders a 1, b 3, c 2, the
    // result is b, a, c. Without a target no id matches and order alone decides; equal orders keep
    // the catalogue's sequence.
    std::stable_sort(openable.begin(), openable.end(), [&](const Platform& a, const Platform& b) {
        const bool aFirst = a.id == target;
        const bool bFirst = b.id == target;
        if (aFirst != bFirst)
            return aFirst;
        return a.order < b.order;
    });
    return openable;
}

std::optional<QString> MediaPlatformsCard::_versionOf(const Media& media, const Platform& platform)
{
    const std::optional<MediaLink> link = media.linkOn(platform.id);
    if (!link || !link->name)
        return std::nullopt;
    QStringList parts;
    // The platform's name for the item is worth showing only where it differs from the item's own.
    // With equal names a track shows just its duration, and an album shows nothing.
    if (link->name != media.name())
        parts.append(*link->name);
    if (media.kind() == MediaKind::track && link->durationSeconds)
        parts.append(DateFormatter::formatDurationSeconds(int(*link->durationSeconds)));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

// The platform is taken by value, since the coroutine can outlive the tile that passed it.
QCoro::Task<> MediaPlatformsCard::_select(QPointer<MediaPlatformsCard> self, Platform platform)
{
    if (!self)
        co_return;
    const std::optional<QString> url = self->_setup.media.linkFor(platform.id);
    if (!url)
        co_return;
    // Started without waiting, so the haptic feedback does not delay the opening.
    spawnDetached(HapticFeedbackHelper::selectionClick(), QStringLiteral("selection click"));
    // The card is the context, so a failure shows its toast from here, and onOpened runs before
    // the sheet is closed.
    QCoro::Task<bool> opening =
        MediaOpenX::_openLink(QPointer<QWidget>(self.data()), *url, self->_setup.media.kind(), self->_setup.onOpened);
    const bool opened = co_await std::move(opening);
    // After a failure the sheet stays open, so the user can try another platform.
    if (opened && self)
        completeSheetFlow(self);
}

} // namespace qb
