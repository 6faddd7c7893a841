/*
 * Reads one edge of the caption band from the host's map and works out the spacing of its buttons.
 * Only an unusable width rejects the whole edge; other bad entries are skipped or get a default.
 */
#include "core/app/window/window_zone_edge.h"

#include "core/app/window/channel_reads.h"
#include "toolkit/number_text.h"

#include <QStringList>
#include <cmath>

namespace qb {

double WindowZoneEdge::gap() const
{
    const auto count = double(buttons.size());
    // A single button has no neighbour, and the division below would be by zero.
    if (buttonSize <= 0 || count < 2)
        return 0;
    // Shares what the field and the buttons leave free: width 100, field 10 and three buttons of
    // 14 leave 48, so each of the two gaps is 24.
    return (width - field - buttonSize * count) / (count - 1);
}

std::optional<WindowZoneEdge> WindowZoneEdge::decode(const QVariant& value)
{
    const std::optional<QVariantMap> map = ChannelReads::map(value);
    if (!map)
        return std::nullopt;
    const std::optional<double> width = ChannelReads::number(map->value(QStringLiteral("width")));
    // The finite test also catches NaN, which would pass the comparison with 0.
    if (!width || !std::isfinite(*width) || *width <= 0)
        return std::nullopt;
    WindowZoneEdge edge;
    edge.width = *width;
    if (const auto buttons = ChannelReads::list(map->value(QStringLiteral("buttons")))) {
        for (const QVariant& item : *buttons) {
            // Unknown names are dropped; the rest keep the host's order, duplicates included.
            if (const auto button = fromName<WindowButton>(ChannelReads::text(item)))
                edge.buttons.append(*button);
        }
    }
    edge.buttonSize = ChannelReads::finiteOrZero(map->value(QStringLiteral("buttonSize")));
    edge.field = ChannelReads::finiteOrZero(map->value(QStringLiteral("field")));
    edge.grammar = fromName<WindowButtonGrammar>(ChannelReads::text(map->value(QStringLiteral("grammar"))))
                       .value_or(WindowButtonGrammar::caption);
    return edge;
}

QString WindowZoneEdge::toString() const
{
    QStringList names;
    for (WindowButton button : buttons)
        names.append(qb::toString(button));
    // The button size is not printed, so two unequal edges can give the same text.
    return QStringLiteral("WindowZoneEdge(width: %1, field: %2, buttons: [%3], grammar: %4)")
        .arg(numberText(width), numberText(field), names.join(QStringLiteral(", ")), qb::toString(grammar));
}

} // namespace qb
