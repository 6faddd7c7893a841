#pragma once

// The leak check's options, named by the suite itself: however a test executable is started (ctest,
// run_cases.sh, by hand), LeakSanitizer reads tests/lsan.supp, which silences the leaks of system libraries
// that are not ours and nothing of our own. LSAN_OPTIONS still overrides them. Included by the one main of
// each test executable, so defined once in each.
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" QB_LSAN_SUPPRESSIONS;
}
