// bench_scene_budget.cpp -- the costliest scenes the bounds let through, loaded by the game, vexa-view and
// vexa-check: each program's time to its first frame (the checker's to its end), its processor time and its
// peak memory
//
// Each scene is the bundled one with its pictures, models and sounds replaced. Four pictures of the most
// pixels one picture may have fill the scene's pixels, each a four-component JPEG at full quality, noise as
// far as the scene's bytes of picture files allow: in one scene baseline, so that all four are decoded and
// kept as textures; in the other progressive and refined one bit a scan, so that their scans use up what the
// scene may decode. Five models hold as many records as a file may, each a triangle of an object of its own;
// the music and the three effects are at one sample a second, as long as the mixer keeps a sound once it is
// resampled.
#include "app/wav_sound.h"
#include "model/jpeg_decoder.h"
#include "model/model.h"
#include "model/picture.h"
#include "model/scene_budget.h"
#include "model/scene_files.h"
#include "tools/bench/bench_goals.h"
#include "tools/bench/bench_scene.h"
#include "tools/bench/program_run.h"
#include "tools/harness/temp_dir.h"
#include "tools/scenegen/wav_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;

constexpr int kPictureSide = 4096;
static_assert(1LL * kPictureSide * kPictureSide == kMaxPicturePixels, "the largest picture by pixels");
constexpr int kPictures = int(kMaxScenePixels / kMaxPicturePixels);
constexpr int kComponents = 4;
// Noise at full quality takes up to about seven bytes a pixel: an eighth of the rows keep the four files within the
// bytes the scene's pictures may be read from, and the rest are smooth.
constexpr unsigned kNoiseRows = kPictureSide / 8;
static_assert(7LL * kNoiseRows * kPictureSide <= kPictureFileBytesPerPixel * kMaxPicturePixels,
              "all four files are read");
// The deepest successive approximation libjpeg takes for 8-bit samples.
constexpr int kDeepestBit = 10;
constexpr int kTimeoutMs = 120000;
constexpr long long kFirstOwnObjectId = 1000;  // past the ids that mean something to the game

// DC of all components, then each component's AC, each first coarse and refined one bit a scan.
std::vector<jpeg_scan_info> RefiningScans()
{
    std::vector<jpeg_scan_info> scans;
    scans.push_back({kComponents, {0, 1, 2, 3}, 0, 0, 0, kDeepestBit});
    for (int bit = kDeepestBit; bit > 0; --bit) {
        scans.push_back({kComponents, {0, 1, 2, 3}, 0, 0, bit, bit - 1});
    }
    for (int component = 0; component < kComponents; ++component) {
        scans.push_back({1, {component}, 1, 63, 0, kDeepestBit});
        for (int bit = kDeepestBit; bit > 0; --bit) {
            scans.push_back({1, {component}, 1, 63, bit, bit - 1});
        }
    }
    return scans;
}

enum class Coding { Baseline, RefinedScans };
constexpr Coding kCodings[] = {Coding::Baseline, Coding::RefinedScans};
const char* const kCodingNames[] = {"baseline pictures", "refined progressive pictures"};

