/*
 * Rebuilds the scroll scaffold around one lasting body whenever the master-detail answer changes.
 * The constructor makes the first scaffold as if outside master-detail, and the scope link then
 * calls shape() with the answer found above this widget.
 */
#include "features/profile/screens/settings_scaffold.h"

#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/scroll/scroll_scaffold.h"

#include <QVBoxLayout>

namespace qb {

SettingsScaffold::SettingsScaffold(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _body(_options.body),
      _area(this, &ContentAreaScope::masterDetailChanged,
            [this](ContentAreaScope&) { shape(ContentAreaScope::masterDetailOf(this)); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    shape(false);
}

void SettingsScaffold::shape(bool masterDetail)
{
    // The null test lets the first call through: _masterDetail already starts as false and would
    // match.
    if (_scaffold && masterDetail == _masterDetail)
        return;
    _masterDetail = masterDetail;
    _showsBack = _options.backable && (_options.forceBack || !masterDetail);
    // The body outlives the scaffold it leaves, which would otherwise delete it.
    if (_body)
        _body->setParent(nullptr);
    // Deleted at once rather than later, so the layout has dropped it before its successor is
    // added.
    delete _scaffold.data();
    _scaffold = new ScrollScaffold({.hideScrollToTop = masterDetail,
                                    .body = _body,
                                    .backButton = _showsBack ? new ScreenHeaderBackButton(_options.onBack) : nullptr});
    layout()->addWidget(_scaffold);
    if (_options.onShowsBack)
        _options.onShowsBack(_showsBack);
}

} // namespace qb
