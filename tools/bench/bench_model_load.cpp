// bench_model_load.cpp -- loading a large .kzm model, against only reading its lines as text
#include "model/model.h"
#include "model/object_ids.h"
#include "model/text_lines.h"
#include "sim/game_clock.h"
#include "tools/bench/bench_goals.h"
#include "tools/harness/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// About 330 bytes a triangle: both files stay under the model bound of 16 MiB.
constexpr int kTriangles = 45000;
constexpr int kShipLikeParts = 20;
// An exporter that gives every triangle its own object.
constexpr int kOneObjectEachTriangles = 45000;
constexpr int kFirstOwnObjectId = 1000;

class CountingHost : public ModelLoadHost {
public:
    void LoadPicture(const wxString&, int, unsigned int& textureName) override { textureName = ++pictures; }
    void ReportOpenFailed(const wxString&) override { ++failures; }
    void ReportProblem(const wxString&, int, const wxString&) override { ++problems; }

    unsigned int pictures = 0;
    int failures = 0;
    int problems = 0;
};

enum class ObjectIds { ShipLike, OneObjectEach };

// A model written as an exporter would, with six decimals: ship-like (a body, a hull and 20 parts),
// or with an object of its own for every triangle.
class BenchModelFile {
public:
    BenchModelFile(int triangles, ObjectIds ids)
    {
        m_path = m_dir.File("big.kzm");
        FILE* out = std::fopen(m_path.c_str(), "w");
        std::fprintf(out, "ver3data=3.000000\nnumlines=2\nnumtriangles=%d\nnumtextures=3\n", triangles);
        std::fprintf(out, "[TEXTURES]\nhull.jpg\nwing.jpg\nglow.jpg\n[END]\n[LINES]\n");
        std::fprintf(out, "0.000000,0.000000,0.000000,2.500000,0.000000,0.000000,1,1,1,1,1,1,0,%d\n", kSphereId);
        std::fprintf(out, "1.000000,0.000000,0.500000,1.000000,0.000000,1.500000,1,1,1,1,1,1,0,%d\n[END]\n",
                     kGunMountId);
        std::fprintf(out, "[TRIANGLES]\n");
        std::mt19937 random(1);
        std::uniform_real_distribution<double> position(-100.0, 100.0), unit(0.0, 1.0), normal(-1.0, 1.0);
        for (int i = 0; i < triangles; ++i) {
            for (int k = 0; k < 9; ++k) {
                std::fprintf(out, "%f,", position(random));
            }
            for (int k = 0; k < 9; ++k) {
                std::fprintf(out, "%f,", unit(random));
            }
            for (int k = 0; k < 9; ++k) {
                std::fprintf(out, "%f,", normal(random));
            }
            std::fprintf(out, "%d,", i % 4);
            for (int k = 0; k < 6; ++k) {
                std::fprintf(out, "%f,", unit(random));
            }
            std::fprintf(out, "%d\n", ids == ObjectIds::ShipLike ? ShipLikeId(i) : kFirstOwnObjectId + i);
        }
        std::fprintf(out, "[END]\n");
        std::fclose(out);
    }

    wxString Path() const { return wxString::FromUTF8(m_path); }

private:
    static int ShipLikeId(int i)
    {
        return i % 10 == 0 ? kFirstPartId + (i / 10) % kShipLikeParts : (i % 10 == 1 ? kTransparentBodyId : kBodyId);
    }

    TempDir m_dir;
    std::string m_path;
};

const BenchModelFile& ModelFile()
{
    static const BenchModelFile file(kTriangles, ObjectIds::ShipLike);
    return file;
}

const BenchModelFile& OneObjectEachFile()
{
    static const BenchModelFile file(kOneObjectEachTriangles, ObjectIds::OneObjectEach);
    return file;
}

size_t TriangleCount(const Model& model)
{
    size_t count = 0;
    for (const auto& object : model.objects) {
        count += object->triangles.size();
    }
    return count;
}

// Seconds of one load of the model at path; negative when it did not load as written (loadedAsWritten
// checks it, and the model is freed, outside the time).
template <typename Check>
double LoadSeconds(const wxString& path, Check loadedAsWritten)
{
    Model model;
    unsigned int table[kTextureTableSize] = {};
    int counter = 0;
    CountingHost host;
    const GameClock clock;
    const bool loaded = model.Load(path, table, counter, host);
    const double seconds = clock.Seconds();
    return loaded && host.problems == 0 && loadedAsWritten(model) ? seconds : -1.0;
}

// Seconds of reading the lines of the file at path as text, as the loader reads them, and nothing else.
double ReadLinesSeconds(const wxString& path)
{
    TextLines file;
    const GameClock clock;
    if (!file.Open(path, kMaxModelFileBytes).empty()) {
        return -1.0;
    }
    size_t count = 0;
    for (wxString line; file.Next(line);) {
        ++count;
    }
    benchmark::DoNotOptimize(count);
    return clock.Seconds();
}

bool ShipLikeAsWritten(const Model& model)
{
    return TriangleCount(model) == kTriangles && model.partCount == kShipLikeParts;
}

// The body and the transparent body are added after the triangles' own.
bool OneObjectEachAsWritten(const Model& model)
{
    return model.objects.size() == size_t(kOneObjectEachTriangles) + 2 &&
           model.objects[kOneObjectEachTriangles - 1]->id == kFirstOwnObjectId + kOneObjectEachTriangles - 1;
}

// One untimed sample first, so that the file is in the page cache and the heap has grown; then one sample
// per iteration.
template <typename Sample>
void TimeEachIteration(benchmark::State& state, Sample sample)
{
    if (sample() < 0.0) {
        state.SkipWithError("the benchmark model did not load as written");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(sample());
    }
}

double LoadShipLike() { return LoadSeconds(ModelFile().Path(), ShipLikeAsWritten); }
double ReadShipLikeLines() { return ReadLinesSeconds(ModelFile().Path()); }

void BM_LoadModel(benchmark::State& state) { TimeEachIteration(state, LoadShipLike); }
BENCHMARK(BM_LoadModel)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each record looks up its object by id among all the objects before it.
void BM_LoadModelOneObjectEachTriangle(benchmark::State& state)
{
    TimeEachIteration(state, [] { return LoadSeconds(OneObjectEachFile().Path(), OneObjectEachAsWritten); });
}
BENCHMARK(BM_LoadModelOneObjectEachTriangle)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadLinesOnly(benchmark::State& state) { TimeEachIteration(state, ReadShipLikeLines); }
BENCHMARK(BM_ReadLinesOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

const bool kLoadGoal = RegisterGoal("load", "BM_LoadModel/manual_time", "BM_ReadLinesOnly/manual_time",
                                    [] { return SampleInPairs(LoadShipLike, ReadShipLikeLines, 15); });

}  // namespace
