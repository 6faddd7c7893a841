#include "features/composer/screens/composer_lens.h"

#include "core/app/lens/track_lens_scope.h"

namespace qb {

void bridgeTrackLens(const QWidget* from, QWidget* host)
{
    TrackLensScope* above = maybeScopeOf<TrackLensScope>(from);
    if (!above)
        return;
    // The override comes with the shared controller; in the account's place stands what the lens above
    // shows, which is the account's platform whenever no override is set.
    auto* shown = new AccountPlatform(above->platform(), host);
    QObject::connect(above, &TrackLensScope::platformChanged, shown, [above, shown] { shown->set(above->platform()); });
    auto controller = std::static_pointer_cast<TrackLensController>(above->controller().shared_from_this());
    new TrackLensScope(host, std::move(controller), shown);
}

} // namespace qb
