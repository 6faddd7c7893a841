/*
 * Turns the host's zone into layout numbers for a given width, then cuts them down to the range a
 * pane covers. An edge the host did not report counts as 0 wide.
 */
#include "core/app/window/window_chrome.h"

#include "core/app/window/window_zone.h"
#include "toolkit/number_text.h"

#include <QHashFunctions>
#include <algorithm>

namespace qb {

WindowChrome WindowChrome::of(const WindowZone& zone, double width)
{
    return {
        .present = zone.leading.has_value() || zone.trailing.has_value(),
        .width = width,
        .leading = zone.leading ? zone.leading->width : 0,
        .trailing = zone.trailing ? zone.trailing->width : 0,
        .leadingField = zone.leading ? zone.leading->field : 0,
        .trailingField = zone.trailing ? zone.trailing->field : 0,
        .liveTitlebar = zone.liveTitlebar,
    };
}

// Clips both button zones to the range. With width 1000 and trailing 138, slice(600, 1000) keeps
// 1000 - max(862, 600) = 138, while slice(0, 600) gets 600 - 862, raised to 0. The other fields
// are copied as they are.
WindowChrome WindowChrome::slice(double a, double b) const
{
    WindowChrome out = *this;
    // Changes the copy only: the trailing zone below is still measured from the full width.
    out.width = b - a;
    out.leading = std::max(std::min(leading, b) - a, 0.0);
    out.trailing = std::max(b - std::max(width - trailing, a), 0.0);
    return out;
}

QString WindowChrome::toString() const
{
    const auto boolText = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("WindowChrome(present: %1, width: %2, leading: %3, trailing: %4, leadingField: %5, "
                          "trailingField: %6, liveTitlebar: %7)")
        .arg(boolText(present), numberText(width), numberText(leading), numberText(trailing), numberText(leadingField),
             numberText(trailingField), boolText(liveTitlebar));
}

size_t qHash(const WindowChrome& chrome, size_t seed) noexcept
{
    // Takes in every field that == compares, so equal chromes hash alike.
    return qHashMulti(seed, chrome.present, chrome.width, chrome.leading, chrome.trailing, chrome.leadingField,
                      chrome.trailingField, chrome.liveTitlebar);
}

} // namespace qb
