// Every action in the sheets of the library's cards, the mail rows, the letters and the conversation's
// capsule, run in the whole application view signed in over the mock back end: each one acts. Sheets
// lie on the frame's overlay, away from the pages that open them, yet see what those pages see.
#include "core/app/root/root_stack.h" // the tests folder's
#include "core/widgets/context_actions/context_actions_group.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/context_actions/context_actions_sheet.h"
#include "core/widgets/moderation/report_card.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/music_card/media_platforms_card.h"
#include "core/widgets/sheets/app_sheet_frame.h"
#include "desktop_kit/kit_dialog_frame.h"
#include "desktop_kit/kit_tile.h"
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/composer/screens/composer_sheet_body.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_item_card.h"
#include "features/library/screens/media_actions_sheet.h"
#include "features/mail/conversation/screens/context_capsule.h"
#include "features/mail/conversation/screens/letter_bubble.h"
#include "features/mail/conversation/screens/reaction_sheet.h"
#include "features/mail/conversation/screens/thread_letter.h"
#include "features/mail/scope/mail_scope.h"
#include "features/mail/screens/correspondent_row.h"
#include "features/profile/screens/platform_picker/platform_picker_card.h"
#include "features/shell/screens/shell_screen.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "features/shell/screens/shell_ui.h"
#include "support/platform/recording_url_opener.h"
#include "support/ui/window_input.h"
#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>

namespace qb {
namespace {

using namespace std::chrono_literals;

enum class Surface { libraryCard, mailRow, letter, capsule };

class SheetActions : public RootStack {
protected:
    void SetUp() override
    {
        RootStack::SetUp();
        app = startSignedIn();
        ASSERT_NE(shell(), nullptr);
        // Nothing here looks at pixels: painting every frame of every motion would only cost time.
        window.setUpdatesEnabled(false);
    }

    ShellScreen* shell() const { return window.findChild<ShellScreen*>(); }
    OverlayHost& overlay() const { return *app->findChild<OverlayHost*>(); }
    // The content of the sheet on top once it has risen.
    template <class W> W* onTop() const
    {
        const QList<QWidget*>& entries = overlay().entries();
        auto* sheet = entries.isEmpty() ? nullptr : qobject_cast<AppSheetFrame*>(entries.last());
        return sheet && sheet->progress() == 1 ? sheet->findChild<W*>() : nullptr;
    }
    template <class W> bool shown() const
    {
        for (QWidget* entry : overlay().entries())
            if (entry->findChild<W*>() || qobject_cast<W*>(entry))
                return true;
        return false;
    }
    template <class W> W* visible() const
    {
        for (W* widget : window.findChildren<W*>())
            if (widget->isVisible())
                return widget;
        return nullptr;
    }

    // Pressed again, a tab would go back to its root.
    void toTab(ShellTab::Value tab)
    {
        if (BottomBarScope::stateOf(shell()) == ShellTab(tab).index())
            return;
        shell()->ui().tabBar().cell(tab)->press();
        time.advance(500ms);
    }

