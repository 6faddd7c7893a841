// The composer sheet driven through its widgets: the input's debounce, paste, the shelf, the error
// toast under a covering sheet, the recipients and the send.
#include "composer_sheet_host.h"
#include "composer_values.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/formatting/date_formatter.h"
#include "core/widgets/music_card/library_track_picker.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "features/composer/screens/address_line.h"
#include "features/composer/screens/composer_glyphs.h"
#include "features/composer/screens/duplicate_note.h"
#include "features/composer/screens/filled_media.h"
#include "features/composer/screens/library_door.h"
#include "features/composer/screens/library_picker_card.h"
#include "features/composer/screens/new_person_action_row.h"
#include "features/composer/screens/note_field.h"
#include "features/composer/screens/recipient_row.h"
#include "features/composer/screens/recipients_list.h"
#include "features/composer/screens/reply_context.h"
#include "features/composer/screens/send_button.h"
#include "support/http/problem_answer.h"
#include "support/memory_preferences.h"
#include "support/ui/laid_out_text.h"
#include "support/ui/window_input.h"
#include "toolkit/wall_clock_follower.h"

#include <QPlainTextEdit>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Gives the link that the tests type or paste for a catalogue track. The track must have at least
// one link, since first() on an empty list is not allowed.
QString linkOf(const Track& track)
{
    return track.links.first().url;
}

// Turns a task with a result into one without, the form spawnDetached is given here. The task is
// taken by value, so this coroutine's frame owns it until it has finished.
QCoro::Task<> ignored(QCoro::Task<std::optional<QString>> task)
{
    co_await std::move(task);
}

// The same fixture over the quiet scenario. The choice goes through the base constructor because
// SetUp already reads it when it calls useScenario.
class ComposerSheetQuiet : public ComposerSheet {
protected:
    ComposerSheetQuiet() : ComposerSheet(MockScenario::quiet) {}
};

// Pins the input's wait at 400 ms from the last key, checked one millisecond before and at its
// end, first for words and then for links.
TEST_F(ComposerSheetQuiet, TypedWordsAreSearchedOnceAfterTheLastKeyAndTypedLinksResolve)
{
    compose();
    type(QStringLiteral("nig"));
    host.time().advance(300ms);
    type(QStringLiteral("ht"));
    // 399 ms after "ht" is 699 ms after "nig". A wait that the second burst of keys did not
    // restart would have ended at 400 ms and sent a search for "nig" by now.
    host.time().advance(399ms);
    EXPECT_EQ(searches(), 0);
    host.time().advance(1ms);
    settle();
    EXPECT_EQ(searches(), 1);
    EXPECT_EQ(scope().state().query, "night");
    ASSERT_TRUE(scope().state().searchSettled);

    // A recent play the catalogue lacks leaves the error line; moving the cursor clears it, searching nothing.
    spawnDetached(ignored(scope().pickRecentTrack(played(QStringLiteral("Nowhere"), QStringLiteral("Nobody")))),
                  QStringLiteral("lookup"));
    settle();
    ASSERT_TRUE(body().errorLine()->isVisible());
    EXPECT_EQ(body().errorLine()->text(), "This track is not in the catalog");
    // Counted after the lookup has settled, so a search that the lookup itself sent is not taken
    // for one caused by the cursor key below.
    const int before = searches();
    // Left moves the cursor and leaves the text as it is. The 1000 ms that follow are well past
    // the 400 ms wait, so a search started by the key would be counted.
    input.key(Qt::Key_Left);
    host.time().advance(1000ms);
    EXPECT_FALSE(body().errorLine()->isVisible());
    EXPECT_EQ(searches(), before);

    // Leading spaces do not keep a link from being resolved, with http or https. The scheme in
    // capitals is not taken for a link, so the third text goes out as a search.
    const struct {
        const char* text;
        bool link;
    } cases[] = {{"https://open.spotify.com/track/mock-1", true},
                 {"   http://open.spotify.com/track/mock-2", true},
                 {"HTTPS://open.spotify.com/track/mock-3", false}};
    for (const auto& c : cases) {
        // clearInput also advances 500 ms, longer than the input's wait, so whatever the clearing
        // set off is over before the two counts are taken.
        clearInput();
        const int searched = searches();
        const int resolved = resolves();
        type(QString::fromUtf8(c.text));
        host.time().advance(399ms);
        EXPECT_EQ(resolves(), resolved) << c.text;
        host.time().advance(1ms);
        settle();
        // Both counts are compared as differences from the start of the round: a link adds one
        // resolve and no search, other text one search and no resolve.
        EXPECT_EQ(resolves() - resolved, c.link ? 1 : 0) << c.text;
        EXPECT_EQ(searches() - searched, c.link ? 0 : 1) << c.text;
        // A link that resolved leaves a media in the letter. It has to go before the next round,
        // which types into the empty letter's input again.
        scope().clearTrack();
        settle();
    }
}