void WriteNoiseJpeg(const std::string& path, Coding coding)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kPictureSide;
    info.image_height = kPictureSide;
    info.input_components = kComponents;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    const std::vector<jpeg_scan_info> scans = RefiningScans();
    static_assert(kDeepestBit * (1 + kComponents) + 1 + kComponents <= kMaxJpegScans, "every scan is decoded");
    if (coding == Coding::RefinedScans) {
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::mt19937 random(27);
    std::vector<unsigned char> row(size_t(kPictureSide) * kComponents);
    while (info.next_scanline < info.image_height) {
        const bool noise = info.next_scanline < kNoiseRows;
        for (unsigned char& sample : row) {
            sample = static_cast<unsigned char>(noise ? random() : info.next_scanline);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// A model of as many records as a file may hold, each a triangle of an object of its own: every record
// costs a triangle, an object and their index entries.
void WriteCostliestModel(const std::string& path, const std::vector<std::string>& pictures)
{
    std::string text = "ver3data=3\n0\n0\n0\n[TEXTURES]\n";
    for (const std::string& picture : pictures) {
        text += picture + "\n";
    }
    text += "[END]\n[TRIANGLES]\n";
    const int texture = pictures.empty() ? 0 : 1;
    for (long long k = 0; k < kMaxModelRecords; ++k) {
        text += "0,0,0,1,0,0,0,1,0,1,1,1,1,1,1,1,1,1,0,0,1,0,0,1,0,0,1," + std::to_string(texture) + ",0,0,1,0,0,1," +
                std::to_string(kFirstOwnObjectId + k) + "\n";
    }
    std::ofstream(path, std::ios::binary) << text;
}

class WorstScene {
public:
    explicit WorstScene(Coding coding)
    {
        fs::copy(BenchSceneDirectory().utf8_string(), m_dir.Path(), fs::copy_options::recursive);
        const std::vector<std::string> pictures = {"radar.jpg", "cabine.jpg", "sky_a.jpg", "sky_b.jpg"};
        static_assert(kPictures == 4, "two overlays and two background pictures fill the scene's pixels");
        WriteNoiseJpeg(m_dir.File(pictures[0]), coding);
        for (size_t k = 1; k < pictures.size(); ++k) {
            fs::copy_file(m_dir.File(pictures[0]), m_dir.File(pictures[k]), fs::copy_options::overwrite_existing);
        }
        // Each frame at 1 Hz becomes kRate stereo frames of the mixer's.
        const size_t frames = size_t(kMaxMixerSoundBytes / (AudioMixer::kRate * 2 * sizeof(int16_t)));
        std::vector<int16_t> slow(frames);
        for (size_t k = 0; k < frames; ++k) {
            slow[k] = static_cast<int16_t>(k * 97);
        }
        for (const char* sound : {kMusicFileName, kSoundEffectFiles[0], kSoundEffectFiles[1], kSoundEffectFiles[2]}) {
            WriteWav16(m_dir.File(sound), 1, 1, slow);
        }
        for (const char* model : kSceneModelFiles) {
            const bool background = std::string(model) == kSceneModelFiles[kBackgroundModelFile];
            WriteCostliestModel(m_dir.File(model),
                                background ? std::vector<std::string>{pictures[2], pictures[3]}
                                           : std::vector<std::string>{});
        }
    }
    WorstScene(const WorstScene&) = delete;
    WorstScene& operator=(const WorstScene&) = delete;

    std::string Dir() const { return m_dir.String(); }

private:
    TempDir m_dir;
};

// Made when first asked for, and kept for the programs that load it after.
const WorstScene& Scene(Coding coding)
{
    static const WorstScene baseline(Coding::Baseline);
    if (coding == Coding::Baseline) {
        return baseline;
    }
    static const WorstScene refined(Coding::RefinedScans);
    return refined;
}

struct Program {
    const char* name;
    const char* path;
    bool drawsAFrame;
    bool takesTheScene;  // as its argument; the game takes it from its configuration store
};

const Program kPrograms[] = {
    {"the game", VEXA_BENCH_GAME, true, false},
    {"vexa-view", VEXA_BENCH_VIEWER, true, true},
    {"vexa-check", VEXA_BENCH_CHECKER, false, true},
};

// The runs by scene, then program.
ProgramRun& Run(size_t coding, size_t program)
{
    static ProgramRun runs[std::size(kCodings)][std::size(kPrograms)];
    return runs[coding][program];
}

double LoadSeconds(const ProgramRun& run, const Program& program)
{
    return program.drawsAFrame ? run.firstFrameSeconds : run.exitSeconds;
}

// Loading a scene: to the first frame drawn, or for the checker to its end.
void BM_CostliestSceneLoad(benchmark::State& state)
{
    const size_t coding = size_t(state.range(0));
    const Program& program = kPrograms[state.range(1)];
    state.SetLabel(std::string(program.name) + ", " + kCodingNames[coding]);
    const WorstScene& scene = Scene(kCodings[coding]);
    const ProgramHome home(scene.Dir());
    std::vector<std::string> argv = {program.path};
    if (program.takesTheScene) {
        argv.push_back(scene.Dir());
    }
    ProgramRun& run = Run(coding, size_t(state.range(1)));
    for (auto _ : state) {
        run = RunProgram(argv, home, program.drawsAFrame, kTimeoutMs);
        if (LoadSeconds(run, program) < 0.0) {
            state.SkipWithError("no frame, or killed");
            return;
        }
        state.SetIterationTime(LoadSeconds(run, program));
    }
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_MB"] = double(run.peakBytes) / 1e6;
}
BENCHMARK(BM_CostliestSceneLoad)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// One line for each scene that was loaded, with the machine's load.
std::string BudgetLine()
{
    std::string text;
    for (size_t coding = 0; coding < std::size(kCodings); ++coding) {
        std::string line;
        for (size_t k = 0; k < std::size(kPrograms); ++k) {
            const ProgramRun& run = Run(coding, k);
            const double seconds = LoadSeconds(run, kPrograms[k]);
            if (seconds < 0.0) {
                continue;
            }
            char part[200];
            std::snprintf(part, sizeof part, " %s %.1f s (%.1f s of processor), %.0f MB%s;", kPrograms[k].name,
                          seconds, run.cpuSeconds, double(run.peakBytes) / 1e6,
                          seconds > kSceneLoadBudgetSeconds || run.peakBytes > kSceneMemoryBudgetBytes ? " OVER" : "");
            line += part;
        }
        if (!line.empty()) {
            char budget[80];
            std::snprintf(budget, sizeof budget, " (budget %.0f MB, %.0f s):", kSceneMemoryBudgetBytes / 1e6,
                          kSceneLoadBudgetSeconds);
            text += (text.empty() ? "" : "\n") + std::string("costliest scene, ") + kCodingNames[coding] + budget +
                    line;
        }
    }
    double load[3] = {};
    if (!text.empty() && getloadavg(load, 3) == 3) {
        char average[80];
        std::snprintf(average, sizeof average, "\nload average at the end: %.1f %.1f %.1f", load[0], load[1], load[2]);
        text += average;
    }
    return text;
}

const bool kReported = RegisterSummaryLine(BudgetLine);

}  // namespace
