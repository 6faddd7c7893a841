#pragma once

#include "core/app/config/app_config.h"
#include "core/app/links/site_links.h"

namespace qb {

// Where the site's sign-in pages send the browser once an attempt is over.
inline const QByteArray donePage = "https://quillbay.test/auth/done";

// The product web site on "https://quillbay.test" for as long as this lives, with its sign-in pages.
class TestSite {
public:
    TestSite() { _config.webOrigin = QUrl(QStringLiteral("https://quillbay.test")); }

    static SignInPages pages() { return SiteLinks::signInPages(); }

private:
    AppConfig _config = AppConfig::read({});
    ServiceOverride<AppConfig> _installed{_config};
};

} // namespace qb
