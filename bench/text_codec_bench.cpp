/*
 * Times Utf8ToCp932 on one fixed line that holds a date, a time and Japanese text.
 */
#include <benchmark/benchmark.h>

#include "base/text_codec.h"

namespace {

void BM_Utf8ToCp932(benchmark::State& state) {
    const std::string text = "2010/03/15 14:25:07 データファイル読み取り　エラー";
    for (auto _ : state) benchmark::DoNotOptimize(tav::Utf8ToCp932(text));
}
BENCHMARK(BM_Utf8ToCp932);

}  // namespace
