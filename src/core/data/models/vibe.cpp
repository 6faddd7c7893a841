#include "core/data/models/vibe.h"

#include "core/data/models/model_texts.h"

namespace qb {

namespace {

constexpr std::array<const char16_t*, 6> kDisplayWords{u"Sadness", u"Peacefulness", u"Tenderness",
                                                       u"Joy",     u"Power",        u"Tension"};

} // namespace

QString VibeX::displayWord(Vibe vibe)
{
    return QString::fromUtf16(kDisplayWords[std::size_t(vibe)]);
}

QString VibeLabelX::localizedLabel(Vibe vibe, Language language)
{
    return ModelTexts::vibe(vibe, language);
}

} // namespace qb
