/*
 * Shows music cards, covers, avatars and platform badges in a light and a dark panel that share
 * one lens controller. Each panel is made in two steps: the constructor attaches the scopes, and
 * build() adds the content once the panel sits in the window. Building also records the card that
 * hover() later lights up from showPage's callback. The sample tracks and most pictures come from
 * the mock catalogue, and the image loader is removed again before the page returns.
 */
#include "media_page.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/music_card/media_platforms_card.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/music_card/music_track_block.h"
#include "core/widgets/music_card/note_quote.h"
#include "core/widgets/music_card/person_display.h"
#include "core/widgets/music_card/platform_logo.h"
#include "core/widgets/music_card/platform_tiles.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/music_card/user_avatar.h"
#include "desktop_kit/kit_theme_scope.h"
#include "gallery_media.h"
#include "gallery_window.h"
#include "toolkit/overflow_layer.h"

#include <QHBoxLayout>
#include <QTextStream>
#include <QVBoxLayout>

namespace qb {

namespace {

// Used twice: for the row of badges and, through readCatalogue(), for the platform card. The logo
// addresses are built with mockUrl, so they belong to the mock origin.
QList<Platform> catalogue()
{
    return {{"SPOTIFY", "Spotify", mockUrl(u"/logos/spotify.png"), 1},
            {"APPLE_MUSIC", "Apple Music", mockUrl(u"/logos/apple_music.png"), 2},
            {"YANDEX", "Yandex Music", mockUrl(u"/logos/yandex.png"), 4},
            {"DEEZER", "Deezer", mockUrl(u"/logos/deezer.png"), 5},
            {"TIDAL", "Tidal", mockUrl(u"/logos/tidal.png"), 6}};
}

// Wraps the fixed list in the asynchronous form the card expects. Nothing is awaited, so the task
// has its result as soon as it has run.
QCoro::Task<QList<Platform>> readCatalogue()
{
    co_return catalogue();
}

// Completes normally with an empty list and throws nothing, so the card that uses it meets a
// reading without platforms, not an exception.
QCoro::Task<QList<Platform>> failingCatalogue()
{
    co_return QList<Platform>{};
}

// Call build() before hover(): the hovered card is null until then, and hover() doesn't check it.
class MediaPanel : public QWidget {
public:
    MediaPanel(Brightness brightness, std::shared_ptr<TrackLensController> lens)
    {
        const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
        new ThemeScope(this, theme);
        new AppDensityScope(this, AppDensity::comfortable);
        new KitThemeScope(this, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
        new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(QLocale::English)));
        // The pointer was taken by value, so moving it empties only this constructor's copy. The
        // caller's pointer stays good for the next panel.
        new TrackLensScope(this, std::move(lens));
        // As scroll content does in the app: what is painted beyond a card stops at the panel.
        OverflowLayer::markClipBoundary(this);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, theme->colorScheme.surface);
        setPalette(palette);
    }

