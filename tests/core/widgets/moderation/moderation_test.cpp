/*
 * Checks reporting and blocking from the press on a tile or button to the request the mock back
 * end receives, and the note shown for removed content. A test opens a sheet or dialog from the
 * page and holds the task it returns; that task ends when the sheet or dialog closes, so it is
 * awaited last. Nothing moves until the stack's time is advanced, neither slides nor answers.
 * Holding the delays keeps a request on its way for as long as a test needs to look at the state
 * in between.
 */
#include "core/app/config/app_config.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/models/report_target.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/widgets/moderation/block_button.h"
#include "core/widgets/moderation/confirm_block.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/moderation/report_card.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_dialog_frame.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"
#include "support/platform/fake_motion_settings.h"
#include "support/recording_haptics.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <gmock/gmock.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The application's HTTP chain over the mock back end under a window with what the frame gives its
// overlay entries: theme, texts, the overlay layer, the toaster and the application's services. The
// stack's time drives everything.
class ModerationTest : public MockStack {
protected:
    ModerationTest()
    {
        window.resize(1000, 700);
        auto theme = AppTheme::of(Brightness::light, visualDensityOf(AppDensity::comfortable));
        new ThemeScope(&window, theme);
        new AppDensityScope(&window, AppDensity::comfortable);
        localizations = new AppLocalizationsScope(&window, lookupAppLocalizations(QLocale(QLocale::English)));
        new ViewPaddingScope(&window, {});
        // Derived from the same theme as the ThemeScope, so the kit's widgets and the
        // application's agree on their colours.
        new KitThemeScope(&window, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
        new Toaster(&window);
        auto dependencies = std::make_shared<Dependencies>();
        // The API is the one service set by hand; it leads through the stack to the mock back end.
        dependencies->api.set(sharedApi());
        new DependencyInherited(&window, dependencies);
        page = new QWidget(&window);
        page->setGeometry(window.rect());
        overlays = new OverlayHost(&window);
        window.show();
        // Nothing here looks at frames; painting them only costs time.
        window.setUpdatesEnabled(false);
    }
    void TearDown() override
    {
        // The page, the sheets and the other child widgets go first, while the stack they may
        // still call is intact.
        qDeleteAll(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        // Objects given to deleteLater() wait for an event loop, and none runs here; this deletes
        // them before the stack is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MockStack::TearDown();
    }

    // A person of the mock world, or one of its letters.
    QCoro::Task<> open(ReportTargetKind kind, OnBlock onBlock = {}, QString name = QStringLiteral("Ada"))
    {
        // Taken from the same scenario and time as the mock world, so a test can work out the id
        // it expects in the request.
        const QString id = kind == ReportTargetKind::user
                               ? MockSeeds::of(MockScenario::lived, time).friendsDirectory.at(0).id
                               : QStringLiteral("lib-002");
        auto task = showReportSheet(page, kind, std::move(name), id, std::move(onBlock));
        // Lets the sheet finish appearing, so card() is there when the caller goes on. The task is
        // still running when it is returned.
        settle();
        return task;
    }
    // Long enough for a sheet to slide in or out and for an answer that is not held to arrive.
    void settle() { time.advance(1500ms); }
    // Null while no report sheet is open. title() does not check, so it may be called just while
    // one is.
    ReportCard* card() const { return window.findChild<ReportCard*>(); }
    QString title() const { return card()->header()->title()->text(); }
    void press(const char* name)
    {
        // Finds the control by its object name and activates it without a pointer, so its place on
        // screen does not matter.
        auto* target = window.findChild<KitPressable*>(QString::fromLatin1(name));
        // A fatal failure in a helper leaves the helper, not the test, which runs on after it.
        ASSERT_TRUE(target) << name;
        target->activate();
    }
    int reports() const { return sentTo(QStringLiteral("POST"), QStringLiteral("/api/moderation/v1/reports")); }
    // The overlay layer holds other entries too, such as dialogs, so just the sheet frames are
    // counted.
    int sheets() const
    {
        int count = 0;
        for (QWidget* entry : overlays->entries())
            count += qobject_cast<AppSheetFrame*>(entry) ? 1 : 0;
        return count;
    }

    // The fakes and their overrides are declared before the window and therefore outlive it and
    // its widgets.
    FakeMotionSettings motion;
    ServiceOverride<MotionSettings> motionOverride{motion};
    RecordingHaptics haptics;
    ServiceOverride<Haptics> hapticsOverride{haptics};
    QWidget window;
    QWidget* page = nullptr;
    OverlayHost* overlays = nullptr;
    AppLocalizationsScope* localizations = nullptr;
};

TEST_F(ModerationTest, AReasonSendsTheReportOnceAndTheSheetSaysItWasSent)
{
    auto sheet = open(ReportTargetKind::user);
    EXPECT_EQ(title(), "Report Ada");
    // The heading got the height of both its lines, though its texts were measured before it showed.
    SheetCardHeader* header = card()->header();
    // The height has to match what the heading asks for at its present width, not one worked out
    // earlier.
    EXPECT_EQ(header->height(), header->heightForWidth(header->width()));
    // More than the title and a small gap, so the second line has room as well.
    EXPECT_GT(header->height(), header->title()->height() + 4);
    EXPECT_EQ(card()->header()->subtitle()->text(), "What's wrong?");
    QStringList reasons;
    // The names are compared as a list, so the order of the reasons is checked along with their
    // number.
    for (KitTile* tile : card()->findChildren<KitTile*>())
        reasons.append(tile->objectName());
    EXPECT_EQ(reasons, QStringList({"harassment", "spam", "inappropriate", "other"}));

    // Without the hold the answer could come within the 50 ms below, and the sending stage would
    // be missed.
    delays.hold = true;
    press("spam");
    time.advance(50ms);
    EXPECT_EQ(card()->stage(), ReportCard::Stage::sending);
    // A second reason while the first is on its way sends nothing.
    card()->send(ReportReason::other);
    delays.endAll();
    settle();
    EXPECT_EQ(reports(), 1);
    const QList<HttpRequest> sent = received();
    // Both sides are parsed, so spacing and the order of the keys do not matter.
    EXPECT_EQ(JsonValue::parse(sent.last().body.toStdString()),
              JsonValue::parse(QStringLiteral(R"({"target": {"kind": "user", "id": "%1"}, "reason": "spam"})")
                                   .arg(MockSeeds::of(MockScenario::lived, time).friendsDirectory.at(0).id)
                                   .toStdString()));
    // One entry for two calls: the reason that was turned away gives no haptic feedback either.
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::mediumImpact});
    EXPECT_EQ(card()->stage(), ReportCard::Stage::sent);
    EXPECT_EQ(title(), "Report sent");
    EXPECT_EQ(card()->header()->subtitle()->text(), "We'll take a look and act if needed.");
    // Without onBlock there is no block offer; Done closes the sheet.
    EXPECT_FALSE(card()->findChild<BlockButton*>());
    press("done");
    settle();
    // Ends because Done has closed the sheet; with the sheet still open the task would not be
    // finished.
    awaitTask(std::move(sheet));
    EXPECT_EQ(sheets(), 0);
}

