#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/music_card/music_card_data.h"
#include "features/library/screens/library_feed_row.h"

class QVBoxLayout;

namespace qb {

class FeedActionButton;
class KitText;
class MusicFeedItem;
class ReactionIcon;

// The quieter card of an archived share: not openable, one "Unarchive" action, and under it a muted line
// with the reaction and the message the user sent with it.
class ArchivedItem : public LibraryCard {
    Q_OBJECT
public:
    static constexpr double reactionIconSize = 16;

    ArchivedItem(LibraryShare share, QWidget* parent);

    void apply(const LibraryShare& share) override;
    void reuse(const LibraryShare& share) override;

    MusicFeedItem* item() const { return _item; }
    FeedActionButton* unarchiveButton() const { return _unarchive; }
    KitText* footerText() const { return _text; }

private:
    void build() override;
    void refreshFooter();

    LibraryShare _share;
    MusicFeedItem* _item = nullptr;
    FeedActionButton* _unarchive = nullptr;
    QWidget* _footer = nullptr;
    ReactionIcon* _icon = nullptr;
    KitText* _text = nullptr;
    QVBoxLayout* _layout;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