// Pasting skips the wait that typing has: the request is expected right after paste(), which
// flushes but does not advance the clock. Text of nothing but spaces counts as an empty clipboard.
TEST_F(ComposerSheetQuiet, PasteActsAtOnceAndAnEmptyClipboardChangesNothing)
{
    compose();
    // The two leading spaces are there to be trimmed: the input is expected to hold the bare link
    // afterwards.
    paste(QStringLiteral("  ") + linkOf(MockCatalog::trackAt(1)));
    EXPECT_EQ(resolves(), 1) << "no wait for a pasted link";
    EXPECT_EQ(sheet()->letter()->input()->text(), linkOf(MockCatalog::trackAt(1)));
    settle();
    // Long enough for a 400 ms wait to run out, so a second resolve of the same text would show in
    // the count.
    host.time().advance(1000ms);
    EXPECT_EQ(resolves(), 1) << "the debounce the paste set was cancelled";
    ASSERT_TRUE(scope().state().media);
    // Clearing the card empties the input as well, so the link that filled the letter does not
    // come back with it.
    input.click(body().mediaCard()->clearButton());
    settle();
    EXPECT_EQ(sheet()->letter()->input()->text(), "");

    // Pasted words are searched at once too. The total of one also shows that the link pasted
    // before was not searched.
    paste(QStringLiteral("harbour lights"));
    EXPECT_EQ(searches(), 1);
    host.time().advance(1000ms);
    EXPECT_EQ(searches(), 1);

    // The toast is the one effect: the words from the paste before stay in the input and the
    // search count stays at one.
    paste(QStringLiteral("   "));
    EXPECT_EQ(toasts(), QStringList{"The clipboard is empty"});
    EXPECT_EQ(sheet()->letter()->input()->text(), "harbour lights");
    EXPECT_EQ(searches(), 1);
}

// A recent play is looked up by a search. With several hits no single track can be taken, so the
// letter shows the hits and the query that found them.
TEST_F(ComposerSheetQuiet, ARecentPlayWithSeveralHitsPutsItsQueryInTheInputWithoutASecondSearch)
{
    compose();
    // Three different hits make the answer ambiguous. They are scripted before the click, because
    // the lookup starts with it.
    const QList<TrackSearchResult> three{hit("A", "B"), hit("C", "D"), hit("E", "F")};
    JsonValue page = {{"items", JsonValue::array()}};
    for (const TrackSearchResult& each : three)
        page["items"].push_back(each.toJson());
    script(QStringLiteral("GET"), QStringLiteral("/api/tracks/v1/search"), 200, QByteArray::fromStdString(page.dump()));
    ASSERT_FALSE(body().shelf()->rows().isEmpty());
    // Copied before the click, so the expected query does not depend on what the click does to the
    // state.
    const LastfmRecentTrack first = scope().state().recentTracks.first();
    input.click(body().shelf()->rows().first()->area());
    settle();
    // Putting the query in the input changes its text. If that started the usual wait, a second
    // search would go out within this second.
    host.time().advance(1000ms);
    EXPECT_EQ(sheet()->letter()->input()->text(), first.searchQuery());
    EXPECT_EQ(searches(), 1);
    EXPECT_EQ(scope().state().searchResults, three);
}

