#include "core/app/config/license_registry.h"
#include "features/profile/screens/about/oss_licenses.h"

#include <benchmark/benchmark.h>

namespace qb {
namespace {

// A registry as a large application's: 500 entries, some covering several packages, names in mixed case
// and in no order, each with a licence text of a few dozen paragraphs.
LicenseRegistry manyLicences(int entries)
{
    QList<LicenseEntry> all;
    all.reserve(entries);
    QList<LicenseParagraph> text;
    for (int i = 0; i < 40; ++i)
        text.append(
            {.text = QStringLiteral("Permission is hereby granted, free of charge, to any person obtaining a copy %1")
                         .arg(i),
             .indent = i % 3});
    for (int i = 0; i < entries; ++i) {
        const int package = (i * 7919) % (entries / 2);
        QStringList packages{(package % 3 ? QStringLiteral("lib") : QStringLiteral("Lib")) + QString::number(package)};
        if (i % 10 == 0)
            packages.append(QStringLiteral("Qt") + QString::number(package % 13));
        all.append({packages, text});
    }
    LicenseRegistry registry;
    registry.addLicense([all] { return all; });
    return registry;
}

void LoadOssLicenses(benchmark::State& state)
{
    const LicenseRegistry registry = manyLicences(int(state.range(0)));
    for (auto _ : state) {
        QList<OssLicenseGroup> groups = loadOssLicenses(registry);
        benchmark::DoNotOptimize(groups);
    }
}
// Goal: under 2 ms for 500 entries, since the licences page reads them on the UI thread.
BENCHMARK(LoadOssLicenses)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
