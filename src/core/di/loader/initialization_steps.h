#pragma once

#include "core/di/loader/initialization_step.h"
#include "core/di/loader/startup_sources.h"

namespace qb {

// The thirteen start-up steps in their order of execution: "Delivery", "Database", "Theme", "Locale",
// "Track lens", "Pill lift", "Window chrome", "Debug access", "Incoming links", "Environment", "Firebase",
// "Stores", "Preload user". Each relies only on the fields of the steps before it.
InitializationSteps initializationSteps(StartupSources sources = {});

} // namespace qb
