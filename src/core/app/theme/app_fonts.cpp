#include "core/app/theme/app_fonts.h"

#include "core/app/theme/app_typography.h"
#include "core/utils/logging/log.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace qb {

namespace {

// The first file of each family names the family its faces register under.
constexpr const char* sourceCodePro[] = {"SourceCodePro-Regular.ttf", "SourceCodePro-Medium.ttf",
                                         "SourceCodePro-Semibold.ttf", "SourceCodePro-Bold.ttf"};
constexpr const char* inter[] = {"Inter-Regular.ttf", "Inter-Medium.ttf", "Inter-SemiBold.ttf", "Inter-Bold.ttf"};
constexpr const char* lucide[] = {"lucide.ttf"};

// The font's bytes where the program holds them: the fonts are stored uncompressed, so nothing is unpacked
// or copied at start. None when the resource is missing.
QByteArray storedBytes(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
}

// The family the files registered under, or nothing when one failed.
template <std::size_t N> QString addFamily(const char* const (&files)[N], bool& ok)
{
    QString family;
    for (const char* file : files) {
        const QString path = QLatin1String(AppFonts::resourceFolder) + QLatin1String(file);
        const int id = QFontDatabase::addApplicationFontFromData(storedBytes(path));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            Log::warning(QStringLiteral("[AppFonts] Could not load the font %1").arg(path));
            ok = false;
            continue;
        }
        if (family.isEmpty())
            family = families.first();
    }
    return family;
}

} // namespace

bool AppFonts::registerAll()
{
    bool ok = true;
    const QString text = addFamily(sourceCodePro, ok);
    const QString fallback = addFamily(inter, ok);
    addFamily(lucide, ok);
    // The files call the family "Source Code Pro"; the interface asks for it by its own name.
    QFont::insertSubstitutions(QString::fromLatin1(AppTypography::fontFamily), {text, fallback});
    return ok;
}

} // namespace qb
