#include "core/widgets/search/sort_chip.h"

#include "core/widgets/search/pill_chip_face.h"
#include "core/widgets/tappable_area.h"

#include <QHBoxLayout>

namespace qb {

namespace {

constexpr char32_t kArrowDown = 57410;
constexpr char32_t kArrowUp = 57418;
constexpr char32_t kPlus = 57661;

PillChipFace::Content sortContent(const QString& label, char32_t icon, bool selected, std::optional<bool> direction)
{
    const char32_t arrow = selected && direction ? (*direction ? kArrowDown : kArrowUp) : 0;
    return {.glyph = icon, .label = label, .arrow = arrow, .selected = selected};
}

TappableArea* wrap(QWidget* owner, PillChipFace* face, std::function<void()> onTap)
{
    auto* tap = new TappableArea(std::move(onTap), face, 20);
    tap->setAccessibleName(face->accessibleName());
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tap, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return tap;
}

} // namespace

SortChip::SortChip(QString label, char32_t icon, bool selected, std::optional<bool> direction,
                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _icon(icon),
      _face(new PillChipFace(sortContent(_label, _icon, selected, direction)))
{
    _face->setAccessibleName(_label);
    _tap = wrap(this, _face, std::move(onTap));
}

void SortChip::setSelected(bool selected, std::optional<bool> direction)
{
    _face->setContent(sortContent(_label, _icon, selected, direction));
}

QuickFilterChip::QuickFilterChip(const QString& label, std::function<void()> onTap, QWidget* parent) : QWidget(parent)
{
    auto* face = new PillChipFace({.glyph = kPlus, .label = label, .padStart = 8, .glyphGap = 4});
    face->setAccessibleName(label);
    _tap = wrap(this, face, std::move(onTap));
}

} // namespace qb
