#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/layout/delayed_preference_write.h"
#include "desktop_kit/resize_controller.h"
#include "toolkit/timed_animation.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qb {

class KitResizablePanes;
class PreferencesStore;

// A master and a detail side by side. A vertical hinge in the content area splits them exactly around
// it. Otherwise, above 560 px the user drags the kit's divider, each pane keeping 280 px, and the master
// width is remembered under the caller's preference key; at 560 px or less the split is fixed. A double
// click on the divider slides the split back to the middle and forgets the stored width. Each pane gets
// the window chrome of its own range.
class MasterDetailPanes : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal paneMinimum = 280;
    static constexpr qreal fixedSplitUpTo = 560;
    static constexpr int stripWidth = 12;
    static constexpr int resetMs = 200;

    MasterDetailPanes(QString preferenceKey, QWidget* master, QWidget* detail, QWidget* parent = nullptr);
    ~MasterDetailPanes() override;

    // The hosts the master and the detail fill.
    QWidget* masterPane() const { return _masterPane; }
    QWidget* detailPane() const { return _detailPane; }
    // The kit's divider while the split is resizable, else none.
    QWidget* divider() const;
    // The strip over the divider that takes double clicks, while there is a divider.
    QWidget* resetStrip() const;
    // The master width remembered now (loaded, dragged or mid-reset); none means the middle.
    std::optional<qreal> storedWidth() const { return _stored; }

    // The double click on the divider: slides the split to the middle unless it is there or on its way.
    void reset();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class ResetStrip;

    enum class Split { hinge, resizable, fixed };

    void ensureLoaded();
    void relayout();
    void useResizable(qreal master);
    void dropResizable();
    void dragged(const QList<qreal>& extents);
    void resetTick(qreal progress);
    void resetDone();
    void nameDivider();

    QString _preferenceKey;
    std::shared_ptr<PreferencesStore> _preferences;
    bool _loaded = false;
    std::optional<qreal> _stored;
    qreal _master = 0;
    QWidget* _masterPane;
    QWidget* _detailPane;
    ResetStrip* _strip;
    QPointer<KitResizablePanes> _panes;
    ResizeController _resize;
    TimedAnimation _resetAnimation;
    std::optional<std::pair<qreal, qreal>> _resetRange;
    DelayedPreferenceWrite _write;
    ScopeLink<ContentAreaScope> _area;
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
