/*
 * Lays out one column of vibe samples and links the picker at its top to the letter at its foot. A
 * choice goes from the picker's callback into `_choose`, which stores it and hands it to both the
 * picker and the letter's mark. The tile takes a separate path and opens the composer with the
 * same catalog track the letter shows. The lab's own labels start empty and are filled by
 * `relabel`, at the end of construction and when the localization link calls back. The feed cards
 * have a localization link of their own and are built from it.
 */
#include "features/lab/screens/vibe_lab.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/async/clock.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/vibe/vibe_mark.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/composer/screens/open_composer.h"
#include "features/lab/lab_texts.h"
#include "features/lab/screens/vibe_icon_grid.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kLetterTrack = 16;
constexpr QStringView kForwardedFrom = u"sent-001";
constexpr int kSectionGap = 24;
constexpr int kHeadingGap = 4;
constexpr int kContentGap = 12;
constexpr int kPanelPadding = 12;
constexpr qreal kPanelRadius = 16;
constexpr int kLetterGap = 12;
constexpr int kLetterLineGap = 2;
constexpr qreal kTileIconSize = 18;

struct FeedEntry {
    int track;
    Vibe vibe;
};
// The cards appear from top to bottom in this order.
constexpr FeedEntry kFeedEntries[] = {{14, Vibe::peacefulness}, {8, Vibe::tenderness}, {5, Vibe::tension}};

// The picker's ground: the surface-container panel the composer's picker sits on.
class PickerPanel : public QWidget {
public:
    // The link repaints the panel when the theme changes, since its colour is read anew on each
    // paint. The content is reparented to the panel by the layout, so the panel owns it.
    explicit PickerPanel(QWidget* content) : _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Without a theme scope there is no colour to read, so nothing is painted until one is
        // found.
        if (!_theme.get())
            return;
        const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A scheme may come without a container colour; the plain surface colour then stands in.
        AppShapes::of(kPanelRadius).paint(painter, rect(), scheme.surfaceContainer.value_or(scheme.surface));
    }

private:
    ScopeLink<ThemeScope> _theme;
};

// Makes an empty text whose words `relabel` sets later. Headings and the letter label turn
// wrapping off, while the longer intro and subtitle keep it.
KitText* labText(KitText::StyleOf style, bool wrapping = true)
{
    auto* text = new KitText({}, std::move(style));
    text->setWrapping(wrapping);
    return text;
}

// Three received cards that carry vibes, sent by the first friend of the mock world when the lab was
// built. The cards read the texts and the track lens above them as they are made, so they come once the
// preview has found its place.
class VibeFeedPreview : public QWidget {
public:
    // The sender and the time are taken once here, so the three cards share them however late
    // `build` runs.
    VibeFeedPreview()
        : _column(new QVBoxLayout(this)), _sender(firstFriend()), _receivedAt(Clock::current().now()),
          _placed(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { build(); })
    {
        _column->setContentsMargins(0, 0, 0, 0);
        _column->setSpacing(kContentGap);
    }

private:
    static CorrespondentRef firstFriend()
    {
        // Copied by value, so it does not depend on how long the seeds live. The directory must
        // hold at least one friend, because `first()` has no fallback for an empty list.
        const MockFriend first = MockSeeds::of(MockScenario::lived).friendsDirectory.first();
        return MockCatalog::refFor(first.id, first.name);
    }

    void build()
    {
        // The link calls this again on every localization change. A filled column means the cards
        // exist already, and without this check each change would append another three.
        if (_column->count() > 0)
            return;
        for (const FeedEntry& entry : kFeedEntries) {
            // The column is empty only for the first entry, so lines fall between cards and not
            // above them: three entries give three cards and two lines.
            if (_column->count() > 0)
                _column->addWidget(new Hairline(Qt::Horizontal));
            _column->addWidget(new MusicFeedItem({.media = MockCatalog::trackAt(entry.track),
                                                  .from = _sender,
                                                  .receivedAt = _receivedAt,
                                                  .vibe = entry.vibe},
                                                 {}, this));
        }
    }

    QVBoxLayout* _column;
    CorrespondentRef _sender;
    Timestamp _receivedAt;
    // Declared last, so the column, sender and time are initialised before the link whose callback
    // uses them.
    ScopeLink<AppLocalizationsScope> _placed;
};

} // namespace