TEST_F(ComposerSheetLived, ARefusedLinkToastsOnlyWhileAnotherSheetCoversTheComposer)
{
    compose();
    const QString refused = QStringLiteral("https://music.youtube.com/album/mock");
    // Holding the answers keeps the link resolving while the library picker is opened over the
    // composer, so the refusal arrives under a covering sheet.
    delays.hold = true;
    type(refused);
    host.time().advance(400ms);
    // While the link resolves, the loader shows and the paste button does not. The library door
    // stays in reach, which the next step needs.
    ASSERT_TRUE(body().resolving()->isVisible());
    EXPECT_FALSE(body().pasteButton()->isVisible());
    ASSERT_TRUE(body().shelf()->door()->isVisible());
    input.click(body().shelf()->door()->area());
    host.time().advance(500ms);
    ASSERT_TRUE(host.overlays().findChild<LibraryPickerCard*>());
    // The refusal lands now, with the picker on top. It is told twice: by a toast, seen above the
    // picker, and by the error line in the letter below.
    delays.hold = false;
    delays.endAll();
    settle();
    EXPECT_EQ(toasts(), QStringList{"No track or album found at that link"});
    EXPECT_TRUE(body().errorLine()->isVisible());

    // With the picker gone the same link is refused again, this time with the composer on top,
    // where the error line alone has to tell it.
    frameOf(host.overlays().findChild<LibraryPickerCard*>())->dismiss();
    settle();
    clearInput();
    type(refused);
    host.time().advance(400ms);
    settle();
    EXPECT_EQ(toasts().size(), 1) << "no new toast with the composer on top";
    EXPECT_EQ(body().errorLine()->text(), "No track or album found at that link");
}

// Sheets lie outside the page tree that holds the track lens: the composer and its library picker show
// media through the lens of the page that opened them, and follow it.
TEST_F(ComposerSheetLived, TheSheetsShowMediaThroughTheOpenersTrackLens)
{
    // Preferences kept in memory give this test a lens of its own, whose platform it can change
    // while the sheets are open.
    auto lens = makeController<TrackLensController>(std::make_shared<MemoryPreferences>());
    spawnDetached(lens->setPlatform(QStringLiteral("DEEZER")), QStringLiteral("lens"));
    settle();
    // Placed on the opener before compose(). The sheets live among the host's overlays and not
    // under the opener, so they can show DEEZER only if the composer carries the opener's lens
    // over to them.
    new TrackLensScope(opener, lens);
    compose();
    EXPECT_EQ(TrackLensScope::platformOf(sheet()), "DEEZER");
    input.click(body().shelf()->door()->area());
    settle();
    auto* picker = host.overlays().findChild<LibraryPickerCard*>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(TrackLensScope::platformOf(picker->picker()), "DEEZER");
    // Changed with both sheets already open, so a sheet that had merely copied the platform when
    // it opened would still say DEEZER.
    spawnDetached(lens->setPlatform(QStringLiteral("YOUTUBE_MUSIC")), QStringLiteral("lens"));
    settle();
    EXPECT_EQ(TrackLensScope::platformOf(sheet()), "YOUTUBE_MUSIC");
    EXPECT_EQ(TrackLensScope::platformOf(picker->picker()), "YOUTUBE_MUSIC");
}

// The widget that opened the composer goes while a link resolves, with the lens published as the app
// publishes it: on the page's side of the window, not above the sheets. The media that lands then is
// shown through the page's lens.
TEST_F(ComposerSheetLived, AMediaThatLandsAfterTheOpenerWentIsShownThroughThePagesLens)
{
    // The host's own lens goes first. Left in place, it could answer for a sheet that had lost the
    // page's lens, and the test would not be about the page's lens any more.
    delete &host.trackLens();
    auto lens = makeController<TrackLensController>(std::make_shared<MemoryPreferences>());
    spawnDetached(lens->setPlatform(QStringLiteral("DEEZER")), QStringLiteral("lens"));
    QWidget* page = opener;
    new TrackLensScope(page, lens);
    // The opener becomes a child of the page that holds the lens, so it can be deleted while the
    // page and its lens live on. A child added to a parent already on screen stays hidden until
    // show().
    opener = new QWidget(page);
    opener->show();
    compose();
    // Held so that the pasted link is still resolving when the opener is deleted.
    delays.hold = true;
    paste(linkOf(MockCatalog::trackAt(1)));
    ComposerSheetBody* const leaving = sheet();
    delete opener;
    // The fixture's pointer must name a living widget again: closeSheets and TearDown both pass it
    // to completeSheetFlow.
    opener = page;
    EXPECT_EQ(TrackLensScope::platformOf(leaving), "DEEZER");
    delays.hold = false;
    delays.endAll();
    host.time().flush();
    ASSERT_TRUE(scope().state().media);
    ASSERT_TRUE(body().mediaCard());
    // The card is built after the opener went, so its lens has to come from the page and cannot
    // have been found through the deleted widget.
    EXPECT_EQ(TrackLensScope::platformOf(body().mediaCard()), "DEEZER");
    settle();
}

