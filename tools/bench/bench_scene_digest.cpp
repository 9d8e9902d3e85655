// bench_scene_digest.cpp -- the scene's digest that the first New Game reads for its replay, on the bundled
// scene alone and with a stray file of gigabytes beside it (sparse, so that it costs no disk)
#include "sim/scene_digest.h"
#include "tools/bench/bench_scene.h"
#include "tools/harness/temp_dir.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr off_t kStrayFileBytes = 8LL << 30;

void DigestScene(benchmark::State& state, bool withStrayFile)
{
    namespace fs = std::filesystem;
    const TempDir temp;
    const fs::path scene = temp.Path() / "scene";
    fs::copy(BenchSceneDirectory().utf8_string(), scene, fs::copy_options::recursive);
    if (withStrayFile) {
        const int fd = open((scene / "stray.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ftruncate(fd, kStrayFileBytes) != 0) {
            state.SkipWithError("no stray file");
        }
        close(fd);
    }
    SceneDigest(scene.string());  // warmed up: the scene's files are in the page cache
    for (auto _ : state) {
        benchmark::DoNotOptimize(SceneDigest(scene.string()));
    }
}

void BM_SceneDigest(benchmark::State& state) { DigestScene(state, false); }
void BM_SceneDigestWithAStrayFileOf8GiB(benchmark::State& state) { DigestScene(state, true); }

}  // namespace

BENCHMARK(BM_SceneDigest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneDigestWithAStrayFileOf8GiB)->Unit(benchmark::kMillisecond);
