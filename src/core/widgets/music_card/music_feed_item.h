#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/music_card/music_card_data.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace qb {

class MusicTrackBlock;
class NoteQuote;
class RemovedNote;
class UserAvatar;

struct MusicFeedItemOptions {
    std::function<QWidget*(QWidget* card)> footer = {};
    QList<QWidget*> headerActions = {};
    bool glow = false;
    bool openable = false;
    std::function<void()> onOpened = {};
};

// The card of one received letter: who sent it and when, whether it is new or trending, the media, the
// note (or the notice that moderation removed it) and the caller's footer. It reads the track lens and
// the texts above its parent, so it is made with its parent.
class MusicFeedItem : public QWidget {
    Q_OBJECT
public:
    MusicFeedItem(MusicCardData data, MusicFeedItemOptions options, QWidget* parent);

    // Shows another letter in place, as a new card of it with the same options would; the same letter
    // again tells its age anew.
    void setData(MusicCardData data);
    const MusicCardData& data() const { return _data; }

    UserAvatar* avatar() const { return _avatar; }
    QLabel* sender() const { return _sender; }
    QLabel* when() const { return _when; }
    // The second header line ("Not played" · "Trending"), none when it is not shown.
    QLabel* notPlayed() const { return _data.unplayed ? _notPlayed : nullptr; }
    QLabel* trending() const { return _data.media.trending() ? _trending : nullptr; }
    MusicTrackBlock* block() const { return _block; }
    NoteQuote* quote() const { return hasNote() ? _quote : nullptr; }
    RemovedNote* removedNote() const { return _removed; }

private:
    QWidget* header(const MusicFeedItemOptions& options);
    bool hasNote() const { return _data.note && !_data.note->isEmpty(); }
    // Shows the parts the data has and hides the others.
    void arrange();
    void refresh();
    void refreshAge();

    MusicCardData _data;
    UserAvatar* _avatar = nullptr;
    QLabel* _sender = nullptr;
    QLabel* _when = nullptr;
    QLabel* _notPlayed = nullptr;
    QLabel* _separator = nullptr;
    QLabel* _trending = nullptr;
    QWidget* _secondLine = nullptr;
    QVBoxLayout* _column = nullptr;
    QSpacerItem* _noteGap = nullptr;
    MusicTrackBlock* _block = nullptr;
    NoteQuote* _quote = nullptr;
    RemovedNote* _removed = nullptr;
    // The rule and whether it is shown, of the notice made.
    std::optional<std::pair<ModerationRule, bool>> _removedFor;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
