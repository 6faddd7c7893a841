#pragma once

#include <QLocale>
#include <QString>
#include <functional>

class QTextStream;
class QVBoxLayout;
class QWidget;

namespace qb {

// A page of small feature views: one panel in English and light, one in Russian and dark, each under the
// application's scopes (theme, density, kit theme, localisations, track lens) and filled by `build`,
// which is given the panel's column and its language. Images are the mock environment's.
int showParts(const QString& title, const std::function<void(QVBoxLayout*, QLocale::Language)>& build, QTextStream& out,
              const QString& screenshot, int okCode);

} // namespace qb
