#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest show Qt text (also inside lists) as text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
