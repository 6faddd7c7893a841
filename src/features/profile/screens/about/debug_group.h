#pragma once

#include "core/app/config/pill_lift_scope.h"
#include "core/utils/debug_choice.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_tile.h"
#include "toolkit/scope.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class Dependencies;
class KitIcon;
class LocalTraces;
class KitPopoverController;
class KitPopoverMenu;
class SettingsDoor;
class StateCrossfade;
class TimedAnimation;
class TitledValue;

// A debug setting with its current value: a press opens the menu of its values, each with its hint and
// the current one checked, hanging from the tile's bottom-right corner. Choosing the current value only
// closes the menu. Without `onSelected` the tile shows its value and opens nothing.
class DebugSelectTile : public KitTile {
    Q_OBJECT
public:
    struct Options {
        char32_t icon = 0;
        QString title = {};
        QList<DebugChoice> options = {};
        int current = 0;
        std::optional<QString> subtitle = {};
        std::function<void(int index)> onSelected = {};
    };

    explicit DebugSelectTile(Options options, QWidget* parent = nullptr);

    void setCurrent(int current);
    void setSubtitle(const std::optional<QString>& subtitle);
    void setIcon(char32_t icon);

    int current() const { return _options.current; }
    QString value() const;
    std::optional<QString> subtitle() const { return _options.subtitle; }
    bool hasChevron() const;
    KitPopoverController* menuController() const { return _menuController; }
    KitPopoverMenu* menu() const { return _menu; }

    QAccessible::Role accessibleRole() const override { return QAccessible::ButtonMenu; }
    QString accessibleText() const override;
    void accessibleState(QAccessible::State& state) const override;

private:
    void toggleMenu();

    Options _options;
    KitIcon* _icon;
    TitledValue* _titled;
    KitPopoverController* _menuController;
    QPointer<KitPopoverMenu> _menu;
};

// The developers' group at the end of the About page, there while the debug switch is on: the back end
// and the mock scenario, the pill lift, the two design labs and the mock contract export. It grows and
// shrinks over 300 ms as it comes and goes, and nothing of it is built while the switch is off.
class DebugGroup : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds sizeChange{300};

    explicit DebugGroup(QWidget* parent = nullptr);
    ~DebugGroup() override;

    bool shown() const { return _shown; }
    // The tiles while shown, in order; none while hidden.
    DebugSelectTile* environment() const { return _environment; }
    DebugSelectTile* scenario() const { return _scenario; }
    DebugSelectTile* pillLift() const { return _pillLift; }
    SettingsDoor* vibeLab() const { return _vibeLab; }
    SettingsDoor* statesLab() const { return _statesLab; }
    KitTile* contractExport() const { return _export; }
    StateCrossfade* crossfade() const { return _crossfade; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void reveal(bool on, bool animate);
    QWidget* makeTiles();
    void applyEnvironment();
    void applyScenario();
    int targetHeight() const;
    void openLab(int route);

    // Wipes the cached answers and drafts, then runs the action, so nothing of one world shows in another.
    static QCoro::Task<> changeWorld(QPointer<DebugGroup> self, std::shared_ptr<LocalTraces> traces,
                                     std::function<QCoro::Task<>()> action);
    static QCoro::Task<> exportContract();

    const Dependencies* _dependencies = nullptr;
    bool _shown = false;
    StateCrossfade* _crossfade;
    TimedAnimation* _height;
    std::optional<int> _animatedHeight;
    QPointer<DebugSelectTile> _environment;
    QPointer<DebugSelectTile> _scenario;
    QPointer<DebugSelectTile> _pillLift;
    QPointer<SettingsDoor> _vibeLab;
    QPointer<SettingsDoor> _statesLab;
    QPointer<KitTile> _export;
    ScopeLink<PillLiftScope> _pillLiftLink;
};

} // namespace qb
