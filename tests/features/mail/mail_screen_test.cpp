// The mail tab in the signed-in shell: the book's phases, its panel, the search flight, opening rows in
// both layouts, and the book's end during a search.
#include "book_rows.h"
#include "features/mail/conversation/screens/conversation_hero_tag.h"
#include "features/shell/screens/detail_placeholder.h"
#include "mail_tab.h"
#include "morph/shared/morph_shared_element.h"
#include "toolkit/navigation/hero_flight.h"
#include "toolkit/navigation/page_hero.h"
#include "toolkit/wall_clock_follower.h"

#include <algorithm>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The tests open the shell on the mail tab, act on it by clicks, keys, drags and tab presses, and
// advance the host's clock by hand between steps. They then check the widgets against the state
// held by the MailScope, and the requests against what the mock back end received. Answers that
// differ from the scenario are scripted before the step that reads them. Rows are mostly looked up
// again by id after a step, since the book may have replaced them, and counts of reads are taken
// just before the action under test.
const QString kBook = kMailBook;

TEST_F(MailTab, LoadsThenListsAndAFailedFirstLoadShowsTheErrorWithoutThePanelUntilRetried)
{
    // One failure only: the first load gets it, and the retry falls through to the scenario's own
    // answer.
    script(QStringLiteral("GET"), kBook, 404, {}, Times::once);
    open(560, ShellTab(ShellTab::mail).index());
    host.time().advance(1000ms);
    ASSERT_EQ(book().phase().phase(), StatePhase::failure);
    // Asks whether the panel would show if the book did, so the result does not depend on the
    // windows above it.
    EXPECT_FALSE(book().panel().isVisibleTo(&book()));
    auto* error = qobject_cast<ErrorState*>(book().phase().child());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->titleLabel()->text(), "Failed to load your mail");
    auto* retry = error->findChild<StateAction*>();
    ASSERT_TRUE(retry);
    input.click(retry);
    host.time().advance(1000ms);
    ASSERT_EQ(book().phase().phase(), StatePhase::content);
    EXPECT_TRUE(book().panel().isVisibleTo(&book()));
    EXPECT_EQ(loaded().rows().count(), shownIds().size());
}

TEST_F(MailTab, ANewcomerSeesTheirOwnRowTheEmptyBookAndTheInvitePieceAlone)
{
    useScenario(MockScenario::newcomer);
    openMail();
    ASSERT_EQ(loaded().rows().count(), 1);
    const std::optional<Correspondent> self = feed<MailScope>().state().self;
    ASSERT_TRUE(self);
    ASSERT_TRUE(rowOf(self->id) && rowOf(self->id)->self());
    EmptyState* empty = loaded().emptyState();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->titleLabel()->text(), "Music is better shared");
    // Both positions are mapped to the book, as the row and the empty state need not share a
    // parent. The empty state must start at or below the row's bottom edge.
    EXPECT_GE(empty->mapTo(&book(), QPoint()).y(),
              rowOf(self->id)->mapTo(&book(), QPoint()).y() + rowOf(self->id)->height());
    EXPECT_EQ(book().panel().size(), QSize(40, 40));
    // With no friends there is nobody to search, so the panel has no search button and shrinks to
    // a single piece.
    EXPECT_EQ(book().panel().searchTarget(), nullptr);
    ASSERT_EQ(book().panel().skin().pieces().size(), 1);
    EXPECT_EQ(book().panel().skin().pieces()[0].rect, QRectF(0, 0, 40, 40));
}

TEST_F(MailTab, WithFriendsThePanelIsWideWithSearchThenInvite)
{
    openMail();
    EXPECT_EQ(loaded().emptyState(), nullptr);
    // Two pieces of 40 with a gap of 12 give 40 + 12 + 40 = 92, and the second piece starts at 52.
    EXPECT_EQ(book().panel().size(), QSize(92, 40));
    const QList<MorphPiece>& pieces = book().panel().skin().pieces();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0].rect, QRectF(0, 0, 40, 40));
    EXPECT_EQ(pieces[1].rect, QRectF(52, 0, 40, 40));
}

