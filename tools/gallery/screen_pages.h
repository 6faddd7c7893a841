#pragma once

#include <QString>

class QTextStream;

namespace qb {

// Whether `name` is one of the whole-screen pages below.
bool isScreenPage(const QString& name);

// A whole screen of the signed-in app over the mock back end's lived world, English light beside Russian
// dark, once its data has arrived: "conversation" (the first friend's thread), "composer-sheet" (the composer
// open over the library), "account", "lastfm", "blocked", "settings-choice" (the appearance choices) and
// "about". With a screenshot path it saves the sheet there and quits with `okCode`.
int showScreenPage(const QString& name, QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