    void build()
    {
        auto* page = new QHBoxLayout(this);
        page->setContentsMargins(24, 8, 24, 8);
        page->setSpacing(32);
        auto* cards = new QVBoxLayout;
        // Index 10 needs a mock catalogue of at least eleven tracks, as at() doesn't accept an
        // index past the end.
        const Track ready = MockCatalog::tracks().at(10);
        const CorrespondentRef friendRef = MockCatalog::refFor("user-nora", "Nora");
        // Kept in a member because this is the card that hover() changes later. It is the fullest
        // case, with a note, a vibe, the unplayed mark and a header action.
        _hovered = new MusicFeedItem({.media = ready,
                                      .from = friendRef,
                                      .receivedAt = Timestamp::parse(u"2026-01-01T10:00:00Z").value(),
                                      .note = QStringLiteral("This one made my morning."),
                                      .vibe = Vibe::joy,
                                      .unplayed = true},
                                     {.headerActions = {new FeedActionButton(
                                          LucideGlyph::info, [] {}, "More")},
                                      .glow = true,
                                      .openable = true},
                                     this);
        cards->addWidget(_hovered);
        // Only the id and status are set, so the card has to draw without a title, artist or
        // cover.
        Track pending;
        pending.id = "p1";
        pending.status = MediaStatus::pending;
        cards->addWidget(new MusicFeedItem({.media = pending,
                                            .from = {.id = "me", .name = "Me", .avatarUrl = {}},
                                            .receivedAt = Timestamp::parse(u"2025-12-30T10:00:00Z").value(),
                                            .noteRemoved = ModerationRule::spam,
                                            .byYou = true},
                                           {}, this));
        // An album instead of a track, which shows that the card takes either kind. The sender has
        // no name, so this sample also covers a person who can't be named.
        Album failed;
        failed.id = "a1";
        failed.status = MediaStatus::failed;
        cards->addWidget(new MusicFeedItem({.media = failed,
                                            .from = {.id = "x", .name = std::nullopt, .avatarUrl = {}},
                                            .receivedAt = Timestamp::parse(u"2025-11-02T10:00:00Z").value()},
                                           {}, this));
        cards->addStretch();
        // The columns share the width 3 to 2 as far as their contents allow. In a panel 900 wide,
        // 820 remain after the margins and the gap, giving 492 and 328.
        page->addLayout(cards, 3);

        auto* side = new QVBoxLayout;
        side->setSpacing(12);
        // The name and artist are optional values read without a check, so the chosen track must
        // have both.
        side->addWidget(
            new TrackRow({.artworkUrl = ready.artworkUrl, .title = *ready.name, .subtitle = *ready.artistName}, [] {}));
        side->addWidget(
            new TrackRow({.title = "Resolving the link", .subtitle = "Metadata is on its way", .busy = true}, [] {}));
        auto* arts = new QHBoxLayout;
        for (AlbumArtSize size : {AlbumArtSize::inline_, AlbumArtSize::row, AlbumArtSize::hero})
            arts->addWidget(new AlbumArt(MockCatalog::tracks().at(3).artworkUrl, size), 0, Qt::AlignBottom);
        // No address at all, as opposed to one that fails to load, placed beside the sized covers
        // for comparison.
        arts->addWidget(new AlbumArt(std::nullopt, AlbumArtSize::row), 0, Qt::AlignBottom);
        arts->addStretch();
        side->addLayout(arts);
        auto* avatars = new QHBoxLayout;
        avatars->addWidget(new UserAvatar(PersonDisplay::initialOf("nora"), UserAvatarSize::compact));
        avatars->addWidget(
            new UserAvatar("T", UserAvatarSize::row, {.imageUrl = MockCatalog::avatarFor(u"user-theo")}));
        avatars->addWidget(
            new UserAvatar("I", UserAvatarSize::row, {.imageUrl = MockCatalog::avatarFor(u"user-iris"), .ring = true}));
        // This avatar and the next differ only in iconOutline, so they can be compared side by
        // side.
        avatars->addWidget(
            new UserAvatar("", UserAvatarSize::compact, {.icon = LucideGlyph::user, .iconOutline = true}));
        avatars->addWidget(new UserAvatar("", UserAvatarSize::compact, {.icon = LucideGlyph::user}));
        avatars->addStretch();
        side->addLayout(avatars);
        auto* logos = new QHBoxLayout;
        for (const Platform& platform : catalogue())
            logos->addWidget(new PlatformLogo(platform));
        // A platform code that the catalogue above doesn't contain, with a picture address that
        // isn't built with mockUrl.
        logos->addWidget(new PlatformLogo({"UNKNOWN", "Unknown", "https://images.example/none.png", 9}));
        logos->addStretch();
        side->addLayout(logos);
        // The tags should be visible in the picture. If the text were treated as rich text, they
        // would vanish and the word would turn bold.
        side->addWidget(new NoteQuote("A quote keeps <b>markup</b> as typed."));
        // The reading function itself is passed, not its result. This card names a platform that
        // is in the catalogue, while the next has neither a named platform nor any entries to
        // list.
        side->addWidget(new MediaPlatformsCard({ready, {}, QStringLiteral("DEEZER"), readCatalogue, Language::en}));
        side->addWidget(new MediaPlatformsCard({ready, {}, std::nullopt, failingCatalogue, Language::en}));
        side->addStretch();
        page->addLayout(side, 2);
    }

    // Sets the state directly instead of moving a pointer, which could be over only one panel at a
    // time. This way the light and dark cards are both lit in the same picture.
    void hover() { _hovered->block()->setHovered(true); }

private:
    MusicFeedItem* _hovered = nullptr;
};

} // namespace

int showMedia(QTextStream& out, const QString& screenshot, int okCode)
{
    // Declared before the window, so it is destroyed after the window and the panels that use its
    // lens.
    GalleryMedia media;
    const std::shared_ptr<TrackLensController>& lens = media.lens();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay media"));
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QList<MediaPanel*> panels;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        auto* panel = new MediaPanel(brightness, lens);
        row->addWidget(panel);
        // Called after the panel has joined the window's layout, so the content is created in a
        // panel that already has its parent.
        panel->build();
        panels.append(panel);
    }
    window.resize(1800, 1000);
    // The result is held in a variable because the loader still has to be removed. Returning it
    // directly would skip that step.
    const int code = showPage(window, screenshot, out, okCode, 800, [&] {
        for (MediaPanel* panel : panels)
            panel->hover();
    });
    // Done while the window and the media object still exist, so no installed loader stays behind
    // once these locals are gone.
    ImageLoader::install(nullptr);
    return code;
}

} // namespace qb