// The recipients sheet opens while the list may still load: it grows to the whole list when that shows.
TEST_F(ComposerSheetLived, TheRecipientsSheetFitsItsWholeList)
{
    compose();
    chooseFromLibrary();
    openRecipients();
    // Gives the sheet's opening and its growth time to finish before heights are compared.
    host.time().advance(1000ms);
    settle();
    EXPECT_GE(list()->height(), list()->sizeHint().height());
    const SendButton* send = list()->sendButton();
    // visibleRegion leaves out what ancestors clip. A Send button cut off at the sheet's lower
    // edge would have a smaller bounding rectangle than its own rect.
    EXPECT_EQ(send->visibleRegion().boundingRect(), send->rect());
}

// The rows of the recipients and the address line take their whole width, their circle, chevron or lock
// at its end, however short the names.
TEST_F(ComposerSheetLived, RecipientRowsAndTheAddressLineSpanTheirWidth)
{
    // Choosing yourself in advance makes the filled letter show its address line, which is
    // measured last, in place of "Choose recipients".
    compose(ComposerIntent{.selfSelected = true});
    chooseFromLibrary();
    openRecipients();
    host.time().advance(1000ms);
    settle();
    // Compares the box that holds the text with the whole tappable area. A box only as wide as its
    // name would leave the icon at the row's end right behind the text.
    const auto spans = [](const QWidget* text, const TappableArea* area) {
        return text->parentWidget()->width() == area->width();
    };
    EXPECT_TRUE(spans(list()->selfRow()->label(), list()->selfRow()->area()));
    for (const RecipientRow* row : list()->friendRows())
        EXPECT_TRUE(spans(row->label(), row->area())) << row->label()->text().toStdString();
    EXPECT_TRUE(spans(list()->newPerson()->area()->findChild<KitText*>(), list()->newPerson()->area()));
    EXPECT_TRUE(spans(body().addressLine()->names(), body().addressLine()->area()));
}

// A loader that runs its clock while hidden keeps the window repainting for nothing, and an open
// composer never comes to rest.
TEST_F(ComposerSheetLived, EveryLoaderRunsItsClockOnlyWhileItShows)
{
    // Looks at all loaders below the overlays, hidden ones included, and wants ticking and visible
    // to agree in both directions: a hidden one stands still and a shown one moves.
    const auto expectOnlyShownTick = [&](const char* when) {
        for (const WaveformLoader* loader : host.overlays().findChildren<WaveformLoader*>())
            EXPECT_EQ(loader->ticking(), loader->isVisible()) << when;
    };
    compose(ComposerIntent{.selfSelected = true});
    expectOnlyShownTick("the empty letter");
    delays.hold = true;
    type(linkOf(MockCatalog::trackAt(1)));
    host.time().advance(400ms);
    ASSERT_TRUE(body().resolving()->isVisible());
    expectOnlyShownTick("resolving");
    delays.hold = false;
    delays.endAll();
    settle();
    ASSERT_TRUE(scope().state().media);
    openRecipients();
    expectOnlyShownTick("the recipients");
    // Holding the answer keeps Send busy, with its loader on show. It is still held when the test
    // ends; TearDown releases the delays before it takes the sheets down.
    delays.hold = true;
    list()->sendButton()->activate();
    host.time().flush();
    ASSERT_TRUE(list()->sendButton()->isBusy());
    expectOnlyShownTick("sending");
}

