#pragma once

#include <QString>

namespace qb {

// The items of the window's system menu, in the application's language; the application hands them
// down, and until it does they are English.
struct WindowMenuTexts {
    QString restore = QStringLiteral("Restore");
    QString minimize = QStringLiteral("Minimize");
    QString maximize = QStringLiteral("Maximize");
    QString close = QStringLiteral("Close");

    bool operator==(const WindowMenuTexts&) const = default;
};

} // namespace qb