VibeLab::VibeLab(QWidget* parent)
    : QWidget(parent), _texts(this, &AppLocalizationsScope::localizationsChanged,
                              [this](AppLocalizationsScope& scope) { relabel(scope.localizations().language()); })
{
    // These three styles are callbacks shared by several texts. They capture the lab and not the
    // constructor's locals, so they can still be called after it returns and then read the theme
    // in force.
    const auto muted = [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodyMedium; };
    const auto heading = [this](const KitTheme&) { return AppThemeContext::textTheme(this).titleMedium; };
    const auto label = [this](const KitTheme&) { return AppThemeContext::textMuted(this).labelMedium; };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _intro = labText(muted);
    column->addWidget(_intro);
    column->addSpacing(kContentGap);

    // Starts with no vibe, in step with the empty `_chosen` and the hidden letter mark.
    _picker = new VibePicker(std::nullopt, [this](std::optional<Vibe> vibe) { _choose(vibe); });
    column->addWidget(new PickerPanel(_picker));
    column->addSpacing(kSectionGap);

    _iconsHeading = labText(heading, false);
    _iconsSubtitle = labText(muted);
    _grid = new VibeIconGrid;
    column->addWidget(_iconsHeading);
    column->addSpacing(kHeadingGap);
    column->addWidget(_iconsSubtitle);
    column->addSpacing(kContentGap);
    column->addWidget(_grid);
    column->addSpacing(kSectionGap);

    _feedHeading = labText(heading, false);
    column->addWidget(_feedHeading);
    column->addSpacing(kContentGap);
    // No member keeps this preview, because it follows the localization by itself and `relabel`
    // has nothing to set on it.
    column->addWidget(new VibeFeedPreview);
    column->addSpacing(kSectionGap);

    auto* item = new KitItem;
    // Both texts are kept as members so that `relabel` can still reach them inside the tile.
    _tileTitle = KitItem::titleText({});
    _tileSubtitle = KitItem::subtitleText({});
    item->setPrefix(new KitIcon(LucideGlyph::panelBottom, kTileIconSize));
    item->setTitle(_tileTitle);
    item->setSubtitle(_tileSubtitle);
    item->setSuffix(new KitIcon(LucideGlyph::chevronRight, kTileIconSize));
    _tile = new KitTile(item);
    _tile->setOnPressed([this] { _openComposer(); });
    column->addWidget(_tile);
    column->addSpacing(kSectionGap);

    _letterLabel = labText(label, false);
    column->addWidget(_letterLabel);
    column->addSpacing(kContentGap);
    const Track& track = MockCatalog::trackAt(kLetterTrack);
    auto* name = new KitText(track.name.value_or(QString()), heading);
    auto* artist = new KitText(track.artistName.value_or(QString()), muted);
    _letterMark = new VibeMark(std::nullopt);
    _letterMark->setObjectName(QStringLiteral("vibe-lab-letter-mark"));
    // Hidden until `_choose` gets a vibe; a mark without one has nothing to show under the artist.
    _letterMark->hide();
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(kLetterLineGap);
    texts->addWidget(name);
    texts->addWidget(artist);
    texts->addWidget(_letterMark, 0, Qt::AlignLeft);
    // Takes up the spare height, so the texts stay level with the top of the artwork.
    texts->addStretch(1);
    auto* letter = new QHBoxLayout;
    letter->setContentsMargins(0, 0, 0, 0);
    letter->setSpacing(kLetterGap);
    letter->addWidget(new AlbumArt(track.artworkUrl, AlbumArtSize::hero), 0, Qt::AlignTop);
    letter->addLayout(texts, 1);
    column->addLayout(letter);
    column->addStretch(1);

    relabel(AppLocalizationsScope::languageAt(this));
}

void VibeLab::_choose(std::optional<Vibe> vibe)
{
    // The stored value, the picker and the mark change together here, which keeps them from
    // disagreeing. An empty choice clears the first two and hides the mark.
    _chosen = vibe;
    _picker->setSelected(vibe);
    _letterMark->setVibe(vibe);
    _letterMark->setVisible(vibe.has_value());
}

void VibeLab::_openComposer()
{
    // Uses the letter's track position, so changing `kLetterTrack` changes both the letter and
    // what is forwarded.
    ComposerIntent intent = ComposerIntent::forward(MockCatalog::trackAt(kLetterTrack), kForwardedFrom.toString());
    // The sheet runs on its own; nothing here waits for what it gives back.
    spawnDetached(openComposer(this, std::move(intent)), QStringLiteral("vibe lab composer"));
}

void VibeLab::relabel(Language language)
{
    // Covers each label that depends on the language. The letter's track name and artist are
    // catalog data and stay as they are.
    _intro->setText(LabTexts::vibeIntro(language));
    _iconsHeading->setText(LabTexts::iconsHeading(language));
    _iconsSubtitle->setText(LabTexts::iconsSubtitle(language));
    _feedHeading->setText(LabTexts::feedHeading(language));
    _tileTitle->setText(LabTexts::composerTitle(language));
    _tileSubtitle->setText(LabTexts::composerSubtitle(language));
    _letterLabel->setText(LabTexts::letterLabel(language));
}

} // namespace qb
