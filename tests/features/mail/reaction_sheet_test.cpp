// The reaction sheet over friend 2's conversation on the mock back end, driven through its widgets.
#include "core/app/lens/track_lens_scope.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/reaction_sheet.h"
#include "features/mail/state/items_by_id.h"
#include "support/await_task.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/screen/screen_host.h"
#include "json/app_exception.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qb {
namespace {

const QString kSheetTheo = QStringLiteral("user-theo"); // friend 2 of the lived world
const QString kSheetThread = QStringLiteral("/api/mail/v2/correspondents/user-theo/shares");
const QString kSheetLetter = QStringLiteral("lib-album-001"); // from Theo, no reaction yet

class ReactionSheets : public ScreenHost {
protected:
    void SetUp() override
    {
        ScreenHost::SetUp();
        page = new QWidget;
        new ConversationScope(page, sharedApi(), kSheetTheo);
        new QVBoxLayout(page);
        open(page);
        QApplication::setActiveWindow(&host);
    }

    ReactionSheet* openSheet(const QString& id = kSheetLetter)
    {
        const ConversationItem letter = itemWithId(ConversationScope::stateOf(page).items, id);
        sheet = new ReactionSheet(ConversationScope::controllerOf(page), letter, [this] { ++replies; });
        static_cast<QVBoxLayout*>(page->layout())->addWidget(sheet);
        page->layout()->activate();
        host.time().flush();
        return sheet;
    }
    SegmentCell* cell(Reaction reaction) const
    {
        const auto& all = ReactionSegments::reactions;
        return sheet->panel()->segments()->cell(int(std::find(all.begin(), all.end(), reaction) - all.begin()));
    }
    void choose(Reaction reaction)
    {
        input.click(cell(reaction));
        host.time().flush();
    }
    void typeAndSend(const QString& text)
    {
        MessageSection* section = sheet->panel()->messageSection();
        if (section->isSent()) {
            input.click(section->editButton());
            host.time().flush();
        }
        TextAreaEditor* editor = section->field()->editor();
        editor->setFocus(Qt::TabFocusReason);
        editor->selectAll();
        input.key(Qt::Key_Delete);
        input.typeText(text);
        input.key(Qt::Key_Return);
        settle();
    }
    ConversationItem live() const { return sheet->liveItem(); }
    int reactionsSent() const
    {
        return sentTo(QStringLiteral("PUT"), QStringLiteral("/api/shares/v2/%1/reaction").arg(kSheetLetter));
    }

