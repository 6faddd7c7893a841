/*
 * Holds the language setting together with the phase and error of the operation working on it, as
 * a value that is replaced through copyWith.
 */
#pragma once

#include "core/app/l10n/app_locale.h"
#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"

#include <QLocale>
#include <exception>
#include <optional>

namespace qb {

struct LocaleState {
    AppLocale appLocale = AppLocale::system;
    StateType stateType = StateType::idle;
    std::exception_ptr error = {};

    struct Changes {
        std::optional<AppLocale> appLocale = {};
        std::optional<StateType> stateType = {};
        Patch<std::exception_ptr> error = {};
    };
    LocaleState copyWith(const Changes& changes) const;

    // None for the system language, else "en" or "ru".
    std::optional<QLocale> locale() const;

    // Exception pointers compare by the exception object they refer to, so two separately thrown
    // errors make states differ.
    bool operator==(const LocaleState&) const = default;
};

} // namespace qb
