/*
 * Shows one glyph in a fixed square, painted on two surfaces: paintEvent draws the part inside the
 * box and an overflow layer the part around it. The preview animation and the feedback pulse both
 * lead to repaintGlyph, which updates the two together so that they show the same frame.
 * setPainter moves the connections when these sources change.
 */
#include "core/widgets/reaction/reaction_icon.h"

#include "core/widgets/reaction/reaction_feedback.h"
#include "toolkit/overflow_layer.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QVariantAnimation>

namespace qb {

namespace {

// Adds the invisible flag to the state Qt reports for the widget, which makes assistive technology
// pass over the icon.
class HiddenIconAccessible : public QAccessibleWidget {
public:
    explicit HiddenIconAccessible(QWidget* icon) : QAccessibleWidget(icon, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State hidden = QAccessibleWidget::state();
        hidden.invisible = true;
        return hidden;
    }
};

// Returns null for other classes, which lets Qt go on to its other factories.
QAccessibleInterface* reactionIconFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("qb::ReactionIcon") && object->isWidgetType())
        return new HiddenIconAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void installReactionIconFactory()
{
    // A local static, so the factory is installed once, with the first icon.
    static const bool installed = [] {
        QAccessible::installFactory(reactionIconFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

ReactionIcon::ReactionIcon(ReactionIconPainter painter, double side, QWidget* parent)
    : QWidget(parent), _painter(std::move(painter)), _size(side),
      _overflow(new OverflowLayer(this, [this](QPainter& p) {
          // The box paints itself; the layer adds only what bursts beyond it, and a glyph at rest
          // stays inside its box.
          if (_painter.atRest())
              return;
          // For a 20 px icon the reach is 25 px, a 70 px square with the 20 px box cut out.
          // Without the cut, translucent edges inside the box would be painted twice.
          const int reach = ReactionIconPainter::overflowFor(_size);
          p.setClipRegion(QRegion(rect().adjusted(-reach, -reach, reach, reach)).subtracted(rect()));
          _painter.paint(p, size());
      }))
{
    installReactionIconFactory();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
    const int reach = ReactionIconPainter::overflowFor(_size);
    _overflow->setMargins(QMargins(reach, reach, reach, reach));
    listen();
}

QSize ReactionIcon::sizeHint() const
{
    return QSize(qCeil(_size), qCeil(_size));
}

void ReactionIcon::setIconSize(double size)
{
    if (size == _size)
        return;
    _size = size;
    setFixedSize(sizeHint());
    // The margins follow the same reach as the layer's clip and must change along with the size.
    const int reach = ReactionIconPainter::overflowFor(_size);
    _overflow->setMargins(QMargins(reach, reach, reach, reach));
    repaintGlyph();
}

void ReactionIcon::setPainter(ReactionIconPainter painter)
{
    // Both comparisons read the old painter, so they come before the move that overwrites it.
    const bool differs = painter.shouldRepaint(_painter);
    const bool sources = painter.preview != _painter.preview || painter.feedback != _painter.feedback;
    _painter = std::move(painter);
    if (sources)
        listen();
    if (differs)
        repaintGlyph();
}

void ReactionIcon::listen()
{
    // Old connections go first; otherwise a replaced source would still trigger repaints and a
    // kept one would trigger them twice.
    for (const QMetaObject::Connection& connection : std::as_const(_repaints))
        disconnect(connection);
    _repaints.clear();
    if (_painter.preview)
        _repaints.append(connect(_painter.preview, &QVariantAnimation::valueChanged, this, [this] { repaintGlyph(); }));
    if (_painter.feedback)
        _repaints.append(connect(_painter.feedback, &ReactionFeedback::changed, this, [this] { repaintGlyph(); }));
}

void ReactionIcon::repaintGlyph()
{
    update();
    _overflow->update();
}

void ReactionIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    _painter.paint(painter, size());
}

} // namespace qb
