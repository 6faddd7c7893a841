#include "core/app/theme/app_fonts.h"

#include "core/app/theme/app_typography.h"
#include "core/utils/logging/log.h"
#include "toolkit/font_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>
#include <cstdlib>

namespace qb {

namespace {

// The faces of one weight: the text's and its fallback's.
struct WeightFaces {
    int weight;
    const char* text;
    const char* fallback;
    bool registered = false;
};

WeightFaces faces[] = {
    {400, "SourceCodePro-Regular.ttf", "Inter-Regular.ttf"},
    {500, "SourceCodePro-Medium.ttf", "Inter-Medium.ttf"},
    {600, "SourceCodePro-Semibold.ttf", "Inter-SemiBold.ttf"},
    {700, "SourceCodePro-Bold.ttf", "Inter-Bold.ttf"},
};

// The weights the shell's first frame shows. A face registered once text is laid out makes Qt drop every font
// it has prepared, so these go in before it; the others wait for a style that asks for them.
constexpr int firstFrameWeights[] = {400, 500, 600};

// The font's bytes where the program holds them: the fonts are stored uncompressed, so nothing is unpacked
// or copied. None when the resource is missing.
QByteArray storedBytes(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
}

bool addFile(const char* file)
{
    const QString path = QLatin1String(AppFonts::resourceFolder) + QLatin1String(file);
    const int id = QFontDatabase::addApplicationFontFromData(storedBytes(path));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        return true;
    Log::warning(QStringLiteral("[AppFonts] Could not load the font %1").arg(path));
    return false;
}

// The faces Qt matches `weight` with: those of the nearest weight carried.
WeightFaces& nearest(int weight)
{
    WeightFaces* best = &faces[0];
    for (WeightFaces& face : faces) {
        if (std::abs(face.weight - weight) < std::abs(best->weight - weight))
            best = &face;
    }
    return *best;
}

bool provide(int weight)
{
    WeightFaces& face = nearest(weight);
    if (face.registered)
        return true;
    face.registered = true;
    const bool text = addFile(face.text);
    const bool fallback = addFile(face.fallback);
    return text && fallback;
}

} // namespace

bool AppFonts::registerAll()
{
    bool ok = addFile("lucide.ttf");
    for (int weight : firstFrameWeights)
        ok = provide(weight) && ok;
    const QStringList families{QString::fromLatin1(textFamily), QString::fromLatin1(AppTypography::fallbackFamily)};
    FontFaces::add(QString::fromLatin1(AppTypography::fontFamily), families, [](int weight) { provide(weight); });
    // For a font made from the interface's family name without a style.
    QFont::insertSubstitutions(QString::fromLatin1(AppTypography::fontFamily), families);
    return ok;
}

} // namespace qb
