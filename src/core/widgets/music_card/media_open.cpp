/*
 * Opens a media item's link on a platform, or lets the user choose one. openMediaInPlatform takes
 * the profile's platform, or asks for one through the installed callback, and then either opens
 * the link or falls back to the sheet of chooseMediaPlatform. Both the direct path and the sheet's
 * card end in _openLink, which launches the address and reports the outcome. The context widget
 * can be destroyed during an await, so it is checked again before later use.
 */
#include "core/widgets/music_card/media_open.h"

#include "core/app/l10n/app_localizations.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/logging/log.h"
#include "core/utils/web_address.h"
#include "core/widgets/music_card/media_platforms_card.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/widget_texts.h"
#include "features/profile/scope/profile_scope.h"
#include "platform/url_opener.h"
#include "json/app_exception.h"

namespace qb {

namespace {

PrimaryPlatformAsk::Ask& installedAsk()
{
    // A function-local static is made on first use, so install works whatever the order of static
    // initialisation. It starts empty, which ask reads as no answer.
    static PrimaryPlatformAsk::Ask ask;
    return ask;
}

QString failedText(const QWidget* context, MediaKind kind)
{
    return WidgetTexts::couldNotOpen(kind, AppLocalizations::of(context).language());
}

} // namespace

void PrimaryPlatformAsk::install(Ask ask)
{
    installedAsk() = std::move(ask);
}

QCoro::Task<std::optional<Platform>> PrimaryPlatformAsk::ask(QPointer<QWidget> context)
{
    if (!installedAsk())
        co_return std::nullopt;
    QCoro::Task<std::optional<Platform>> asking = installedAsk()(context);
    co_return co_await std::move(asking);
}

QCoro::Task<> openMediaInPlatform(QPointer<QWidget> context, Media media, std::function<void()> onOpened)
{
    if (!context)
        co_return;
    std::optional<QString> target = ProfileScope::platformOf(context);
    if (!target) {
        const std::optional<Platform> chosen = co_await PrimaryPlatformAsk::ask(context);
        // Dismissing the question ends the whole flow without a toast; so does losing the widget
        // while the question was open.
        if (!chosen || !context)
            co_return;
        target = chosen->id;
    }
    const std::optional<QString> url = media.linkFor(*target);
    // The platform has no link for this item, so the user picks among the others, and onOpened
    // goes along to run if that succeeds.
    if (!url) {
        QCoro::Task<> choosing = chooseMediaPlatform(context, std::move(media), std::move(onOpened));
        co_await std::move(choosing);
        co_return;
    }
    QCoro::Task<bool> opening = MediaOpenX::_openLink(context, *url, media.kind(), std::move(onOpened));
    co_await std::move(opening);
}

QCoro::Task<> chooseMediaPlatform(QPointer<QWidget> context, Media media, std::function<void()> onOpened)
{
    if (!context)
        co_return;
    const std::optional<QString> target = ProfileScope::platformOf(context);
    const std::shared_ptr<LarkMoorAPI> api = DependencyInherited::of(context).api();
    const Language language = AppLocalizations::of(context).language();
    // All that the card needs is captured by value. The shared pointer keeps the API alive while
    // the sheet can still ask for the platforms again.
    std::function<QWidget*(std::function<void(bool)>)> build = [media, onOpened, target, api,
                                                                language](std::function<void(bool)>) {
        // The builder ignores the closing callback it is given; the card ends the sheet through
        // completeSheetFlow.
        return new MediaPlatformsCard({media, onOpened, target, [api] { return api->getPlatforms(); }, language});
    };
    QCoro::Task<std::optional<bool>> showing = showAppSheet<bool>(context, std::move(build));
    co_await std::move(showing);
}

QCoro::Task<bool> MediaOpenX::_openLink(QPointer<QWidget> context, QString url, MediaKind kind,
                                        std::function<void()> onOpened)
{
    // Strict mode makes a malformed address invalid instead of repairing it. A rejected address
    // leaves opened false and so takes the same path to the toast as a failed launch.
    const QUrl address(url, QUrl::StrictMode);
    bool opened = false;
    if (isWebUrl(address)) {
        try {
            QCoro::Task<bool> launching = UrlOpener::current().open(address);
            opened = co_await std::move(launching);
        } catch (const AppException& error) {
            Log::error(QStringLiteral("[TrackOpen] Failed to open ") + url + QStringLiteral(": ") + error.toString());
        }
    }
    // Without the context, neither the toast nor onOpened follows, but the caller still learns
    // whether the link opened.
    if (!context)
        co_return opened;
    if (!opened) {
        showErrorToast(context, failedText(context, kind));
        co_return false;
    }
    if (onOpened)
        onOpened();
    co_return true;
}

} // namespace qb
