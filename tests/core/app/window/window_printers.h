/*
 * Lets GoogleTest show window values as text: it finds these PrintTo overloads by argument lookup,
 * so they must stay in the namespace of the value types.
 */
#pragma once

#include "core/app/window/window_chrome.h"
#include "core/app/window/window_zone.h"
#include "support/qt_printers.h"

#include <ostream>

// Readable window values in test failure messages.
namespace qb {

// The text form leaves buttonSize out, so edges differing only there would otherwise print alike.
inline void PrintTo(const WindowZoneEdge& edge, std::ostream* out)
{
    *out << edge.toString().toStdString() << " size " << edge.buttonSize;
}

inline void PrintTo(const WindowZone& zone, std::ostream* out)
{
    *out << zone.toString().toStdString();
}

inline void PrintTo(const WindowChrome& chrome, std::ostream* out)
{
    *out << chrome.toString().toStdString();
}

} // namespace qb