TEST_F(MailTab, TypingFiltersOnEveryKeyAndTheSuffixClearsThenCloses)
{
    openMail();
    const int all = loaded().rows().count();
    openSearch();
    ASSERT_TRUE(field());
    EXPECT_TRUE(field()->field().editorWidget()->hasFocus()) << "the field takes the keyboard when it shows";

    // Text of blanks alone counts as no search: the rows stay, and the suffix still offers to
    // close.
    type(QStringLiteral("   "));
    EXPECT_EQ(loaded().rows().count(), all) << "blanks filter nothing";
    EXPECT_EQ(field()->suffixLabel(), "Close");

    const QString name = feed<MailScope>().state().friends.first().name;
    // The name is typed in two parts, its first letter and then the rest, to see the list follow
    // each one without a submit.
    type(name.left(1));
    const int afterOne = loaded().rows().count();
    // The count drops in any case, because the user's own row leaves the book during a search.
    EXPECT_LT(afterOne, all);
    EXPECT_EQ(field()->suffixLabel(), "Clear");
    type(name.mid(1));
    EXPECT_EQ(loaded().rows().count(), friendNames().size());
    EXPECT_FALSE(rowOf(feed<MailScope>().state().self->id)) << "no own row while searching";

    // The first click finds text in the field, so it only clears; the second, on an empty field,
    // closes the flight.
    input.click(&field()->suffix());
    host.time().advance(50ms);
    ASSERT_TRUE(field()) << "clearing keeps the field";
    EXPECT_EQ(book().searchController().text(), "");
    EXPECT_EQ(loaded().rows().count(), all);
    EXPECT_EQ(field()->suffixLabel(), "Close");

    input.click(&field()->suffix());
    host.time().advance(1500ms);
    EXPECT_FALSE(book().searchFlight());
    EXPECT_FALSE(feed<MailScope>().state().isFiltering());
}

TEST_F(MailTab, ASearchThatFindsNobodyOffersToClearTheFilters)
{
    openMail();
    openSearch();
    type(QStringLiteral("zzzzqqq"));
    EmptyState* empty = loaded().emptyState();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->titleLabel()->text(), "Nobody found");
    // The user's own row is gone as well, so the empty state stands alone.
    EXPECT_EQ(loaded().rows().count(), 0);
    auto* clear = empty->findChild<StateAction*>();
    ASSERT_TRUE(clear);
    input.click(clear);
    host.time().advance(50ms);
    // Clearing from the empty state resets both the scope's filter and the text of the field,
    // which would otherwise disagree.
    EXPECT_FALSE(feed<MailScope>().state().isFiltering());
    EXPECT_EQ(book().searchController().text(), "");
    EXPECT_TRUE(book().searchFlight()) << "the flight stays open";
    EXPECT_EQ(loaded().emptyState(), nullptr);
}

TEST_F(MailTab, TheFieldIsATapZoneHighOnThePanelsLineAndFollowsResizes)
{
    for (const AppDensity density : {AppDensity::compact, AppDensity::comfortable}) {
        SCOPED_TRACE(int(density));
        host.density().setDensity(density);
        openMail(560);
        openSearch();
        MorphFlight& flight = *book().searchFlight();
        auto* glyph = field()->findChild<MorphSharedElement*>();
        ASSERT_TRUE(glyph && glyph->isVisible());
        EXPECT_EQ(glyph->size(), QSize(20, 20)) << "the glyph shows at the field's start";
        // The glyph's right edge, in the field's coordinates, must lie left of where the editor
        // begins.
        EXPECT_LT(glyph->mapTo(field(), QPoint(glyph->width(), 0)).x(),
                  field()->field().editorWidget()->mapTo(field(), QPoint()).x());
        const QRectF target = flight.targetRect();
        // The height of the field follows the density: 40 when compact, 48 when comfortable.
        EXPECT_EQ(target.height(), density == AppDensity::compact ? 40 : 48);
        const QRectF piece = flight.sourceRect();
        // The field is centred on the piece it grows from, with half a pixel allowed for rounding.
        EXPECT_NEAR(target.center().y(), piece.center().y(), 0.5);
        // The window grows from 560 to 590 with the search open, so the target has to be worked
        // out again during the flight.
        host.resize(590, 700);
        host.time().advance(500ms);
        EXPECT_GT(flight.targetRect().width(), target.width());
        EXPECT_NEAR(flight.targetRect().center().y(), piece.center().y(), 0.5);
        // The flight reference above dies with the shell, so the next density starts from a new
        // one.
        delete shell.data();
        host.time().flush();
    }
}

