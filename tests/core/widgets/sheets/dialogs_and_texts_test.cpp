#include "core/utils/errors/api_error.h"
#include "core/widgets/sheets/confirmation_dialog.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/sheets/sheet_content_scroll_physics.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_toast.h"
#include "sheets_host.h"
#include "support/await_task.h"

#include <QApplication>

namespace qb {
namespace {

using namespace std::chrono_literals;

TEST(ModerationTexts, RemovedTextsNameTheRuleOnlyToTheAuthor)
{
    const Language en = Language::en;
    const Language ru = Language::ru;
    struct Case {
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        {WidgetTexts::removedMessage(ModerationRule::spam, en, true), "Message removed: spam or advertising"},
        {WidgetTexts::removedMessage(ModerationRule::spam, en, false), "Message removed"},
        {WidgetTexts::removedMessage(ModerationRule::harassment, ru, true), "Сообщение убрано: оскорбления или травля"},
        {WidgetTexts::removedMessage(ModerationRule::harassment, ru, false), "Сообщение убрано"},
        {WidgetTexts::removedNote(ModerationRule::infringement, en, true), "Note removed: infringing someone's rights"},
        {WidgetTexts::removedNote(ModerationRule::infringement, en, false), "Note removed"},
        {WidgetTexts::removedNote(ModerationRule::interference, ru, true),
         "Заметка убрана: вмешательство в работу сервиса"},
        {WidgetTexts::removedNote(ModerationRule::impersonation, ru, false), "Заметка убрана"},
        {WidgetTexts::moderationRule(ModerationRule::harmfulContent, en), "hateful or harmful content"},
        {WidgetTexts::moderationRule(ModerationRule::harmfulContent, ru), "разжигание ненависти или опасный контент"},
        {WidgetTexts::moderationRule(ModerationRule::impersonation, ru), "выдача себя за другого"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(SheetContentScrollPhysics, RefusesOnlyAtTheTopWithNothingToScroll)
{
    struct Case {
        const char* what;
        ScrollMetrics metrics;
        bool takes;
    };
    const Case cases[] = {
        {"at 0, nothing to scroll", {.pixels = 0, .minScrollExtent = 0, .maxScrollExtent = 0}, false},
        {"at 0, content to scroll", {.pixels = 0, .minScrollExtent = 0, .maxScrollExtent = 120}, true},
        {"scrolled", {.pixels = 40, .minScrollExtent = 0, .maxScrollExtent = 120}, true},
        {"a fraction off 0", {.pixels = 0.25, .minScrollExtent = 0, .maxScrollExtent = 0}, true},
        {"overscrolled above", {.pixels = -10, .minScrollExtent = 0, .maxScrollExtent = 0}, true},
    };
    const SheetContentScrollPhysics plain;
    // An always-scrollable parent cannot take back a refusal, yet still lends its overscroll.
    const SheetContentScrollPhysics overBouncing(std::make_shared<BouncingScrollPhysics>());
    EXPECT_TRUE(overBouncing.bounces());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (double delta : {-12.0, 12.0}) {
            EXPECT_EQ(plain.acceptsDrag(c.metrics, delta), c.takes);
            EXPECT_EQ(overBouncing.acceptsDrag(c.metrics, delta), c.takes);
        }
    }
}

using DialogsTest = SheetsTest;

TEST_F(DialogsTest, ConfirmationAnswersTrueFalseOrNothing)
{
    const auto open = [this] {
        auto task = showConfirmationDialog(page, "Block Ada?", "Music from Ada will stop arriving.", "Block", "Cancel");
        host.time().advance(200ms);
        return task;
    };
    const auto press = [this](const char* name) {
        click(topEntry()->findChild<KitButton*>(QString::fromLatin1(name)));
        host.time().advance(200ms);
    };

    auto confirmed = open();
    auto* confirm = topEntry()->findChild<KitButton*>("confirm");
    auto* cancel = topEntry()->findChild<KitButton*>("cancel");
    // The confirming button sits on top, the cancelling one below it; both span the content's width.
    EXPECT_LT(confirm->mapTo(&host, QPoint()).y(), cancel->mapTo(&host, QPoint()).y());
    EXPECT_EQ(confirm->width(), cancel->width());
    EXPECT_EQ(confirm->variant(), KitButton::Variant::destructive);
    EXPECT_EQ(cancel->variant(), KitButton::Variant::outline);
    press("confirm");
    EXPECT_EQ(awaitTask(std::move(confirmed)), std::optional(true));

    auto cancelled = open();
    press("cancel");
    EXPECT_EQ(awaitTask(std::move(cancelled)), std::optional(false));

    auto barrier = open();
    click(topEntry(), QPoint(4, 4));
    host.time().advance(200ms);
    EXPECT_EQ(awaitTask(std::move(barrier)), std::nullopt);

    auto escaped = open();
    key(QApplication::focusWidget(), Qt::Key_Escape);
    host.time().advance(200ms);
    EXPECT_EQ(awaitTask(std::move(escaped)), std::nullopt);
    EXPECT_TRUE(host.overlays().entries().isEmpty());
}

TEST_F(DialogsTest, ErrorToastReplacesOnlyModerationRejections)
{
    const ApiError rejected("about:blank", 422, ApiErrorCode::contentRejected, "rejected");
    const ApiError invalid("about:blank", 422, ApiErrorCode::validationError, "invalid");
    const std::runtime_error other("offline");
    struct Case {
        QLocale::Language language;
        const std::exception* cause;
        QString expected;
    };
    const Case cases[] = {
        {QLocale::English, &rejected, "This didn't pass review. Try saying it differently."},
        {QLocale::Russian, &rejected, "Это не прошло проверку. Попробуй сказать иначе."},
        {QLocale::English, &invalid, "Couldn't save"},
        {QLocale::English, &other, "Couldn't save"},
        {QLocale::Russian, nullptr, "Couldn't save"},
    };
    for (const Case& c : cases) {
        speak(c.language);
        EXPECT_EQ(errorToastText(page, "Couldn't save", c.cause), c.expected);
    }
}

TEST_F(DialogsTest, ErrorToastIsDestructiveAndGoneAfterExactlyFiveSeconds)
{
    const auto entry = showErrorToast(page, "Couldn't save");
    ASSERT_EQ(host.findChild<Toaster*>()->views().size(), 1);
    host.time().advance(4999ms);
    EXPECT_FALSE(entry->isGone());
    host.time().advance(1ms);
    EXPECT_TRUE(entry->isGone());
}

} // namespace
} // namespace qb
