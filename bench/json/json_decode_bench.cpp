// What decoding a wide object costs: one object of many members, read by the quick reader and, with a
// byte order mark in front, by the full decoder. Both must grow linearly with the number of keys.
#include "json/json_decode.h"

#include <benchmark/benchmark.h>
#include <string>

namespace qb {
namespace {

// {"<key 0>":0,…} with keys of `keyLength` characters, unique by their leading number.
std::string wideObject(int keys, int keyLength)
{
    std::string text = "{";
    for (int i = 0; i < keys; ++i) {
        std::string key = std::to_string(i);
        key.resize(std::size_t(std::max(keyLength, int(key.size()))), 'k');
        text += '"' + key + "\":" + std::to_string(i) + ',';
    }
    text.back() = '}';
    return text;
}

void decodeWide(benchmark::State& state, const std::string& prefix, int keyLength)
{
    const int keys = int(state.range(0));
    const std::string text = prefix + wideObject(keys, keyLength);
    for (auto _ : state) {
        const JsonValue value = Json::decode(text);
        if (value.size() != std::size_t(keys)) {
            state.SkipWithError("keys went missing");
            break;
        }
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(text.size()));
    state.SetComplexityN(keys);
}

void BM_WideObjectQuick(benchmark::State& state)
{
    decodeWide(state, {}, 8);
}

void BM_WideObjectFull(benchmark::State& state)
{
    decodeWide(state, "\xEF\xBB\xBF", 8);
}

// About 10 MB of text at the largest count.
void BM_WideObjectLongKeys(benchmark::State& state)
{
    decodeWide(state, {}, 200);
}

BENCHMARK(BM_WideObjectQuick)->RangeMultiplier(10)->Range(500, 50'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WideObjectFull)->RangeMultiplier(10)->Range(500, 50'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WideObjectLongKeys)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
