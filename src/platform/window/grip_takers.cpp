/*
 * Marks controls with a dynamic property and finds the marked one by climbing from the deepest
 * child under a point.
 */
#include "platform/window/grip_takers.h"

#include <QWidget>

namespace qb {

namespace {

constexpr char kTakesGripPresses[] = "qbTakesGripPresses";

} // namespace

void takePressesFromGrips(QWidget* control)
{
    control->setProperty(kTakesGripPresses, true);
}

QWidget* gripTakerAt(QWidget* root, QPoint at)
{
    if (!root->rect().contains(at))
        return nullptr;
    QWidget* under = root->childAt(at);
    // The climb stops after `root`, even when `root` has a parent.
    for (QWidget* w = under ? under : root; w; w = w == root ? nullptr : w->parentWidget()) {
        if (w->property(kTakesGripPresses).toBool())
            return w;
    }
    return nullptr;
}

} // namespace qb
