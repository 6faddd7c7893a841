#pragma once

#include "core/app/router/routes.h"
#include "core/app/window/window_button.h"
#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The application frame's texts in each language: the caption buttons and the settings pages' titles.
struct AppTexts {
    // The maximise button says restore while the window is maximised.
    static QString windowButton(WindowButton button, bool maximized, Language language);
    // Empty for a route that has no settings frame.
    static QString settingsTitle(Routes::Value route, Language language);
};

} // namespace qb
