#include "core/data/models/vibe.h"

namespace qb {

namespace {

constexpr std::array<const char16_t*, 6> kDisplayWords{u"Sadness", u"Peacefulness", u"Tenderness",
                                                       u"Joy",     u"Power",        u"Tension"};
constexpr std::array<const char16_t*, 6> kEnglishLabels{u"sad", u"calm", u"tender", u"happy", u"energetic", u"heavy"};
constexpr std::array<const char16_t*, 6> kRussianLabels{u"грустное", u"спокойное", u"нежное",
                                                        u"весёлое",  u"мощное",    u"тяжёлое"};

} // namespace

QString VibeX::displayWord(Vibe vibe)
{
    return QString::fromUtf16(kDisplayWords[std::size_t(vibe)]);
}

QString VibeLabelX::localizedLabel(Vibe vibe, Language language)
{
    const auto& labels = language == Language::ru ? kRussianLabels : kEnglishLabels;
    return QString::fromUtf16(labels[std::size_t(vibe)]);
}

} // namespace qb
