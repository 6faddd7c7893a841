#pragma once

#include "core/utils/async/shared_result.h"
#include "core/utils/notifiers/value_notifier.h"
#include "morph/shared/shared_element_registry.h"
#include "morph/target/morph_target.h"
#include "toolkit/overlay_host.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qb {

class AdaptivePage;
class MorphController;
class MorphScope;
class MorphShuttle;
class MorphTag;

// One tagged surface flying from its place into an overlay target and back. While it is out the tag is
// hidden, the shuttle draws the surface in the overlay, and a back request on the launching page closes
// the flight instead of leaving the page. Just before it lands the shuttle goes and the tag shows again
// with a landing bump; once the spring rests the flight is finished and `done` completes.
class MorphFlight : public QObject, public std::enable_shared_from_this<MorphFlight> {
    Q_OBJECT
public:
    // Builds the target content; the shuttle takes the widget. Nothing in it may be opaque (an
    // auto-filled background): Qt skips painting beneath an opaque child's rect whatever effect clips
    // it, so the corners the surface's shape cuts away would keep stale pixels.
    using Builder = std::function<QWidget*(MorphFlight& flight)>;

    struct Launch {
        Builder builder;
        QString tagId;
        OverlayHost* overlay = nullptr;
        std::optional<QString> label = {};
        QColor shadowColor = QColor(0, 0, 0, 153);
        MorphTarget target = {};
    };

    // Opens the live flight of the tag (with the new label; nothing else of `launch` is used then), or a
    // new one. `context` stands below the morph scope, inside the page whose back request should close
    // the flight. Throws ScopeError without a scope and std::logic_error without such a tag.
    static std::shared_ptr<MorphFlight> launch(QWidget* context, Launch launch);

    void open();
    // Flies back; the start velocity grows with the distance between the two centres.
    void close();
    // Ends at once: the tag shows without a bump and `done` completes.
    void abort();
    // Rebuilds the shuttle's frame, asking the target rect again.
    void markNeedsBuild();
    void refreshSourceRect();
    // Runs once.
    void disposeController();
    // Completes once, when the flight finishes or aborts; never fails.
    [[nodiscard]] QCoro::Task<> done() const;
    bool isDone() const { return _done->settled(); }

    MorphScope* scope() const;
    MorphTag* tag() const;
    const QString& tagId() const { return _tagId; }
    void setTagId(QString id) { _tagId = std::move(id); }
    const MorphTarget& target() const { return _target; }
    const Builder& builder() const { return _builder; }
    QColor shadowColor() const { return _shadowColor; }
    OverlayHost* overlay() const { return _overlay; }
    const std::optional<QString>& label() const { return _label; }
    MorphController& controller() const { return *_controller; }
    SharedElementRegistry& registry() { return _registry; }
    MorphShuttle* entry() const;
    bool hasHistoryEntry() const { return _historyEntry.has_value(); }

    QRectF sourceRect() const { return _sourceRect; }
    QRectF targetRect() const { return _targetRect; }
    void setTargetRect(const QRectF& rect) { _targetRect = rect; }
    bool finished() const { return _finished; }
    bool controllerDisposed() const { return _controllerDisposed; }
    bool isAirborne() const;
    bool isLanding() const;
    // From the target's centre to the source's.
    QPointF impactAxis() const;
    QPointF dragOffset() const { return _drag.value(); }
    // Nothing moves the drag channel yet, so the surface is never shifted.
    QPointF appliedDragOffset() const { return dragOffset(); }

Q_SIGNALS:
    // The controller or the drag channel moved.
    void frameTicks();

private:
    MorphFlight(MorphScope* scope, MorphTag* tag, Launch launch);

    void _insertEntry();
    void _removeEntry();
    void _onHandoff();
    void _onTick();
    void _finalize();
    void _endAirborne();
    void _addHistoryEntry(QWidget* context);
    void _pushHistoryEntry(const std::shared_ptr<AdaptivePage>& page);
    void _removeHistoryEntry();
    void _restoreHistoryEntry();

    QPointer<MorphScope> _scope;
    QPointer<MorphTag> _tag;
    QString _tagId;
    MorphTarget _target;
    Builder _builder;
    QColor _shadowColor;
    QPointer<OverlayHost> _overlay;
    std::optional<QString> _label;
    MorphController* _controller;
    QPointer<MorphShuttle> _entry;
    QRectF _sourceRect;
    QRectF _targetRect;
    bool _finished = false;
    bool _controllerDisposed = false;
    std::shared_ptr<SharedResult<void>> _done = SharedResult<void>::create();
    SharedElementRegistry _registry;
    // The back interceptor on the launching page while the flight is out.
    std::optional<int> _historyEntry;
    std::weak_ptr<AdaptivePage> _route;
    ValueNotifier<QPointF> _drag{QPointF()};
};

} // namespace qb