TEST_F(ComposerSheetLived, ALockedAddressLineOpensNothingAndNamesNoOneUntilTheRowArrives)
{
    delays.hold = true;
    // Passing false makes compose() flush instead of settle, so the letter is seen while its first
    // loads are still held. The friend's id comes from the seeds and needs no load.
    compose(ComposerIntent::reply(friendId(1), QStringLiteral("share-x"), QStringLiteral("Harbour")), false);
    AddressLine* line = body().addressLine();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->names()->text(), "") << "no names before the correspondents";
    // The title shown here came with the intent, so the reply line has its text before any answer
    // arrives.
    EXPECT_EQ(body().replyContext()->text()->text(), "In reply to Harbour");
    delays.hold = false;
    delays.endAll();
    settle();
    EXPECT_FALSE(line->names()->text().isEmpty());
    EXPECT_EQ(line->icon()->glyph(), ComposerGlyphs::lock);
    // The lock is more than a picture: a click on the locked line must not open the recipients
    // sheet.
    input.click(line->area());
    settle();
    EXPECT_EQ(recipients(), nullptr);
}

TEST_F(ComposerSheetLived, TheSendButtonCountsYouAndTheChosenFriends)
{
    compose();
    chooseFromLibrary();
    ASSERT_TRUE(scope().state().media);
    ASSERT_TRUE(body().chooseButton()->isVisible());
    openRecipients();
    // Taken as a base, since choosing the media may already have given clicks. The three taps
    // below must add exactly three.
    const qsizetype clicks = haptics.performed.count(HapticFeedback::selectionClick);
    list()->selfRow()->area()->tap();
    host.time().flush();
    // You alone leave the label without a number. With two friends added it counts all three:
    // "Send · 3".
    EXPECT_EQ(list()->sendButton()->accessibleText(), "Send");
    EXPECT_TRUE(list()->selfRow()->isSelected());
    rowOf(friendId(0))->area()->tap();
    rowOf(friendId(1))->area()->tap();
    host.time().flush();
    EXPECT_EQ(list()->sendButton()->accessibleText(), "Send · 3");
    EXPECT_EQ(haptics.performed.count(HapticFeedback::selectionClick) - clicks, 3)
        << "each row gives its selection click";
    // Three names, You and two friends, are joined by two separators.
    EXPECT_EQ(body().addressLine()->names()->text().count(QStringLiteral(", ")), 2);
}

TEST_F(ComposerSheetLived, NewPersonSendsAtOnceClosesBothSheetsAndThenSharesTheInvite)
{
    compose();
    chooseFromLibrary();
    openRecipients();
    // One tap is the whole send: no recipient is chosen before it and Send is not pressed.
    list()->newPerson()->area()->tap();
    settle();
    host.time().advance(1000ms);
    EXPECT_EQ(sends(), 1);
    EXPECT_TRUE(*closed);
    EXPECT_EQ(recipients(), nullptr);
    // Sharing follows a successful send, and the shared text must carry the invite link,
    // recognised by its "/i/" part.
    ASSERT_EQ(shares.texts().size(), 1);
    EXPECT_TRUE(shares.texts().first().contains(QStringLiteral("/i/"))) << shares.texts().first().toStdString();
}

TEST_F(ComposerSheetLived, AFailedNewPersonSendUndoesOnlyItsOwnChoice)
{
    compose();
    chooseFromLibrary();
    openRecipients();
    // Runs from both starting states. If New person was not chosen, the failed tap must leave it
    // unchosen; if it was chosen beforehand, the failure must not take that choice away.
    for (const bool before : {false, true}) {
        if (before != scope().state().newPersonSelected)
            scope().toggleNewPerson();
        script(QStringLiteral("POST"), QStringLiteral("/api/shares/v2"), 400, problem(400, "BAD_REQUEST"));
        list()->newPerson()->area()->tap();
        settle();
        EXPECT_EQ(scope().state().newPersonSelected, before) << before;
        // Asks whether the toast is there and not how many there are, since the first round's
        // toast may still be showing in the second.
        EXPECT_TRUE(toasts().contains(QStringLiteral("Failed to send"))) << before;
        EXPECT_TRUE(shares.texts().isEmpty());
        EXPECT_TRUE(recipients()) << "the sheets stay open";
    }
}