// A row's stamp follows the clock while the book shows: five minutes on, a friendship of two minutes reads
// seven. On a tab that shows no time nothing waits for the clock; back on the book the stamp is current.
TEST_F(MailTab, StampsFollowTheClockWhileTheBookShowsAndNothingWaitsWhileNoneShows)
{
    Correspondent ada = friendRow("ada", "Ada", "ada", 0);
    // The offset is in microseconds: 2 * 60'000'000 is two minutes before the host's current time.
    ada.becameFriendsAt = host.time().now().toLocal().plusMicros(-2 * 60'000'000);
    script(QStringLiteral("GET"), kBook, 200, bookBody(selfRow(), {ada}), Times::untilRemoved);
    openMail();
    // The row is looked up on each call, so the text is read from the row that shows now.
    const auto stamp = [&] { return rowOf(QStringLiteral("ada"))->friendRow()->row()->stampView()->text(); };
    ASSERT_EQ(stamp(), "2 min ago");
    host.time().advance(5min);
    EXPECT_EQ(stamp(), "7 min ago");

    // Another tab comes to the front, so no stamp is visible and the clock follower must stop.
    bar().cell(2)->press();
    host.time().advance(500ms);
    EXPECT_FALSE(WallClockFollower::beating());
    // These five minutes pass unseen: 2 + 5 + 5 gives the twelve expected on return, although
    // nothing was updated meanwhile.
    host.time().advance(5min);
    bar().cell(1)->press();
    host.time().advance(500ms);
    EXPECT_EQ(stamp(), "12 min ago");
    EXPECT_TRUE(WallClockFollower::beating());
}

TEST_F(MailTab, LeavingTheTabEndsTheSearchAndComingBackShowsTheWholeBook)
{
    openMail();
    const int all = loaded().rows().count();
    openSearch();
    type(QStringLiteral("a"));
    ASSERT_LT(loaded().rows().count(), all);
    bar().cell(0)->press();
    host.time().advance(500ms);
    // The search ends on leaving, not on return, so both the flight and the filter are gone while
    // another tab shows.
    EXPECT_FALSE(book().searchFlight());
    EXPECT_FALSE(feed<MailScope>().state().isFiltering());
    bar().cell(1)->press();
    host.time().advance(500ms);
    EXPECT_EQ(loaded().rows().count(), all);
    EXPECT_FALSE(field());
    // The invite button is back at full scale, so the cancelled flight has not left it part-way.
    EXPECT_EQ(book().panel().inviteChannel().scaleX(), 1);
}

TEST_F(MailTab, OpeningARowInMasterDetailSelectsItAndOpensItsConversationOnce)
{
    openMail(1280);
    // Finds the placeholder that is visible, as findChildren also returns hidden ones, and gives
    // null when there is none.
    const auto placeholder = [&] {
        const QList<DetailPlaceholder*> shown = shell->findChildren<DetailPlaceholder*>();
        const auto it = std::find_if(shown.begin(), shown.end(), [](QWidget* w) { return w->isVisible(); });
        return it == shown.end() ? nullptr : (*it)->findChild<EmptyState*>();
    };
    ASSERT_TRUE(placeholder()) << "the detail pane waits for a row";
    EXPECT_EQ(placeholder()->titleLabel()->text(), "A conversation will open here");
    EXPECT_EQ(placeholder()->bodyLabel()->text(), "Pick a person in the book on the left");
    const Correspondent first = feed<MailScope>().state().living().first();
    MailBookRow* row = rowOf(first.id);
    ASSERT_TRUE(row && row->friendRow());
    input.click(row->friendRow()->row()->area());
    host.time().advance(500ms);
    SpaceNavigator& mail = space(ShellTab::mail);
    // The stack holds the book and the conversation above it.
    ASSERT_EQ(mail.pages()->value()->size(), 2);
    const PagePtr opened = mail.openedObject();
    EXPECT_EQ(opened->name(), Routes(Routes::mailConversation).name());
    EXPECT_EQ(opened->key(), "conversation-" + first.id);
    EXPECT_EQ(std::any_cast<Correspondent>(opened->arguments()->value(RouteArgument::correspondent)).id, first.id);
    ASSERT_TRUE(rowOf(first.id));
    EXPECT_TRUE(rowOf(first.id)->friendRow()->row()->selected());

    // A second click on the selected row must neither push a page nor replace the one that is
    // open, hence the comparison with the same page object below.
    input.click(rowOf(first.id)->friendRow()->row()->area());
    host.time().advance(500ms);
    EXPECT_EQ(mail.pages()->value()->size(), 2);
    EXPECT_EQ(mail.openedObject(), opened);
}

