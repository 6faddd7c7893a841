#include "features/library/screens/archived_item.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/reaction/reaction_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/library/library_texts.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_card_data.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr char32_t kUnarchiveGlyph = LucideGlyph::archiveRestore;
constexpr int kIconGap = 8;

} // namespace

ArchivedItem::ArchivedItem(LibraryShare share, QWidget* parent)
    : LibraryCard(parent), _share(std::move(share)), _layout(new QVBoxLayout(this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refreshFooter(); })
{
    _layout->setContentsMargins(0, 0, 0, 0);
    buildWhenPlaced();
}

void ArchivedItem::build()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    MusicFeedItem* old = _item;
    _unarchive = new FeedActionButton(
        kUnarchiveGlyph,
        [this] {
            spawnDetached(LibraryScope::scopeControllerOf(this).toggleArchive(_share.id),
                          QStringLiteral("library unarchive"));
        },
        LibraryTexts::unarchive(language));
    _item = new MusicFeedItem(libraryCardData(_share, true),
                              {.footer = [this](QWidget* card) -> QWidget* {
                                   _footer = new QWidget(card);
                                   auto* row = new QHBoxLayout(_footer);
                                   row->setContentsMargins(0, 0, 0, 0);
                                   row->setSpacing(kIconGap);
                                   _icon = new ReactionIcon({}, reactionIconSize, _footer);
                                   _text = new KitText(QString(), {}, _footer);
                                   _text->setStyle(
                                       [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodySmall; });
                                   row->addWidget(_icon);
                                   row->addWidget(_text, 1);
                                   return _footer;
                               },
                               .headerActions = {_unarchive}},
                              this);
    _layout->addWidget(_item);
    delete old;
    refreshFooter();
}

void ArchivedItem::apply(const LibraryShare& share)
{
    if (share == _share)
        return;
    reuse(share);
}

void ArchivedItem::reuse(const LibraryShare& share)
{
    _share = share;
    if (_item)
        _item->setData(libraryCardData(_share, true));
    refreshFooter();
}

void ArchivedItem::refreshFooter()
{
    const ThemeScope* theme = _theme.get();
    if (!theme || !_text)
        return;
    const Language language = AppLocalizationsScope::languageAt(this);
    const ColorScheme& scheme = theme->theme()->colorScheme;
    const QColor muted = scheme.onSurfaceVariant.value_or(scheme.onSurface);
    QString text;
    _icon->setVisible(_share.reaction.has_value());
    if (_share.reaction) {
        _icon->setPainter({.reaction = *_share.reaction, .color = muted});
        text = ReactionLabelX::localizedLabel(*_share.reaction, language);
    }
    const QString message = _share.reactionMessage.value_or(QString());
    if (!message.isEmpty())
        text += QStringLiteral(" · ") + message;
    _text->setText(text);
}

} // namespace qb
