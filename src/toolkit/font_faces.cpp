#include "toolkit/font_faces.h"

#include <QHash>

namespace qb {

namespace {

struct Carried {
    QStringList families;
    FontFaces::Provide provide;
};

// Filled before any text is laid out; read on the UI thread. Never destroyed: fonts may still be asked for
// while the process ends.
QHash<QString, Carried>& carried()
{
    static auto* all = new QHash<QString, Carried>;
    return *all;
}

} // namespace

void FontFaces::add(const QString& name, QStringList families, Provide provide)
{
    carried().insert(name, Carried{std::move(families), std::move(provide)});
}

QFont FontFaces::font(const QString& family, int weight)
{
    QFont out;
    const auto it = carried().constFind(family);
    if (it == carried().constEnd()) {
        out.setFamily(family);
    } else {
        it->provide(weight);
        out.setFamilies(it->families);
    }
    out.setWeight(QFont::Weight(weight));
    return out;
}

} // namespace qb