TEST_F(MailTab, OnASingleStackTheConversationCoversTheBookAndNoRowIsSelected)
{
    openMail(560);
    const Correspondent first = feed<MailScope>().state().living().first();
    ASSERT_TRUE(rowOf(first.id) && rowOf(first.id)->friendRow());
    // The hero is taken before the click, while the book is still the page on top.
    PageHero* fromRow = PageHero::heroesOf(&book()).value(conversationHeroTag(first.id));
    ASSERT_TRUE(fromRow);
    // The row's place is converted to the overlay's coordinates, where the flight is drawn, so
    // that the two centres can be compared later.
    const QRectF rowPlace(host.overlays().mapFromGlobal(fromRow->mapToGlobal(QPoint())), fromRow->size());
    input.click(rowOf(first.id)->friendRow()->row()->area());
    // One frame is enough for the flight to exist but not to finish.
    host.time().advance(16ms);
    const QList<HeroFlight*> flights = host.overlays().findChildren<HeroFlight*>();
    ASSERT_EQ(flights.size(), 1) << "the avatar flies";
    // The avatar in the header carries the same tag as the one in the row, which is how the two
    // are paired for the flight.
    PageHero* intoHeader =
        PageHero::heroesOf(space(ShellTab::mail).openedObject()->widget()).value(conversationHeroTag(first.id));
    ASSERT_TRUE(intoHeader);
    EXPECT_TRUE(fromRow->flying() && intoHeader->flying());
    host.time().advance(150ms);
    EXPECT_NE(flights.first()->place().center(), rowPlace.center()) << "on its way";
    // Together with the steps above this makes 16 + 150 + 850 = 1016 ms, past the end of the
    // flight.
    host.time().advance(850ms);
    EXPECT_TRUE(host.overlays().findChildren<HeroFlight*>().isEmpty());
    EXPECT_FALSE(intoHeader->flying());
    EXPECT_TRUE(intoHeader->child()->isVisible()) << "landed in the header";
    EXPECT_EQ(space(ShellTab::mail).openedObject()->key(), "conversation-" + first.id);
    EXPECT_FALSE(book().isVisible());
    ASSERT_TRUE(rowOf(first.id));
    // On a single stack the book is covered, so the open conversation is not marked in it.
    EXPECT_FALSE(rowOf(first.id)->friendRow()->row()->selected());
}

TEST_F(MailTab, ABlockedFriendsRowFoldsAwayInThreeHundredMilliseconds)
{
    openMail();
    const Correspondent first = feed<MailScope>().state().living().first();
    MailBookRow* row = rowOf(first.id);
    ASSERT_TRUE(row && row->friendRow());
    // The count and the full height are noted before blocking, as the row starts to shrink
    // afterwards.
    const int rows = loaded().rows().count();
    const int height = row->height();
    choose(*row->friendRow(), QStringLiteral("Block"));
    // An index past the list's ends gives a default value, so with no overlay the cast yields null
    // and the assert reports it.
    auto* dialog = qobject_cast<KitDialogFrame*>(host.overlays().entries().value(host.overlays().entries().size() - 1));
    ASSERT_TRUE(dialog);
    dialog->findChild<KitButton*>(QStringLiteral("confirm"))->activate();
    host.time().advance(50ms);
    // The friend stays in the state as departing, which is what keeps the row alive while it
    // folds.
    ASSERT_TRUE(feed<MailScope>().state().departingIds.contains(first.id));
    // This is 200 ms after the confirmation. A fold of 300 ms that began within the first 50 is
    // still under way here, and is over by 350 ms, the time of the last check.
    host.time().advance(150ms);
    ASSERT_TRUE(rowOf(first.id)) << "still folding";
    EXPECT_LT(rowOf(first.id)->height(), height);
    EXPECT_GT(rowOf(first.id)->height(), 0);
    host.time().advance(150ms);
    EXPECT_FALSE(rowOf(first.id)) << "gone once folded";
    EXPECT_EQ(loaded().rows().count(), rows - 1);
}

