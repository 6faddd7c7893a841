#include "core/app/window/window_chrome_context.h"

#include "core/app/window/window_chrome_scope.h"
#include "toolkit/view_padding_scope.h"

#include <algorithm>

namespace qb {

namespace {

// The title line keeps this far from a side without buttons, and at least this far past the buttons.
constexpr double sideInset = 16;
constexpr double buttonClearance = 8;

double lineInset(double padding, double zone, double field)
{
    const double buttons = zone > 0 ? zone + std::max(field, buttonClearance) : 0;
    return std::max(padding + sideInset, buttons);
}

} // namespace

WindowChrome WindowChromeContext::windowChrome(const QWidget* from)
{
    return WindowChromeScope::of(from);
}

double WindowChromeContext::chromeLineTop(const QWidget* from)
{
    // The application frame adds the band to the top padding while the chrome is present.
    const double top = ViewPaddingScope::of(from).top();
    return std::max(windowChrome(from).present ? top - captionBand : top, 0.0);
}

double WindowChromeContext::chromeContentTop(const QWidget* from)
{
    return chromeLineTop(from) + captionBand;
}

QMarginsF WindowChromeContext::chromeLineSpan(const QWidget* from)
{
    const WindowChrome chrome = windowChrome(from);
    const QMarginsF padding = ViewPaddingScope::of(from);
    return QMarginsF(lineInset(padding.left(), chrome.leading, chrome.leadingField), 0,
                     lineInset(padding.right(), chrome.trailing, chrome.trailingField), 0);
}

} // namespace qb
