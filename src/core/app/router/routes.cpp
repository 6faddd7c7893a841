#include "core/app/router/routes.h"

#include "core/app/app_texts.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/router/route_arguments.h"
#include "toolkit/navigation/page_key.h"

#include <array>
#include <stdexcept>

namespace qb {
namespace {

constexpr std::array<const char*, Routes::kCount> kNames = {"shell",
                                                            "auth",
                                                            "profileEditProfile",
                                                            "profileAppearance",
                                                            "profileLanguage",
                                                            "profilePlatformPicker",
                                                            "profileLibraryArchive",
                                                            "profileNotifications",
                                                            "profileBlocked",
                                                            "profileLicenses",
                                                            "vibeLab",
                                                            "statesLab",
                                                            "profileLastfm",
                                                            "profileAbout",
                                                            "mailConversation",
                                                            "profileLicense",
                                                            "profileAvatarCrop"};

// Whether a settings page always shows back; none for a route without a settings frame.
std::optional<bool> alwaysBackOf(Routes::Value value)
{
    switch (value) {
    case Routes::profileEditProfile:
    case Routes::profileAppearance:
    case Routes::profileLanguage:
    case Routes::profilePlatformPicker:
    case Routes::profileLibraryArchive:
    case Routes::profileNotifications:
    case Routes::profileBlocked:
    case Routes::profileLastfm:
    case Routes::profileAbout:
        return false;
    case Routes::profileLicenses:
    case Routes::vibeLab:
    case Routes::statesLab:
        return true;
    default:
        return std::nullopt;
    }
}

template <class T> T required(const std::optional<PageArguments>& arguments, const QString& key, const Routes& route)
{
    const std::any* value = nullptr;
    if (arguments) {
        const auto found = arguments->constFind(key);
        value = found == arguments->constEnd() ? nullptr : &*found;
    }
    const T* typed = value ? std::any_cast<T>(value) : nullptr;
    if (!typed)
        throw std::invalid_argument(
            (route.toString() + QStringLiteral(" needs the argument \"") + key + u'"').toStdString());
    return *typed;
}

ShellRoute readShell(const std::optional<PageArguments>& arguments)
{
    ShellRoute shell;
    if (!arguments)
        return shell;
    const std::any tab = arguments->value(RouteArgument::tab);
    if (const int* index = std::any_cast<int>(&tab))
        shell.tab = *index;
    const std::any page = arguments->value(RouteArgument::page);
    if (const auto* route = std::any_cast<Routes>(&page))
        shell.page = route->page({.key = route->name(), .retainState = true});
    else if (const auto* value = std::any_cast<Routes::Value>(&page))
        shell.page = Routes(*value).page({.key = Routes(*value).name(), .retainState = true});
    else if (const auto* ready = std::any_cast<PagePtr>(&page))
        shell.page = *ready;
    return shell;
}

} // namespace

QString Routes::name() const
{
    return QString::fromLatin1(kNames[_value]);
}

QString Routes::toString() const
{
    return QStringLiteral("Routes.") + name();
}

std::optional<Routes> Routes::fromName(const QString& name)
{
    for (int i = 0; i < kCount; ++i) {
        if (name == QLatin1String(kNames[i]))
            return Routes(Value(i));
    }
    return std::nullopt;
}

PagePtr Routes::page(RoutePageOptions options) const
{
    std::any route;
    switch (_value) {
    case shell:
        route = readShell(options.arguments);
        break;
    case mailConversation:
        route = ConversationRoute{required<Correspondent>(options.arguments, RouteArgument::correspondent, *this)};
        break;
    case profileLicense:
        route = LicenseRoute{required<OssLicenseGroup>(options.arguments, RouteArgument::license, *this)};
        break;
    case profileAvatarCrop:
        route = AvatarCropRoute{required<QImage>(options.arguments, RouteArgument::image, *this)};
        break;
    default:
        break;
    }
    std::shared_ptr<const PageKey> claim;
    if (options.key.isEmpty() && options.arguments) {
        claim = PageKey::claim(name());
        options.key = claim->text();
    }
    return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = name(),
                                                                .key = options.key,
                                                                .arguments = std::move(options.arguments),
                                                                .fullscreenDialog = _value == profileAvatarCrop,
                                                                .keyClaim = std::move(claim),
                                                                .route = std::move(route)});
}

std::optional<Routes::SettingsTitle> Routes::settingsTitleOf(const AdaptivePage& page)
{
    if (const auto* licence = std::any_cast<LicenseRoute>(&page.route())) {
        return SettingsTitle{[name = licence->license.packageName](const AppLocalizations&) { return name; }, true};
    }
    const auto route = fromName(page.name());
    const auto alwaysBack = route ? alwaysBackOf(route->value()) : std::nullopt;
    if (!alwaysBack)
        return std::nullopt;
    return SettingsTitle{[route = route->value()](const AppLocalizations& texts) {
                             return AppTexts::settingsTitle(route, texts.language());
                         },
                         *alwaysBack};
}

} // namespace qb
