#pragma once

#include "core/widgets/states/waveform_result.h"

#include <QString>
#include <optional>

class QWidget;

namespace qb {

// The refresh views' and the retry notice's texts, in Russian or in English.
struct RefreshTexts {
    // Whether the localisations above `from` are the Russian ones.
    static bool russianAt(const QWidget* from);
    // "Updating" with no outcome yet, then "Up to date" or "Could not update".
    static QString title(std::optional<WaveformOutcome> outcome, bool russian);
    static QString stillHere(bool russian);
    static QString retry(bool russian);
};

} // namespace qb
