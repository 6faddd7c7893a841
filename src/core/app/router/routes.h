#pragma once

#include "toolkit/navigation/adaptive_page.h"

#include <functional>
#include <optional>

namespace qb {

class AppLocalizations;

struct RoutePageOptions {
    std::optional<PageArguments> arguments = {};
    // Empty: the name, or "<name>#xxxxx" when arguments are given.
    QString key = {};
    // The page makes its widget once and keeps it as it moves between navigators; every page here
    // owns its widget that way, so the flag only records the caller's intent.
    bool retainState = false;
};

// Every page a navigator of the app shows by name. `page` is the only place that turns a route and its
// arguments into a page; the page widgets come from the page factories by the page's name.
class Routes {
public:
    enum Value {
        shell,
        auth,
        profileEditProfile,
        profileAppearance,
        profileLanguage,
        profilePlatformPicker,
        profileLibraryArchive,
        profileNotifications,
        profileBlocked,
        profileLicenses,
        vibeLab,
        statesLab,
        profileLastfm,
        profileAbout,
        mailConversation,
        profileLicense,
        profileAvatarCrop,
    };
    static constexpr int kCount = profileAvatarCrop + 1;

    // The frame of a settings page: its title in the texts in force and whether it always shows back.
    struct SettingsTitle {
        std::function<QString(const AppLocalizations&)> title;
        bool alwaysBack = false;
    };

    constexpr Routes(Value value) : _value(value) {}
    constexpr Value value() const { return _value; }
    constexpr bool operator==(const Routes&) const = default;

    QString name() const;
    // "Routes.<name>"
    QString toString() const;
    static std::optional<Routes> fromName(const QString& name);

    // A new page on every call. A required argument that is missing or of another type is the caller's
    // fault: it throws std::invalid_argument and makes no page.
    PagePtr page(RoutePageOptions options = {}) const;

    // The settings frame of a page whose route shows one; none for the others. A licence page's title is
    // its package's name.
    static std::optional<SettingsTitle> settingsTitleOf(const AdaptivePage& page);

private:
    Value _value;
};

} // namespace qb
