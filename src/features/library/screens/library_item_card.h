#pragma once

#include "core/widgets/music_card/music_card_data.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "features/library/screens/library_feed_row.h"

#include <QCoroTask>
#include <QPointer>

class QVBoxLayout;

namespace qb {

class FeedActionButton;
class MusicFeedItem;
class ReactionPanel;
class TextFieldController;
enum class Reaction;

// The card of a live share: the media to open, the "More" action that opens the track sheet, and the
// reaction panel with its message line. The message field keeps what the user is typing while it has
// focus, whatever new copy of the share arrives.
class LibraryItemCard : public LibraryCard {
    Q_OBJECT
public:
    LibraryItemCard(LibraryShare share, QWidget* parent);
    ~LibraryItemCard() override;

    void apply(const LibraryShare& share) override;
    void reuse(const LibraryShare& share) override;

    const LibraryShare& share() const { return _share; }
    MusicFeedItem* item() const { return _item; }
    FeedActionButton* moreButton() const { return _more; }
    ReactionPanel* panel() const { return _panel; }
    TextFieldController* message() const { return _message; }

private:
    // Makes the card around the panel, which it keeps.
    void build() override;
    bool messageFocused() const;
    ReactionPanel::Fields panelFields();
    void _handleReact(Reaction reaction);
    void _sendMessage();
    void _openTrackSheet();
    [[nodiscard]] static QCoro::Task<> _trackSheet(QPointer<LibraryItemCard> self, LibraryShare share);

    LibraryShare _share;
    MusicCardData _data;
    TextFieldController* _message;
    ReactionPanel* _panel;
    MusicFeedItem* _item = nullptr;
    FeedActionButton* _more = nullptr;
    QVBoxLayout* _layout;
};

} // namespace qb
