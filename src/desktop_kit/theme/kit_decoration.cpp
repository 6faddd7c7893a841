#include "desktop_kit/theme/kit_decoration.h"

namespace qb {

KitDecoration KitDecoration::floating(const QColor& fill, const QColor& border)
{
    return {fill,
            RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, BorderSide{border, 1}},
            {KitShadow{QColor(0, 0, 0, 26), QPointF(0, 2), 8}}};
}

} // namespace qb
