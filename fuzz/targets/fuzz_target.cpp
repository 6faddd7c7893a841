// One libFuzzer target per entry point; QB_FUZZ_ENTRY names it.
#include "fuzz_entries.h"

#include <QApplication>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Widgets for the note field's target; the others need only the event loop it brings. Never destroyed:
    // at exit, its clean-up would run after the font and platform state it reads is gone.
    static auto* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const qb::fuzz::Entry entry = qb::fuzz::entries().value(QStringLiteral(QB_FUZZ_ENTRY));
    entry(QByteArrayView(data, qsizetype(size)));
    return 0;
}
