// One libFuzzer target per entry point; QB_FUZZ_ENTRY names it.
#include "fuzz_entries.h"

#include <QCoreApplication>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const qb::fuzz::Entry entry = qb::fuzz::entries().value(QStringLiteral(QB_FUZZ_ENTRY));
    entry(QByteArrayView(data, qsizetype(size)));
    return 0;
}
