/*
 * Decodes the host's zone map entry by entry, so one malformed value spoils only its own field,
 * and prints the result.
 */
#include "core/app/window/window_zone.h"

#include "core/app/window/channel_reads.h"

namespace qb {

WindowZone WindowZone::decode(const QVariant& value)
{
    const std::optional<QVariantMap> map = ChannelReads::map(value);
    if (!map)
        return {};
    // A missing key reads as an invalid QVariant and ends as no edge, false or no button. The
    // flags accept only booleans: "maximized" sent as the number 1 gives false.
    return {
        .leading = WindowZoneEdge::decode(map->value(QStringLiteral("leading"))),
        .trailing = WindowZoneEdge::decode(map->value(QStringLiteral("trailing"))),
        .maximized = ChannelReads::isTrue(map->value(QStringLiteral("maximized"))),
        .hovered = fromName<WindowButton>(ChannelReads::text(map->value(QStringLiteral("hovered")))),
        .liveTitlebar = ChannelReads::isTrue(map->value(QStringLiteral("liveTitlebar"))),
    };
}

QString WindowZone::toString() const
{
    const QString null = QStringLiteral("null");
    const auto boolText = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // The qb:: prefix is needed because a plain toString here would find the member function and
    // hide the button's one.
    return QStringLiteral("WindowZone(leading: %1, trailing: %2, maximized: %3, hovered: %4, liveTitlebar: %5)")
        .arg(leading ? leading->toString() : null, trailing ? trailing->toString() : null, boolText(maximized),
             hovered ? qb::toString(*hovered) : null, boolText(liveTitlebar));
}

} // namespace qb