TEST_F(ModerationTest, AFailedReportGoesBackToTheReasonsWithAToastAndALogLine)
{
    // Has to be set before the press, as it decides how that request will end.
    scriptTransportError(QStringLiteral("POST"), QStringLiteral("/api/moderation/v1/reports"));
    auto sheet = open(ReportTargetKind::share);
    EXPECT_EQ(title(), "Report this letter");
    press("harassment");
    settle();
    // Back at the reasons, the user can choose again without opening the sheet anew.
    EXPECT_EQ(card()->stage(), ReportCard::Stage::reasons);
    const auto* toast = window.findChild<ToastView*>();
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->findChild<KitText*>() && toast->findChild<KitText*>()->text() == "Couldn't send the report");
    const QStringList errors = log.lines(LogLevel::error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors.first().toStdString(), ::testing::StartsWith("[Report] Failed to report share lib-002: "));
    EXPECT_THAT(errors.first().toStdString(), ::testing::Not(::testing::HasSubstr("#0")));
    // A failure leaves the sheet open, so the test closes it itself; otherwise the task would not
    // end.
    completeSheetFlow(card());
    settle();
    awaitTask(std::move(sheet));
}

TEST_F(ModerationTest, BlockingWaitsForItsAnswerAndClosesTheFlowOnlyWhenBlocked)
{
    auto gate = SharedResult<bool>::create();
    int calls = 0;
    // Captures the gate by reference, so when a new one is put in its place further down, the next
    // call waits on that one.
    OnBlock onBlock = [&calls, &gate]() {
        ++calls;
        return gate->wait();
    };
    // A sheet under the report sheet closes with it.
    std::function<QWidget*(std::function<void(bool)>)> under = [](std::function<void(bool)>) { return new QWidget; };
    // Opened first and so lying beneath. Its builder ignores the callback that would give a
    // result.
    auto lower = showAppSheet<bool>(page, under);
    auto sheet = open(ReportTargetKind::user, onBlock);
    press("other");
    settle();
    auto* block = card()->findChild<BlockButton*>();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->accessibleText(), "Block Ada");
    // The glyph sits before the label, not over it.
    const auto* glyph = block->findChild<KitIcon*>();
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->width(), 16);
    EXPECT_LE(glyph->mapTo(block, QPoint(glyph->width(), 0)).x(), block->findChild<KitText*>()->x());
    // The label is in the destructive colour, as the glyph is.
    const std::optional<TextStyle> label = block->findChild<KitText*>()->resolvedStyle();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->color, ThemeScope::of(block).colorScheme.error);
    // Busy from the press until the answer: a second press does nothing.
    block->activate();
    block->activate();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(block->isBusy());
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(block);
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->role(), QAccessible::Button);
    EXPECT_EQ(announced->text(QAccessible::Name), "Block Ada");
    EXPECT_TRUE(announced->state().busy);
    // The answer is no: the button is free again, the card stays where it was, and both sheets
    // remain open.
    gate->resolve(false);
    time.advance(100ms);
    EXPECT_FALSE(block->isBusy());
    EXPECT_EQ(card()->stage(), ReportCard::Stage::sent);
    EXPECT_EQ(sheets(), 2);

    // A resolved gate keeps its answer, so the second attempt needs a fresh one.
    gate = SharedResult<bool>::create();
    block->activate();
    // Answered yes, the whole flow closes: the report sheet and the one under it.
    gate->resolve(true);
    settle();
    EXPECT_EQ(sheets(), 0);
    awaitTask(std::move(sheet));
    // The lower sheet was closed with the flow and not through its own callback, so it has no
    // value to return.
    EXPECT_EQ(awaitTask(std::move(lower)), std::nullopt);
}

