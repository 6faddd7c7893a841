#include "features/library/screens/library_empty_state.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/state_action.h"
#include "features/library/library_texts.h"

#include <QEvent>
#include <cmath>

namespace qb {

namespace {

constexpr char32_t kEmptyArchiveGlyph = LucideGlyph::archive;

} // namespace

LibraryEmptyState::LibraryEmptyState(Kind kind, std::function<void()> onClearSearch, QWidget* parent)
    : QWidget(parent), _kind(kind), _onClearSearch(std::move(onClearSearch))
{
}

void LibraryEmptyState::setKind(Kind kind)
{
    if (kind == _kind && _state)
        return;
    _kind = kind;
    rebuild();
}

void LibraryEmptyState::setTopInset(double topInset)
{
    _topInset = topInset;
}

void LibraryEmptyState::rebuild()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    EmptyState::Content content;
    switch (_kind) {
    case Kind::search:
        content = {.title = LibraryTexts::emptySearchTitle(language),
                   .body = LibraryTexts::emptySearchBody(language),
                   .action = new StateAction(LibraryTexts::clearFilters(language), _onClearSearch)};
        break;
    case Kind::library:
        content = {.illustration = StateIllustrationKind::library,
                   .title = LibraryTexts::emptyLibraryTitle(language),
                   .body = LibraryTexts::emptyLibraryBody(language)};
        break;
    case Kind::archive:
        content = {.icon = kEmptyArchiveGlyph,
                   .title = LibraryTexts::emptyArchiveTitle(language),
                   .body = LibraryTexts::emptyArchiveBody(language)};
        break;
    }
    delete _state;
    _state = new EmptyState(std::move(content), this);
    _state->setGeometry(rect());
    _state->show();
    updateGeometry();
}

ScrollContentLayout LibraryEmptyState::layoutContent(double, double viewportExtent, int crossExtent, bool)
{
    if (!_state)
        return {};
    const int hint = _state->hasHeightForWidth() ? _state->heightForWidth(crossExtent) : _state->sizeHint().height();
    return {.extentAfter = std::max(double(hint), std::floor(viewportExtent - _topInset))};
}

void LibraryEmptyState::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && _state)
        rebuild();
}

void LibraryEmptyState::resizeEvent(QResizeEvent*)
{
    if (_state)
        _state->setGeometry(rect());
}

} // namespace qb
