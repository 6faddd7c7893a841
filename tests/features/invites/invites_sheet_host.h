#pragma once

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/utils/process_service.h"
#include "core/widgets/sheets/app_sheet_frame.h"
#include "desktop_kit/kit_dialog_frame.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "features/invites/scope/invites_scope.h"
#include "features/invites/screens/open_invites_sheet.h"
#include "support/platform/recording_share_sheet.h"
#include "support/recording_haptics.h"
#include "support/ui/screen/screen_host.h"
#include "support/ui/shown_toasts.h"
#include "toolkit/overlay_host.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qb {

// The shell's invites scope over the lived mock world, on a view of the test host, with the recording
// share sheet and haptics; the sheets open over the host's overlay.
class InvitesSheetHost : public ScreenHost {
protected:
    static inline const QString kInvites = QStringLiteral("/api/invites/v1");

    InvitesSheetHost()
    {
        shell = open(new QWidget);
        new InvitesScope(shell, sharedApi());
        settle();
    }
    ~InvitesSheetHost() override { QGuiApplication::clipboard()->clear(); }

    void openSheet(std::optional<InviteDoor> door = std::nullopt)
    {
        openInvitesSheet(shell, door, [this] { ++acceptedCalls; });
        advance(std::chrono::milliseconds(600));
    }
    // The stack's time and the host's move together: the host's drives the animations and the sleeper.
    void advance(std::chrono::milliseconds by)
    {
        time.advance(by);
        host.time().advance(by);
    }
    // The requests still under way end, then the views catch up.
    void finish()
    {
        drainStore();
        awaitTask(InvitesScope::scopeControllerOf(shell).refresh());
        advance(std::chrono::milliseconds(600));
    }

    // The sheets open now, bottom first (those closing left out).
    QList<AppSheetFrame*> sheets() const
    {
        QList<AppSheetFrame*> open;
        for (QWidget* entry : host.overlays().entries()) {
            auto* sheet = qobject_cast<AppSheetFrame*>(entry);
            if (sheet && !sheet->isClosing())
                open.append(sheet);
        }
        return open;
    }
    // The card of the top sheet when it is a `Card`.
    template <class Card> Card* top() const
    {
        const QList<AppSheetFrame*> open = sheets();
        return open.isEmpty() ? nullptr : open.last()->findChild<Card*>();
    }
    KitDialogFrame* dialog() const
    {
        for (KitDialogFrame* frame : host.overlays().findChildren<KitDialogFrame*>()) {
            if (!frame->isClosing())
                return frame;
        }
        return nullptr;
    }
    QStringList toasts() const { return shownToasts(&host); }
    static QString plain(const QString& text) { return plainToast(text); }
    static QString destructive(const QString& text) { return destructiveToast(text); }
    void speak(QLocale::Language language)
    {
        host.localizations().setLocalizations(lookupAppLocalizations(QLocale(language)));
    }
    const InvitesState& state() const { return InvitesScope::stateOf(shell); }
    QByteArray lastBodySentTo(const QString& method, const QString& path) const
    {
        QByteArray body;
        for (const HttpRequest& sent : received()) {
            if (sent.method == method && sent.url.path() == path)
                body = sent.body;
        }
        return body;
    }

    RecordingShareSheet shares;
    ServiceOverride<ShareSheet> sharesOverride{shares};
    RecordingHaptics haptics;
    ServiceOverride<Haptics> hapticsOverride{haptics};
    QWidget* shell = nullptr;
    int acceptedCalls = 0;
};

} // namespace qb