TEST_F(ModerationTest, ClosingWhileSendingChangesNothingAfterwards)
{
    delays.hold = true;
    auto sheet = open(ReportTargetKind::user);
    press("spam");
    time.advance(50ms);
    // Closes the sheet while its request is still held, so the answer will find no card.
    completeSheetFlow(card());
    settle();
    awaitTask(std::move(sheet));
    EXPECT_FALSE(card());
    // The late answer arrives now; it must neither reach for the card nor raise a toast.
    delays.endAll();
    time.advance(100ms);
    EXPECT_FALSE(window.findChild<ToastView*>());
    // Closing does not take back the report already sent, nor is it sent again.
    EXPECT_EQ(reports(), 1);
}

// The card is made before the sheet places it under the language scope; it still speaks the page's
// language, and follows a change while it is open.
TEST_F(ModerationTest, TheSheetSpeaksThePagesLanguageAndFollowsAChange)
{
    // All that the sheet shows, in order: title, subtitle, then the text of each reason.
    const auto texts = [this] {
        QStringList shown{title(), card()->header()->subtitle()->text()};
        for (KitTile* tile : card()->findChildren<KitTile*>())
            for (KitText* text : tile->findChildren<KitText*>())
                shown.append(text->text());
        return shown;
    };
    // The same list taken from the texts themselves, with the language named outright instead of
    // looked up through a widget.
    const auto expected = [](Language language) {
        QStringList words{WidgetTexts::reportLetter(language), WidgetTexts::whatsWrong(language)};
        for (ReportReason reason :
             {ReportReason::harassment, ReportReason::spam, ReportReason::inappropriate, ReportReason::other})
            words.append(WidgetTexts::reportReason(reason, language));
        return words;
    };
    // If both languages gave equal lists, the comparisons below would hold without any change of
    // language.
    ASSERT_NE(expected(Language::ru), expected(Language::en));

    localizations->setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    auto sheet = open(ReportTargetKind::share);
    EXPECT_EQ(texts(), expected(Language::ru));
    // The sheet stays open during the change, so the texts already built have to be replaced.
    localizations->setLocalizations(lookupAppLocalizations(QLocale(QLocale::English)));
    settle();
    EXPECT_EQ(texts(), expected(Language::en));
    completeSheetFlow(card());
    settle();
    awaitTask(std::move(sheet));
}