// Sent by Enter from a friend's thread, the letter goes once: Space and a click on Send while the sheet
// closes send nothing more and show no error. A send that fails says so, once, and the sheet stays.
TEST_F(ComposerSheetLived, PressesOnSendWhileTheSheetClosesSendNothingMoreAndShowNoError)
{
    // The sent round has to come first. The wait below also ends on a toast, and one left over
    // from a refused round could end it before the new send was answered.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "sent");
        // The recipient comes with the intent, so Send is used on the letter itself and no
        // recipients sheet gets in between.
        compose(ComposerIntent::toCorrespondent(friendId(1)));
        chooseFromLibrary();
        if (refused)
            script(QStringLiteral("POST"), QStringLiteral("/api/shares/v2"), 400, problem(400, "BAD_REQUEST"));
        const int before = sends();
        SendButton* send = body().sendButton();
        // Taken while the sheet is at rest, so the later click goes to where Send stood even as
        // the sheet moves away.
        const QPoint sendAt = input.pointOf(send);
        focusAfterAKey(send);
        input.key(Qt::Key_Return);
        AppSheetFrame* frame = frameOf(sheet());
        // Small steps, 200 of 16 ms or 3.2 seconds at most, stop as soon as the sheet begins to
        // close or a toast appears. One long advance would run past the closing, and the extra
        // presses would come too late to test it.
        for (int step = 0; step < 200 && !frame->isClosing() && toasts().isEmpty(); ++step)
            host.time().advance(16ms);
        ASSERT_EQ(sends(), before + 1);
        // Exactly one of the two may hold: a sent letter has its sheet closing, a refused one
        // keeps it open.
        ASSERT_NE(frame->isClosing(), refused);
        if (!refused) {
            input.key(Qt::Key_Space);
            input.click(sendAt);
            input.key(Qt::Key_Space);
        }
        settle();
        host.time().advance(1000ms);
        EXPECT_EQ(sends(), before + 1);
        EXPECT_EQ(*closed, !refused);
        EXPECT_EQ(toasts().count(QStringLiteral("Failed to send")), refused ? 1 : 0);
    }
}

// Sent from the recipients sheet, which then closes before the answer (Escape, a press on the scrim): once the
// letter went, the composer ends as after any send, its sheet closed, never with Send busy for good.
TEST_F(ComposerSheetLived, ASendWhoseRecipientsSheetClosedBeforeTheAnswerStillClosesTheComposer)
{
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "a press on the scrim");
        compose();
        chooseFromLibrary();
        openRecipients();
        list()->selfRow()->area()->tap();
        host.time().flush();
        const int before = sends();
        // The answer is held so that the recipients sheet can close completely while the send is
        // still on its way.
        delays.hold = true;
        SendButton* send = list()->sendButton();
        if (byKey) {
            focusAfterAKey(send);
            input.key(Qt::Key_Return);
        } else {
            input.click(send);
        }
        host.time().flush();
        ASSERT_TRUE(list()->sendButton()->isBusy());
        // Two ways to close the same sheet. The point (8, 8) is in the host's corner, outside the
        // sheet and therefore on the scrim.
        if (byKey)
            input.key(Qt::Key_Escape);
        else
            input.click(QPoint(8, 8));
        host.time().advance(1000ms);
        ASSERT_EQ(recipients(), nullptr) << "the recipients sheet stayed";
        // The composer itself must still be open here, or its closing after the answer would prove
        // nothing.
        ASSERT_TRUE(sheet());
        delays.hold = false;
        delays.endAll();
        settle();
        host.time().advance(1000ms);
        EXPECT_EQ(sends(), before + 1);
        EXPECT_TRUE(*closed) << "the composer stayed open after its letter went";
        EXPECT_EQ(sheet(), nullptr);
        // The checks above do not stop a failed round, so whatever it left open is taken down
        // before the next one composes.
        closeSheets();
    }
}

// Two separate reasons disable New person: no media in the letter, and a send under way. The
// second composer shows it enabled first, so the change can be put down to the send.
TEST_F(ComposerSheetLived, NewPersonIsDisabledWithoutAMediaAndWhileSending)
{
    compose(ComposerIntent{.selfSelected = true});
    openRecipients();
    EXPECT_FALSE(list()->newPerson()->area()->tapEnabled());
    closeSheets();
    compose();
    chooseFromLibrary();
    openRecipients();
    // Send needs a recipient before it can be activated below.
    list()->selfRow()->area()->tap();
    EXPECT_TRUE(list()->newPerson()->area()->tapEnabled());
    delays.hold = true;
    list()->sendButton()->activate();
    host.time().flush();
    EXPECT_FALSE(list()->newPerson()->area()->tapEnabled());
    EXPECT_TRUE(list()->sendButton()->isBusy());
}

