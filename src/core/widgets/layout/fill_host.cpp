/*
 * Takes a view as its child and stretches it over the whole host on each resize.
 */
#include "core/widgets/layout/fill_host.h"

namespace qb {

FillHost::FillHost(QWidget* view, QWidget* parent) : QWidget(parent), _view(view)
{
    view->setParent(this);
    view->show();
}

void FillHost::resizeEvent(QResizeEvent*)
{
    _view->setGeometry(rect());
}

} // namespace qb
