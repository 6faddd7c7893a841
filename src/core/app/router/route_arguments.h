#pragma once

#include "core/app/config/oss_license_group.h"
#include "features/mail/models/correspondent.h"
#include "toolkit/navigation/adaptive_page.h"

#include <QImage>

namespace qb {

class Routes;

// The argument keys and what each route reads from them.
namespace RouteArgument {
inline const QString tab = QStringLiteral("tab");
inline const QString page = QStringLiteral("page");
inline const QString correspondent = QStringLiteral("correspondent");
inline const QString license = QStringLiteral("license");
inline const QString image = QStringLiteral("image");
} // namespace RouteArgument

// What the shell page starts with: an integer "tab" (anything else is 0) and the page under "page" (a
// route's page, or a ready page; anything else is none).
struct ShellRoute {
    int tab = 0;
    PagePtr page;
};

// The readings a page's route made of its arguments, for the widget its factory builds.
struct ConversationRoute {
    Correspondent correspondent;
};
struct LicenseRoute {
    OssLicenseGroup license;
};
struct AvatarCropRoute {
    QImage image;
};

} // namespace qb