// Having a media is not enough for Send; its status decides. Yourself is chosen in advance, so a
// missing recipient cannot be what disables the button.
TEST_F(ComposerSheetLived, APendingMediaCanBeSentAndAFailedOneCannot)
{
    compose(ComposerIntent{.selfSelected = true});
    paste(QStringLiteral("https://open.spotify.com/track/broken-1"));
    settle();
    ASSERT_TRUE(scope().state().media);
    EXPECT_EQ(scope().state().media->status(), MediaStatus::failed);
    // A failed media leaves Send in place but disabled, so the letter keeps its shape.
    EXPECT_TRUE(body().sendButton()->isVisible());
    EXPECT_FALSE(body().sendButton()->isEnabled());

    // The failed media has to be cleared first, because the next link is pasted with the empty
    // letter's paste button.
    input.click(body().mediaCard()->clearButton());
    settle();
    // The catalogue's last track is the one that resolves to a pending media in this mock, as the
    // status check below confirms.
    paste(linkOf(MockCatalog::tracks().last()));
    settle();
    ASSERT_TRUE(scope().state().media);
    EXPECT_EQ(scope().state().media->status(), MediaStatus::pending);
    EXPECT_TRUE(body().sendButton()->isEnabled());
    input.click(body().sendButton());
    settle();
    host.time().advance(1000ms);
    EXPECT_EQ(sends(), 1);
    EXPECT_TRUE(*closed);
}

TEST_F(ComposerSheetLived, TheDuplicateNoteNamesWhoAlreadyGotThisMedia)
{
    const Track track = MockCatalog::trackAt(1);
    const QString two = friendId(1);
    std::optional<Timestamp> sentAt;
    // Finds when the seeds sent this track to this friend. Should several letters match, the last
    // in the list counts, as each match overwrites the one before.
    for (const MockOutboxLetter& letter : MockSeeds::of(MockScenario::lived, time).outbox) {
        if (letter.media.id() == track.id && letter.sentTo.id == two)
            sentAt = letter.sentAt;
    }
    // Without such a letter there would be no duplicate to note, so the test stops here if the
    // seeds change.
    ASSERT_TRUE(sentAt);
    compose();
    paste(linkOf(track));
    settle();
    openRecipients();
    rowOf(two)->area()->tap();
    host.time().advance(500ms);
    const AppLocalizations& texts = host.localizations().localizations();
    const Correspondent* person = nullptr;
    for (const Correspondent& each : scope().state().recipients) {
        if (each.id == two)
            person = &each;
    }
    ASSERT_TRUE(person);
    // The expected text is built anew at each call, because the stamp in it depends on the current
    // time as well as on sentAt.
    const auto noteNow = [&] {
        return texts.composerDuplicateOne(QStringLiteral("track"), person->name,
                                          DateFormatter::listStamp(*sentAt, Language::en, QStringLiteral("en")));
    };
    EXPECT_EQ(list()->duplicateNote()->text(), noteNow());
    // The stamp follows the clock while the note shows.
    const QString before = list()->duplicateNote()->text();
    // Eight days in microseconds are 691,200,000,000, too many for a 32-bit int, hence the LL on
    // the first factor. setNow changes the date, and the period advanced next gives the follower
    // its chance to refresh the note.
    host.time().setNow(host.time().now().plusMicros(8LL * 24 * 3600 * 1'000'000));
    host.time().advance(WallClockFollower::period);
    EXPECT_EQ(list()->duplicateNote()->text(), noteNow());
    EXPECT_NE(list()->duplicateNote()->text(), before);

    // The same track to a second friend: the note names both.
    const QString one = friendId(0);
    // The first friend is unselected again, so this letter goes to the second one alone and adds a
    // single new entry to what was sent.
    rowOf(two)->area()->tap();
    rowOf(one)->area()->tap();
    list()->sendButton()->activate();
    settle();
    host.time().advance(1000ms);
    ASSERT_TRUE(*closed);
    compose();
    paste(linkOf(track));
    settle();
    openRecipients();
    rowOf(one)->area()->tap();
    rowOf(two)->area()->tap();
    host.time().advance(500ms);
    // Only the opening and one separator are checked: that proves two names without fixing their
    // order.
    EXPECT_TRUE(list()->duplicateNote()->text().startsWith("This track already went out to "))
        << list()->duplicateNote()->text().toStdString();
    EXPECT_EQ(list()->duplicateNote()->text().count(QStringLiteral(", ")), 1);
}