    QWidget* page = nullptr;
    ReactionSheet* sheet = nullptr;
    int replies = 0;
};

TEST_F(ReactionSheets, AChoiceShowsAtOnceARefusedMessageRollsBackAndTheSelectedOneClears)
{
    openSheet();
    // Without a reaction there is no message line, so nothing can be sent.
    EXPECT_EQ(sheet->panel()->messageSection(), nullptr);

    delays.hold = true;
    choose(Reaction::good);
    EXPECT_EQ(live().reaction, Reaction::good); // before the back end answers
    EXPECT_TRUE(cell(Reaction::good)->isSelected());
    delays.hold = false;
    delays.endAll();
    settle();
    EXPECT_EQ(reactionsSent(), 1);

    typeAndSend(QStringLiteral("lovely"));
    EXPECT_EQ(live().reactionMessage, QStringLiteral("lovely"));
    EXPECT_FALSE(sheet->panel()->messageSection()->field()->editor()->hasFocus());

    // The back end refuses this one: the panel shows the reaction and message it had.
    typeAndSend(QStringLiteral("so nsfw"));
    EXPECT_EQ(reactionsSent(), 3);
    EXPECT_EQ(live().reaction, Reaction::good);
    EXPECT_EQ(live().reactionMessage, QStringLiteral("lovely"));
    EXPECT_TRUE(cell(Reaction::good)->isSelected());

    // Another reaction keeps the message, sent again with it.
    choose(Reaction::fire);
    settle();
    EXPECT_EQ(live().reaction, Reaction::fire);
    EXPECT_EQ(live().reactionMessage, QStringLiteral("lovely"));

    choose(Reaction::fire);
    settle();
    EXPECT_EQ(live().reaction, std::nullopt);
    EXPECT_EQ(live().reactionMessage, std::nullopt);
    EXPECT_FALSE(cell(Reaction::fire)->isSelected());
}

TEST_F(ReactionSheets, ALetterARefreshTookAwayStaysAsOpened)
{
    openSheet();
    const QString title = sheet->titleText()->text();
    script(QStringLiteral("GET"), kSheetThread, 200, QByteArrayLiteral("{\"items\":[]}"), Times::untilRemoved);
    try {
        awaitTask(ConversationScope::scopeControllerOf(page).refresh());
    } catch (const AppException&) {
    }
    settle();
    ASSERT_EQ(firstWithId(ConversationScope::stateOf(page).items, kSheetLetter), nullptr);
    EXPECT_EQ(live().id, kSheetLetter);
    EXPECT_EQ(sheet->titleText()->text(), title);
}

TEST_F(ReactionSheets, UnderATrackLensTheHeaderShowsTheLensArtworkBesideTheStoredTitle)
{
    // A letter whose track has a video link: its artwork is the video's preview.
    const QString platform = QStringLiteral("YOUTUBE_MUSIC");
    std::optional<ConversationItem> chosen;
    std::optional<MediaLink> video;
    for (const ConversationItem& item : ConversationScope::stateOf(page).items) {
        for (const MediaLink& link : item.media.links()) {
            if (link.platformId == platform && link.artworkUrl != item.media.artworkUrl() && !chosen) {
                chosen = item;
                video = link;
            }
        }
    }
    ASSERT_TRUE(chosen);
    openSheet(chosen->id);
    EXPECT_EQ(sheet->shownArtwork(), chosen->media.artworkUrl());

    awaitTask(TrackLensScope::controllerOf(&host).setPlatform(platform));
    host.time().flush();
    EXPECT_EQ(sheet->shownArtwork(), video->artworkUrl);
    EXPECT_EQ(sheet->titleText()->text(), chosen->media.name());
}

// The message is the next stop after the last reaction, before "Reply with a track": a person who tabs on to
// write a few words types them into it, spaces and all, and Enter sends them; no space presses a button. The
// keyboard stays on the line, on its Edit, never on nothing nor on what would take the message back.
TEST_F(ReactionSheets, AMessageTypedAfterTabFromTheReactionsIsSentWithItsSpaces)
{
    openSheet();
    choose(Reaction::good);
    settle();
    ASSERT_TRUE(sheet->panel()->messageSection());
    cell(ReactionSegments::reactions.back())->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet->panel()->messageSection()->field()->editor());
    input.typeText(QStringLiteral("on repeat all week"));
    input.key(Qt::Key_Return);
    settle();
    EXPECT_EQ(replies, 0) << "a space pressed Reply with a track";
    EXPECT_EQ(live().reactionMessage, QStringLiteral("on repeat all week"));
    EXPECT_EQ(QApplication::focusWidget(), sheet->panel()->messageSection()->editButton());
}

TEST_F(ReactionSheets, TheSheetMeetsAssistiveTechnologyAndTheKeyboard)
{
    openSheet();
    choose(Reaction::skip);
    settle();
    QStringList read;
    for (const AccessibleNode& node : shownAccessibleNodes(sheet)) {
        if (node.role == QAccessible::Button || node.role == QAccessible::EditableText)
            read.append(node.name + (node.state.selected ? QStringLiteral(" (selected)") : QString()));
    }
    const QString hint = sheet->panel()->messageSection()->field()->editor()->accessibleName();
    EXPECT_FALSE(hint.isEmpty());
    // The send button belongs to the field's row; the three reactions come first and the reply last.
    ASSERT_GE(read.size(), 5);
    EXPECT_EQ(read.mid(0, 3),
              (QStringList{cell(Reaction::skip)->accessibleText() + QStringLiteral(" (selected)"),
                           cell(Reaction::good)->accessibleText(), cell(Reaction::fire)->accessibleText()}));
    EXPECT_TRUE(read.contains(hint));
    EXPECT_EQ(read.last(), QStringLiteral("Reply with a track"));

    sheet->replyButton()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Space);
    input.key(Qt::Key_Return);
    EXPECT_EQ(replies, 2);
}

} // namespace
} // namespace qb