TEST_F(ModerationTest, NamesShowAsTheyAreAndTheBlockQuestionAnswersOnlyAConfirmation)
{
    // The name looks like markup and has to appear letter for letter, in the sheet's title here
    // and in the dialog below.
    auto sheet = open(ReportTargetKind::user, {}, QStringLiteral("<b>x</b>"));
    EXPECT_EQ(title(), "Report <b>x</b>");
    completeSheetFlow(card());
    settle();
    awaitTask(std::move(sheet));

    localizations->setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    auto dismissed = confirmBlock(page, QStringLiteral("<b>x</b>"));
    time.advance(200ms);
    // The newest entry comes last. The cast also makes sure that it is a dialog and not a sheet
    // still closing.
    auto* dialog = qobject_cast<KitDialogFrame*>(overlays->entries().last());
    ASSERT_TRUE(dialog);
    QStringList texts;
    for (KitText* text : dialog->findChildren<KitText*>())
        texts.append(text->text());
    EXPECT_THAT(texts, ::testing::Contains(QString("Заблокировать <b>x</b>?")));
    EXPECT_THAT(texts, ::testing::Contains(QString("Музыка от <b>x</b> больше не будет приходить, а переписка и "
                                                   "присланные треки скроются. Вернуть всё можно в профиле, в разделе "
                                                   "\"Заблокированные\".")));
    // Dismissing counts as no: the task ends with false, not without an answer.
    dialog->dismiss();
    time.advance(200ms);
    EXPECT_FALSE(awaitTask(std::move(dismissed)));

    auto confirmed = confirmBlock(page, QStringLiteral("Ada"));
    time.advance(200ms);
    // Pressing the confirming button is what makes the answer true.
    overlays->entries().last()->findChild<KitButton*>("confirm")->activate();
    time.advance(200ms);
    EXPECT_TRUE(awaitTask(std::move(confirmed)));
}

TEST_F(ModerationTest, ARemovedNoteNamesTheRuleAndTheSupportAddressOnlyToItsAuthor)
{
    AppConfig config = AppConfig::fallback();
    config.supportEmail = QStringLiteral("help@quillbay.invalid");
    // Stays in force to the end of the test, which relies on the override following `config`: the
    // address is cleared there later, without a new override.
    ServiceOverride<AppConfig> configured(config);
    struct Case {
        QLocale::Language language;
        bool showRule;
        QString text;
        QString support; // empty: no support line
    };
    // Without showRule the note neither names the rule nor offers a way to object; with it both
    // appear, in the language of the page.
    const Case cases[] = {
        {QLocale::English, false, "Note removed", {}},
        {QLocale::English, true, "Note removed: spam or advertising",
         "Write to us at help@quillbay.invalid if you think this is a mistake."},
        {QLocale::Russian, true, "Заметка убрана: спам или реклама",
         "Если это ошибка, напиши нам: help@quillbay.invalid"},
    };
    for (const Case& c : cases) {
        localizations->setLocalizations(lookupAppLocalizations(QLocale(c.language)));
        auto* note = new RemovedNote(ModerationRule::spam, c.showRule, page);
        note->show();
        EXPECT_EQ(note->text()->text(), c.text);
        EXPECT_EQ(note->support() ? note->support()->text() : QString(), c.support);
        // Deleted in each round, so the next note is made afresh under the next language.
        delete note;
    }
    // Without a configured address the author sees no sentence naming nobody.
    config.supportEmail.clear();
    localizations->setLocalizations(lookupAppLocalizations(QLocale(QLocale::English)));
    // On the stack although it has a parent: it is destroyed at the end of the test, before
    // TearDown() deletes the page, and so leaves the page's children in time.
    RemovedNote unaddressed(ModerationRule::spam, true, page);
    unaddressed.show();
    EXPECT_EQ(unaddressed.text()->text(), "Note removed: spam or advertising");
    EXPECT_FALSE(unaddressed.support());
}

} // namespace
} // namespace qb
