#pragma once

#include "core/data/models/language.h"

#include <QString>

class QWidget;

namespace qb {

// The component kit's own texts in each language. The kit sees no localisations of the app: it reads
// the language from the widget's locale, which the app sets at its root.
struct KitTexts {
    static Language languageAt(const QWidget* widget);
    static QString clear(Language language);
    static QString dismiss(Language language);
    // How a divider is used, told to assistive technology.
    static QString dragToResize(Language language);
};

} // namespace qb