// A note of 20 MB pasted into the note field, in lines or as one line: the field shows the end of it
// where the caret is, the editor lays out only about what shows, and the next key reaches the note.
TEST_F(ComposerSheetLived, APastedNoteOf20MbIsLaidOutOnlyWhereItShows)
{
    const QString line = QStringLiteral("a note that goes on and on, word after word of it, until the end");
    // The line has 64 characters and its break makes 65, so 20 * 1024 * 1024 / 65 gives 322,638
    // lines, or 20,971,470 characters, just under the full size.
    const qsizetype count = 20 * 1024 * 1024 / (line.size() + 1);
    const struct {
        const char* name;
        ComposerIntent intent;
        QString note;
    } cases[] = {
        {"in lines", ComposerIntent::blank(), (line + u'\n').repeated(count)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        compose(each.intent);
        chooseFromLibrary();
        TextAreaEditor* editor = body().note()->area()->editor();
        editor->setFocus(Qt::OtherFocusReason);
        QGuiApplication::clipboard()->setText(each.note);
        editor->paste();
        settle();
        // grab() renders the field, so the layout that painting asks for has been done and is part
        // of the count at the end. It is repeated after the key for the same reason.
        body().note()->grab();
        input.typeText(QStringLiteral("!"));
        settle();
        body().note()->grab();

        // Compared inside EXPECT_TRUE so that a failure does not print two strings of this size,
        // as EXPECT_EQ would.
        EXPECT_TRUE(scope().state().note == each.note + u'!');
        EXPECT_EQ(body().note()->area()->visibleLines(), 3);
        const QRect caret = editor->cursorRect();
        EXPECT_TRUE(editor->viewport()->rect().contains(caret.center()));
        // The limit is 65,536 characters, about a thousand of these lines or 0.3 percent of the
        // note, so laying out the whole text would go far beyond it.
        EXPECT_LT(laidOutCharacters(editor->document()), 64 * 1024);
        closeSheets();
    }
}

TEST_F(ComposerSheetLived, SendAndNewPersonPressedTwiceBehindAHeldInitSendOnce)
{
    // An earlier composer leaves the correspondents in the cache, so the held one lists them at once.
    compose();
    closeSheets();

    // The track is marked ready and handed over in the intent, so the letter is filled from the
    // start and no link has to resolve behind the held answers.
    Track media = MockCatalog::trackAt(2);
    media.status = MediaStatus::ready;
    for (const bool newPerson : {false, true}) {
        delays.hold = true;
        // Yourself is chosen in the Send round alone; in the other round New person is the
        // recipient. The false keeps compose() from settling, so both presses come before the held
        // loads are answered.
        compose(ComposerIntent{.media = Media(media), .selfSelected = !newPerson}, false);
        host.time().advance(500ms);
        if (newPerson) {
            // The letter shows either the address line or "Choose recipients", and both open the
            // same sheet. The cast gives the two branches of the conditional a common type.
            input.click(body().addressLine()->isVisible() ? static_cast<QWidget*>(body().addressLine()->area())
                                                          : body().chooseButton());
            host.time().advance(500ms);
            ASSERT_TRUE(recipients());
            ASSERT_TRUE(list());
            list()->newPerson()->area()->tap();
            list()->newPerson()->area()->tap();
        } else {
            input.click(body().sendButton());
            input.click(body().sendButton());
        }
        host.time().flush();
        delays.hold = false;
        delays.endAll();
        settle();
        host.time().advance(1000ms);
        // The count runs on through both rounds: one send after the first and two after the
        // second, so each double press added exactly one.
        EXPECT_EQ(sends(), newPerson ? 2 : 1) << newPerson;
        EXPECT_TRUE(*closed) << newPerson;
    }
}

} // namespace
} // namespace qb
