#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/data/models/platform.h"
#include "core/widgets/music_card/platform_tiles.h"
#include "core/widgets/states/animated_size.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/state_phase.h"
#include "desktop_kit/kit_icon.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/screens/platform_picker/platform_axis_selector.h"
#include "toolkit/scope.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

class KitText;
class StatePhaseView;

// The streaming services of the catalog, one of them checked. On the listening axis a press writes the
// profile's primary platform (the check moves at once; a failure brings it back with a toast); on the
// covers axis it sets the device's track lens, whose override goes when it names the account's own
// platform. The catalog loads once; a failure or an empty catalog shows the error state with retry.
class PlatformPickerList : public QWidget {
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<QList<Platform>>()>;

    struct Options {
        Load load;
        bool showAxis = false;
        // Told of the platform once it is written as the listening service.
        std::function<void(const Platform&)> onSelected = {};
    };

    explicit PlatformPickerList(Options options, QWidget* parent = nullptr);

    StatePhaseView* phases() const { return _phases; }
    // Of the shown content, none before it.
    PlatformAxisSelector* axisSelector() const { return _axisSelector; }
    PlatformTiles* tiles() const { return _tiles; }
    // The axis hint's box, whose height follows the hint's.
    AnimatedSize* hintBox() const { return _hintBox; }
    PlatformAxis axis() const { return _axis; }
    std::optional<QString> pending() const { return _pending; }
    bool busy() const { return _busy; }
    // The id that carries the check mark.
    std::optional<QString> _selectedId() const;

private:
    QWidget* makeContent();
    void _retry();
    void _select(const Platform& platform);
    void _selectListening(const Platform& platform);
    void _selectCovers(const Platform& platform);
    static QCoro::Task<> _load(QPointer<PlatformPickerList> self, Load load);
    static QCoro::Task<> _writeListening(QPointer<PlatformPickerList> self,
                                         std::shared_ptr<ProfileStateController> profile, Platform platform);
    void showLoaded(StatePhase phase);
    void setAxis(PlatformAxis axis);
    void apply();

    Options _options;
    QList<Platform> _platforms;
    PlatformAxis _axis = PlatformAxis::listening;
    std::optional<QString> _pending;
    bool _busy = false;
    StatePhaseView* _phases;
    QPointer<PlatformAxisSelector> _axisSelector;
    QPointer<StateCrossfade> _hint;
    QPointer<AnimatedSize> _hintBox;
    QPointer<PlatformTiles> _tiles;
    QHash<QString, QPointer<KitIcon>> _checks;
    ScopeLink<ProfileScope> _profile;
    ScopeLink<TrackLensScope> _lens;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
