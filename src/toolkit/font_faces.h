#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

namespace qb {

// Families the application carries under a name of its own. A style that names one gets a font of the
// families its faces register under, the first chosen and the others filling in the glyphs it lacks, so no
// size or weight of it is looked up under a name the system's fonts do not know. The faces of a weight are
// registered the first time a style asks for it.
class FontFaces {
public:
    // Registers the faces of a weight when they are not yet; any weight may be asked for.
    using Provide = std::function<void(int weight)>;

    // `families`: first choice first.
    static void add(const QString& name, QStringList families, Provide provide);
    // A font of `family` at `weight`: of the carried families for a name added above, else of the name.
    static QFont font(const QString& family, int weight);
};

} // namespace qb
