/*
 * Fills the pane with an empty state whose texts are fixed at construction. The drag region is a
 * child outside the layout, which lets it lie over the state instead of taking space.
 */
#include "features/shell/detail_placeholder.h"

#include "core/widgets/states/empty_state.h"
#include "core/widgets/window/window_drag_region.h"

#include <QVBoxLayout>

namespace qb {

DetailPlaceholder::DetailPlaceholder(StateIllustrationKind illustration, QString title, QString message,
                                     QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new EmptyState({.illustration = illustration, .title = std::move(title), .body = std::move(message)}));
    // Made last so it stays above the state.
    new WindowDragRegion(this);
}

} // namespace qb
