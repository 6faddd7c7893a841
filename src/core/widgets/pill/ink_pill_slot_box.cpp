/*
 * Wraps the view built for one slot so that key and assistive presses end in one callback, while
 * mouse events pass through to whatever lies beneath. A factory registered with Qt gives each box
 * that is not hidden from assistive technology its own accessible object. That object asks the
 * box, on each query, whether the box or its content is the button, and shapes role, name, state
 * and actions by the answer. Focus changes only trigger a repaint, in which the outline is drawn
 * if the keyboard brought the focus.
 */
#include "core/widgets/pill/ink_pill_slot_box.h"

#include "core/app/theme/app_shapes.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_theme_scope.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace qb {

namespace {

// A slot is one object to assistive technology: a content that is a control of its own (a segment cell)
// speaks for it and the box is only its frame; any other content is read as the box's name, and the box
// is the button.
class SlotBoxAccessible : public QAccessibleWidget {
public:
    explicit SlotBoxAccessible(InkPillSlotBox* box) : QAccessibleWidget(box, QAccessible::Button) {}

    QAccessible::Role role() const override { return box()->isButton() ? QAccessible::Button : QAccessible::Grouping; }
    QString text(QAccessible::Text t) const override
    {
        // A name set on the box itself wins; the content's name is fetched only when that is empty
        // and the box is the button. A box that is only a frame keeps its own text, so the
        // content's name is not read twice.
        QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !own.isEmpty() || !box()->isButton())
            return own;
        QAccessibleInterface* content = QAccessible::queryAccessibleInterface(box()->content());
        return content ? content->text(QAccessible::Name) : own;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (box()->isButton()) {
            state.selectable = true;
            state.selected = box()->isSelected();
        }
        return state;
    }
    QStringList actionNames() const override
    {
        return box()->isButton() ? QStringList{pressAction()} + QAccessibleWidget::actionNames() : QStringList();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && box()->isButton())
            box()->press();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    InkPillSlotBox* box() const { return static_cast<InkPillSlotBox*>(widget()); }
};

// Qt offers this factory class names up the object's inheritance chain, so the name must match
// with its namespace. Null leaves the object to other factories.
QAccessibleInterface* slotBoxFactory(const QString& className, QObject* object)
{
    // A box its selector keeps from assistive technology is the hidden node's to answer.
    if (className == QLatin1String("qb::InkPillSlotBox") && object->isWidgetType() &&
        !hiddenFromAccessibility(static_cast<QWidget*>(object)))
        return new SlotBoxAccessible(static_cast<InkPillSlotBox*>(object));
    return nullptr;
}

void installSlotBoxFactory()
{
    // The static initialiser runs once per process, so later boxes don't register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(slotBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

InkPillSlotBox::InkPillSlotBox(QWidget* content, std::function<void()> press, QWidget* parent)
    : QWidget(parent), _content(content), _press(std::move(press)), _core(this,
                                                                          [this](PressCore::Trigger) {
                                                                              if (_press)
                                                                                  _press();
                                                                          },
                                                                          {}, {.pointer = false}),
      _focus(new KeyboardFocus(this, [this] { update(); }))
{
    // Must come before anything asks for this box's accessible object: Qt caches the first one it
    // creates for an object, and a generic one would then stay.
    installSlotBoxFactory();
    _content->setParent(this);
    // The selector reads the raw pointer over its whole area, slots included.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _content->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* child : _content->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

InkPillSlotBox::~InkPillSlotBox() = default;

void InkPillSlotBox::press()
{
    // Goes through the core rather than calling `_press` directly, so assistive presses share the
    // callback given to it in the constructor, including its check for an empty `_press`.
    _core.activate(PressCore::Trigger::accessible);
}

bool InkPillSlotBox::isButton() const
{
    if (hiddenFromAccessibility(this))
        return false;
    // The content counts as a control when its accessible object offers the press action. A plain
    // QLabel offers none, so the box is the button; a QPushButton offers it, so the box is a
    // frame. Content without an accessible object also leaves the box as button.
    QAccessibleInterface* content = QAccessible::queryAccessibleInterface(_content);
    QAccessibleActionInterface* actions = content ? content->actionInterface() : nullptr;
    return !(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void InkPillSlotBox::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    // Stored before the button check, so a frame still reports the right `isSelected()`, and
    // before the announcement, because `SlotBoxAccessible::state()` reads it.
    _selected = selected;
    if (!isButton())
        return;
    // This marks which flag changed, not its new value, so it is true on deselection too.
    QAccessible::State changed;
    changed.selected = true;
    KitAccessibleControl::announceState(this, changed);
}

bool InkPillSlotBox::showsFocusOutline() const
{
    return hasFocus() && _focus->visible();
}

QSize InkPillSlotBox::sizeHint() const
{
    return _content->sizeHint();
}

bool InkPillSlotBox::event(QEvent* event)
{
    return _core.handle(event) || QWidget::event(event);
}

void InkPillSlotBox::resizeEvent(QResizeEvent*)
{
    _content->setGeometry(rect());
}

void InkPillSlotBox::paintEvent(QPaintEvent*)
{
    // The theme is looked up only when an outline is due; without one in scope nothing is painted.
    const KitTheme* kit = showsFocusOutline() ? KitThemeScope::maybeOf(this) : nullptr;
    if (!kit)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // Half the shorter side, worked out at each paint: a box of 80 by 40 passes 20.
    FocusOutline::paint(painter, box, AppShapes::of(std::min(box.width(), box.height()) / 2), *kit);
}

} // namespace qb