TEST_F(MailTab, AFailedPullRefreshShowsTheFailureOnTheControl)
{
    openMail();
    const int reads = bookReads();
    // Scripted after the book has loaded, so the pull's read is the one that fails.
    script(QStringLiteral("GET"), kBook, 404, {}, Times::once);
    testing::TouchDrag pull(&loaded().view(), QPointF(200, 100));
    pull.moveBy(160, 8);
    host.time().advance(16ms);
    pull.release();
    host.time().advance(200ms);
    // The pull sends exactly one read; a failure is not tried again on its own.
    EXPECT_EQ(bookReads(), reads + 1);
    EXPECT_EQ(loaded().refreshControl().outcome(), WaveformOutcome::failure);
    // A failed refresh is shown on the control alone, while a failed first load replaces the whole
    // page with the error.
    EXPECT_EQ(book().phase().phase(), StatePhase::content) << "the loaded book stays";
    host.time().advance(3000ms);
}

TEST_F(MailTab, ARowsSendATrackSheetIsFollowedByOneBookReadOnceDismissed)
{
    openMail();
    const Correspondent first = feed<MailScope>().state().living().first();
    ASSERT_TRUE(rowOf(first.id) && rowOf(first.id)->friendRow());
    choose(*rowOf(first.id)->friendRow(), QStringLiteral("Send a track"));
    ASSERT_TRUE(sheet());
    // The composer's own read of the book ends first.
    drainStore();
    host.time().advance(1000ms);
    // Counted after the composer's read has ended, so that only the read caused by closing the
    // sheet makes up the difference.
    const int reads = bookReads();
    input.key(Qt::Key_Escape);
    host.time().advance(1000ms);
    EXPECT_FALSE(sheet());
    // The refresh's read passes the response store, whose worker runs on its own clock.
    drainStore();
    host.time().advance(1000ms);
    EXPECT_EQ(bookReads(), reads + 1);
}

TEST_F(MailTab, AnInviteAcceptedFromTheEmptyBookIsFollowedByOneBookRead)
{
    useScenario(MockScenario::newcomer);
    openMail();
    ASSERT_TRUE(loaded().emptyState());
    QList<StateAction*> actions = loaded().emptyState()->findChildren<StateAction*>();
    ASSERT_EQ(actions.size(), 2);
    // The clipboard is filled before the card opens, since its paste button takes the invitation
    // from there.
    QGuiApplication::clipboard()->setText(QStringLiteral("quillbay://i/abc-1"));
    input.click(actions[1]);
    host.time().advance(1000ms);
    InviteAcceptCard* accept = topOverlay<InviteAcceptCard>();
    ASSERT_TRUE(accept);
    // Counted before the paste, which both sends the acceptance and sets off the refresh.
    const int reads = bookReads();
    input.click(accept->pasteButton());
    host.time().advance(1000ms);
    EXPECT_EQ(sentTo(QStringLiteral("POST"), QStringLiteral("/api/invites/v1/accept")), 1);
    // Exactly one read follows, so accepting does not refresh the book twice.
    EXPECT_EQ(bookReads(), reads + 1);
}

// The field goes with the keyboard in it (its window closes): its editor, come back to by Tab with its text
// selected, gives the selection up on the way out, which the book's text hears and the field, already gone,
// must not.
TEST_F(MailTab, TheFieldGoneWithTheKeyboardInItHearsNothingOnTheWayOut)
{
    openMail();
    openSearch();
    type(QStringLiteral("th"));
    input.key(Qt::Key_Backtab, Qt::ShiftModifier);
    input.key(Qt::Key_Tab);
    ASSERT_TRUE(field() && field()->field().editorWidget()->hasFocus());
    // The field is deleted directly, without closing the search first, so the focus leaves its
    // editor during destruction.
    delete field();
    // The text belongs to the book's search controller and outlives the field that was editing it.
    EXPECT_EQ(book().searchController().text(), "th");
}

TEST_F(MailTab, TheBookGoneBySignOutWhileSearchingLeavesNothingBehind)
{
    openMail();
    openSearch();
    type(QStringLiteral("a"));
    ASSERT_TRUE(book().searchFlight());
    // Deletes the shell in the middle of the search, with none of the usual closing steps.
    delete shell.data();
    host.time().advance(500ms);
    // The field lives in the host's overlays, outside the shell, so deleting the shell alone does
    // not prove that it went; it is looked for there.
    EXPECT_TRUE(host.overlays().findChildren<MailSearchField*>().isEmpty());
}

} // namespace
} // namespace qb
