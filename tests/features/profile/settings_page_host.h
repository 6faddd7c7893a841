/*
 * Opens one settings page in a test shell and gives the tests the means to press its controls and
 * read what came of it. openPage() sets up the world and the controllers, builds the shell on the
 * profile tab and opens the route above it, in that order, because the shell needs the controllers
 * and scopes in place. The controllers are members, so tests can read their state directly and
 * they outlive a page that is closed. Time moves only when a helper or a test advances it, which
 * makes the point at which an answer arrives predictable.
 */
#pragma once

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/lens/account_platform.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/router/routes.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/di/dependencies.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/state_phase_view.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/choices/appearance_content.h"
#include "features/profile/screens/choices/language_content.h"
#include "features/profile/screens/choices/library_archive_content.h"
#include "features/profile/screens/platform_picker/platform_picker_content.h"
#include "features/profile/screens/platform_picker/platform_picker_list.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/profile/state/profile_state_controller.h"
#include "support/recording_haptics.h"
#include "support/shell/shell_fixture.h"
#include "support/ui/shown_toasts.h"
#include <QAccessible>

namespace qb {

using namespace std::chrono_literals;

inline constexpr int kPageWidth = 1280;
inline const QString kProfilePatch = QStringLiteral("/api/users/v1");
inline const QString kCatalogRead = QStringLiteral("/api/platforms/v1");
inline const QString kSpotify = QStringLiteral("SPOTIFY");
inline const QString kAppleMusic = QStringLiteral("APPLE_MUSIC");

// The shell on its profile tab with one settings page opened above the root, over the profile, the
// theme, the language and the track lens the root of the application would give it.
class SettingsPageHost : public Shell {
protected:
    // The controllers and scopes of the application's root, over a fresh world of `chosen`.
    void prepare(MockScenario chosen)
    {
        // Comes first because the lines below read the profile from the world it sets up.
        useScenario(chosen);
        dependencies->themeController.set(theme);
        dependencies->localeController.set(locale);
        dependencies->trackLensController.set(lens);
        new ProfileScope(&host, profiles);
        profiles->setProfile(world().me());
        // Set by hand once: the connection below is made after setProfile(), so it does not hear
        // of that change. Later changes of the profile reach the account through it, and a missing
        // profile clears the platform.
        account.set(world().me().primaryPlatformId);
        QObject::connect(profiles.get(), &ControllerBase::stateChanged, &account, [this] {
            account.set(profiles->state().profile ? profiles->state().profile->primaryPlatformId : std::nullopt);
        });
    }

    // The shell on `tab`, with the lens of the account above it.
    void openShell(int tab)
    {
        open(kPageWidth, tab);
        // Nearer than the test host's own lens, which knows no account.
        new TrackLensScope(shell, lens, &account);
        host.time().advance(500ms);
    }

    template <class C> C& openPage(Routes::Value route, MockScenario chosen = MockScenario::quiet)
    {
        prepare(chosen);
        openShell(ShellTab::profile);
        // The page's key is the name of its route.
        space(ShellTab::profile).open(Routes(route).page({.key = Routes(route).name(), .retainState = true}));
        host.time().advance(500ms);
        // The page just opened is the last one on the tab's stack. The cast gives null if
        // something other than a settings page lies there.
        auto* page = qobject_cast<SettingsDetailPage*>(space(ShellTab::profile).pages()->value()->last()->widget());
        EXPECT_NE(page, nullptr);
        C* content = page ? page->findChild<C*>() : nullptr;
        EXPECT_NE(content, nullptr);
        // Drops what opening the page logged, so tests can count the lines of their own presses.
        log.clear();
        return *content;
    }

    void press(QWidget* widget)
    {
        input.click(widget);
        // Long enough for an ordinary mock answer to arrive, so tests see the finished result. To
        // look at a write still under way, they set delays.hold before pressing.
        host.time().advance(300ms);
    }

    // One mark per tile in the order shown, so comparing the whole list checks both that the right
    // tile is chosen and that the others are not.
    static QList<bool> chosen(const QList<ChoiceTile*>& tiles)
    {
        QList<bool> marks;
        for (const ChoiceTile* tile : tiles)
            marks.append(tile->isChosen());
        return marks;
    }

    QList<QByteArray> bodiesTo(const QString& method, const QString& path) const
    {
        QList<QByteArray> bodies;
        for (const HttpRequest& sent : received()) {
            // Compares the path alone, without host or query. Bodies keep the order in which the
            // requests were received.
            if (sent.method == method && sent.url.path() == path)
                bodies.append(sent.body);
        }
        return bodies;
    }

    QStringList toasts() const { return shownToasts(&host); }

    RecordingHaptics haptics;
    // Stands in for the real haptics as long as the fixture lives. It must stay below the recorder
    // it refers to, since members are destroyed in reverse order.
    ServiceOverride<Haptics> feeling{haptics};
    // This controller and the next two share one preferences store, so tests can check there
    // whether a choice was written.
    std::shared_ptr<ThemeStateController> theme = makeController<ThemeStateController>(preferences);
    std::shared_ptr<LocaleStateController> locale = makeController<LocaleStateController>(preferences);
    std::shared_ptr<TrackLensController> lens = makeController<TrackLensController>(preferences);
    std::shared_ptr<ProfileStateController> profiles = makeController<ProfileStateController>(sharedApi());
    // Must stay below the profile controller. It is destroyed first, and as the context of the
    // connection made in prepare() it takes that connection with it.
    AccountPlatform account{std::nullopt};
};

} // namespace qb
