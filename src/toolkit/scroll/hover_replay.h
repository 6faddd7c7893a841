#pragma once

class QWidget;

namespace qb {

// Qt tells widgets that the pointer entered or left them only when the pointer moves. When content moves
// under a still pointer, the widget that is now under it is told nothing and the one that left keeps its
// hover look. This replays the pointer where it stands over `view`, so enter and leave follow what is
// under it; a view calls it once per turn after its content moved.
void replayPointerOver(QWidget* view);

} // namespace qb
