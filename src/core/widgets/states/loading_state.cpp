#include "core/widgets/states/loading_state.h"

#include "core/widgets/states/waveform_loader.h"

namespace qb {

LoadingState::LoadingState(QWidget* parent) : QWidget(parent), _loader(new WaveformLoader(48, this))
{
}

QSize LoadingState::sizeHint() const
{
    return _loader->sizeHint();
}

void LoadingState::resizeEvent(QResizeEvent*)
{
    QRect box(QPoint(), _loader->size());
    box.moveCenter(rect().center());
    _loader->move(box.topLeft());
}

} // namespace qb