    // Until `done` holds, or a long while: time moves, and what answers from another thread (the cache's
    // worker) comes in. Ten seconds of frames go by at once; past them the loop also waits for that
    // thread in real time, which a loaded machine may keep waiting.
    void until(const std::function<bool()>& done)
    {
        const QDeadlineTimer guard(10s);
        for (int frame = 0; !done() && (frame < 600 || !guard.hasExpired()); ++frame) {
            time.advance(16ms);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (frame >= 600 && !done()) {
                QTimer wake;
                wake.start(5ms);
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
    }

    // Everything on the overlay goes out.
    void closeAll()
    {
        for (QWidget* entry : overlay().entries())
            if (auto* modal = qobject_cast<KitModalEntry*>(entry))
                modal->dismiss();
        time.advance(1s);
    }

    void longPress(Surface surface)
    {
        QWidget* target = nullptr;
        if (surface == Surface::mailRow) {
            toTab(ShellTab::mail);
            until([this] { return friendRow(); });
            target = friendRow();
        } else {
            openConversation();
            if (ThreadLetter* letter = surface == Surface::letter ? receivedLetter() : nullptr)
                target = letter->bubble();
            else if (auto* capsule = surface == Surface::capsule ? visible<ContextCapsule>() : nullptr)
                target = capsule->identity();
        }
        if (!pressable(target))
            return;
        const QPoint at = input.pointOf(target);
        input.press(at);
        time.advance(std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100));
        input.release(at);
        until([this] { return onTop<ContextActionsSheet>(); });
    }

    // The tiles of the sheet that `surface` opens.
    QList<KitTile*> openSheet(Surface surface)
    {
        switch (surface) {
        case Surface::libraryCard: {
            toTab(ShellTab::library);
            LibraryItemCard* card = nullptr;
            // The feed may still be on its way from the cache's worker.
            until([&] {
                for (auto* candidate : window.findChildren<LibraryItemCard*>())
                    if (!card && pressable(candidate->moreButton()) &&
                        candidate->share().from.id != QStringLiteral("me") && !candidate->share().archived)
                        card = candidate;
                return card != nullptr;
            });
            if (!card)
                return {};
            input.click(card->moreButton());
            until([this] { return onTop<MediaActionsSheet>(); });
            auto* sheet = onTop<MediaActionsSheet>();
            return sheet ? sheet->group()->tiles() : QList<KitTile*>{};
        }
        case Surface::mailRow:
        case Surface::letter:
        case Surface::capsule:
            // A long press while the list still moves may miss its row: held again then.
            for (int attempt = 0; attempt < 3 && !onTop<ContextActionsSheet>(); ++attempt)
                longPress(surface);
            break;
        }
        auto* sheet = onTop<ContextActionsSheet>();
        return sheet ? sheet->group()->findChildren<KitTile*>() : QList<KitTile*>{};
    }

    bool onScreen(const QWidget* widget) const
    {
        return widget && widget->isVisible() &&
               window.rect().contains(QRect(widget->mapTo(&window, QPoint()), widget->size()));
    }

    // On screen, and a press at its centre reaches it: not under the capsule, the bar or anything else.
    bool pressable(const QWidget* widget) const
    {
        if (!onScreen(widget))
            return false;
        const QWidget* hit = window.childAt(input.pointOf(widget));
        return hit && (hit == widget || widget->isAncestorOf(hit));
    }

    CorrespondentRow* friendRow() const
    {
        for (auto* row : window.findChildren<CorrespondentRow*>())
            if (pressable(row) && !row->correspondent().isSelf)
                return row;
        return nullptr;
    }

    void openConversation()
    {
        toTab(ShellTab::mail);
        if (visible<ContextCapsule>())
            return;
        until([this] { return friendRow(); });
        if (CorrespondentRow* row = friendRow())
            input.click(row);
        until([this] { return receivedLetter(); });
        time.advance(500ms); // the list settles on the newest letters
    }

    ThreadLetter* receivedLetter() const
    {
        for (auto* letter : window.findChildren<ThreadLetter*>())
            if (pressable(letter->bubble()) && !letter->isSent())
                return letter;
        return nullptr;
    }

    RecordingUrlOpener urls;
    ServiceOverride<UrlOpener> urlsInstalled{urls};
    LarkMoorApp* app = nullptr;
    WindowInput input{&window};
};

// Each action changes what `observe` reads: a sheet or dialog it opens, or the state it writes.
TEST_F(SheetActions, EveryActionInTheSheetsActs)
{
    const auto composer = [this] { return QString::number(shown<ComposerSheetBody>()); };
    const auto report = [this] { return QString::number(shown<ReportCard>()); };
    const auto dialog = [this] { return QString::number(shown<KitDialogFrame>()); };
    const auto pins = [this] {
        QStringList ids;
        for (const Correspondent& each : MailScope::stateOf(shell()).pinned())
            ids.append(each.id);
        return ids.join(u' ');
    };
    const struct {
        Surface surface;
        QStringList labels; // the one the sheet offers
        std::function<QString()> observe;
    } cases[] = {
        {Surface::libraryCard,
         {"Open in..."},
         [this] {
             return QStringLiteral("%1 %2 %3")
                 .arg(QString::number(shown<MediaPlatformsCard>()), QString::number(shown<PlatformPickerCard>()),
                      QString::number(urls.opened().size()));
         }},
        {Surface::libraryCard, {"Reply with a track"}, composer},
        {Surface::libraryCard, {"Forward"}, composer},
        {Surface::libraryCard, {"Report"}, report},
        {Surface::libraryCard,
         {"Archive"},
         [this] { return QString::number(LibraryScope::stateOf(shell()).archiveEntries().size()); }},
        {Surface::mailRow, {"Send a track"}, composer},
        {Surface::mailRow, {"Pin", "Unpin"}, pins},
        {Surface::mailRow, {"Report"}, report},
        {Surface::mailRow, {"Block"}, dialog},
        {Surface::letter, {"React"}, [this] { return QString::number(shown<ReactionSheet>()); }},
        {Surface::letter, {"Reply with a track"}, composer},
        {Surface::letter, {"Forward"}, composer},
        {Surface::letter, {"Report"}, report},
        {Surface::capsule, {"Send a track"}, composer},
        {Surface::capsule, {"Pin", "Unpin"}, pins},
        {Surface::capsule, {"Report"}, report},
        {Surface::capsule, {"Block"}, dialog},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << int(each.surface) << " " << each.labels.first().toStdString());
        closeAll();
        const QList<KitTile*> tiles = openSheet(each.surface);
        time.advance(500ms); // the card follows its content's height
        KitTile* tile = nullptr;
        for (KitTile* candidate : tiles)
            if (each.labels.contains(candidate->accessibleText()))
                tile = candidate;
        ASSERT_TRUE(tile) << "no such action in the sheet";
        const QString before = each.observe();
        input.click(tile);
        until([&] { return each.observe() != before; });
        EXPECT_NE(each.observe(), before);
    }
    closeAll();
}

} // namespace
} // namespace qb
