// kzm_model_fuzzer.cpp -- a .kzm model of any bytes through Model::Load, with pictures recorded
// by name instead of becoming textures
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_file.h"
#include "model/model.h"
#include "tools/harness/recording_load_host.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Every table entry that no picture load filled keeps this.
constexpr unsigned int kUntouched = 0xdeadbeef;

void CheckTriangle(const ModelTriangle& t, int base, int textureCount)
{
    for (const ModelVertex& vertex : t.v) {
        FUZZ_CHECK(IsFinite(vertex.position) && IsFinite(vertex.colour) && IsFinite(vertex.normal));
    }
    for (float c : t.texCoords) {
        FUZZ_CHECK(std::isfinite(c));
    }
    FUZZ_CHECK(t.textureIndex == 0 || (t.textureIndex > base && t.textureIndex <= textureCount));
}

void CheckLoadedModel(const Model& model, int base, int textureCount)
{
    FUZZ_CHECK(model.body != nullptr && model.body->id == 1);
    FUZZ_CHECK(model.transparentBody != nullptr && model.transparentBody->id == 2);
    FUZZ_CHECK(model.partCount >= 0 && model.partCount <= kMaxPartSlots);
    for (int i = 0; i < kMaxPartSlots; ++i) {
        FUZZ_CHECK(i < model.partCount ? model.parts[i] && model.parts[i]->id == 500 + i : !model.parts[i]);
    }
    FUZZ_CHECK(model.gunMountCount >= 0 && model.gunMountCount <= kMaxGunMounts);
    for (int k = 0; k < model.gunMountCount; ++k) {
        const GunMount& mount = model.gunMounts[k];
        const Vec3f& d = mount.direction;
        FUZZ_CHECK(IsFinite(mount.position) && IsFinite(d));
        FUZZ_CHECK(std::fabs(d.x * d.x + d.y * d.y + d.z * d.z - 1.0f) < 1e-3f);
    }
    FUZZ_CHECK(std::isfinite(model.sphereRadius) && IsFinite(model.sphereCentre));
    std::set<int> ids;
    for (const auto& object : model.objects) {
        FUZZ_CHECK(ids.insert(object->id).second);
        for (const auto& triangle : object->triangles) {
            CheckTriangle(*triangle, base, textureCount);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxSetAssertHandler(AbortOnToolkitAssert);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile file("model.kzm");
    file.Write(data, size);

    // The counter on entry varies with the input, so that short files also reach a full table.
    const int base = 2 + int(size % (kTextureTableSize - 2));
    unsigned int table[kTextureTableSize];
    std::fill(std::begin(table), std::end(table), kUntouched);
    table[0] = 0;
    int textureCount = base;
    RecordingLoadHost host;
    Model model;
    const bool loaded = model.Load(file.Path(), table, textureCount, host);

    FUZZ_CHECK(loaded == host.openFailures.empty());
    FUZZ_CHECK(host.openFailures.size() <= 1);
    // Line 0, the whole file, only for a file that cannot be opened, or for the count of the problems past
    // those listed one by one, which comes last.
    FUZZ_CHECK(std::all_of(host.problemLines.begin(), host.problemLines.end(), [](int line) { return line >= 0; }));
    // The first record past the file's bound is reported whatever was listed before it.
    const auto pastRecords = std::count_if(host.problems.begin(), host.problems.end(), [](const std::string& problem) {
        return problem.find("records: this one and the ones after it are not read") != std::string::npos;
    });
    FUZZ_CHECK(pastRecords <= 1);
    const bool overListed = static_cast<long long>(host.problemLines.size()) - pastRecords > kMaxListedProblems;
    FUZZ_CHECK(!overListed || host.problemLines.back() == 0);
    FUZZ_CHECK(std::count(host.problemLines.begin(), host.problemLines.end(), 0) <=
               static_cast<long>(host.openFailures.size()) + (overListed ? 1 : 0));
    FUZZ_CHECK(textureCount >= base && textureCount < kTextureTableSize);
    FUZZ_CHECK(host.pictures.size() == size_t(textureCount - base));
    for (int i = 0; i < kTextureTableSize; ++i) {
        const bool filled = i > base && i <= textureCount;
        const unsigned int picture = RecordingLoadHost::kFirstPictureName + unsigned(i - base);
        FUZZ_CHECK(table[i] == (i == 0 ? 0 : filled ? picture : kUntouched));
    }
    for (const wxString& picture : host.pictures) {
        FUZZ_CHECK(picture.StartsWith(file.Directory() + "/"));
    }
    if (loaded) {
        CheckLoadedModel(model, base, textureCount);
    } else {
        FUZZ_CHECK(model.objects.empty() && model.body == nullptr && textureCount == base);
    }
    return 0;
}
