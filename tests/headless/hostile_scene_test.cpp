// hostile_scene_test.cpp -- vexa-check on copies of the bundled scene holding files made to cost much: the
// checker's own peak memory (getrusage) stays within the scene budget, and each such file is named
#include "model/model.h"
#include "model/scene_budget.h"
#include "tests/headless/checker_run.h"
#include "tests/headless/jpeg_files.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An RGBA PNG of zeros whose header claims width x height.
std::string PngClaiming(int width, int height)
{
    // SaveFile needs the PNG handler registered. Several cases may run in one process, so the
    // lookup keeps the handlers from being registered again.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxInitAllImageHandlers();
    }
    // Only 64 pixels are really stored, so the file stays tiny whatever size its header goes on to
    // claim.
    wxImage image(8, 8);
    image.InitAlpha();
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    // PNG stores each side as four bytes, high byte first. Only the low 16 bits are filled in
    // here, so a side can be at most 65535; 16384 is 0x4000 and becomes 0, 0, 0x40, 0.
    const char size[] = {0, 0, char(width >> 8), char(width), 0, 0, char(height >> 8), char(height)};
    // Offset 16 skips the 8-byte signature and the chunk's 4-byte length and 4-byte type. Eight
    // bytes replace eight, so nothing after them moves.
    bytes.replace(16, 8, size, 8);  // the IHDR chunk's data
    return bytes;
}

// Appends whole units until totalBytes is reached, so the result can run over by up to one byte
// less than a unit. The unit must not be empty, or the loop would not end.
std::string Repeated(const std::string& unit, size_t totalBytes)
{
    std::string bytes;
    bytes.reserve(totalBytes + unit.size());
    while (bytes.size() < totalBytes) {
        bytes += unit;
    }
    return bytes;
}

// Reads in binary so that the picture's bytes arrive unchanged. A file that can't be opened gives
// an empty string, not a failure.
std::string BundledFile(const std::string& name)
{
    std::ifstream in(std::string(VEXA_SCENE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A background that names each picture once, on a triangle of its own.
std::string BackgroundNaming(const std::vector<std::string>& pictures)
{
    std::string model = "ver3data=3\n0\n0\n0\n[TEXTURES]\n";
    for (const std::string& picture : pictures) {
        model += picture + "\n";
    }
    model += "[END]\n[TRIANGLES]\n";
    // The number written into each row is the picture's place in the list above, counted from 1.
    for (size_t k = 1; k <= pictures.size(); ++k) {
        model += "0,0,0,1,0,0,0,1,0,1,1,1,1,1,1,1,1,1,0,0,1,0,0,1,0,0,1," + std::to_string(k) + ",0,0,1,0,0,1,1\n";
    }
    return model + "[END]\n";
}

using SceneFiles = std::map<std::string, std::string>;

// One parameter of the test below. With no expected lines, a case still checks the peak memory and
// that each printed line starts with the scene's directory.
struct HostileCase {
    // Becomes part of the googletest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;  // the test's name
    bool heavy;        // left out of the sanitizer build
    // Written over the bundled scene's; made as the case runs, as the build lists the cases by running the
    // program and megabytes made for each case at that listing made it too slow under the sanitizers.
    std::function<SceneFiles()> files;
    // Looked for as substrings, so an entry may stop before the end of the printed line, as the
    // one for d.jpg does.
    std::vector<std::string> expected;  // lines (after the scene's directory) that must be printed
};

std::string Progressive() { return EncodedJpeg(3, true); }
std::string Cmyk() { return EncodedJpeg(4, true); }

std::vector<HostileCase> Cases()
{
    // The four header lines put before these take 17 bytes and each stray line takes 3. Taking off
    // 20 before dividing keeps the whole file within the model's bound.
    const size_t strayLineCount = (size_t(kMaxModelFileBytes) - 20) / 3;
    // The count is captured by value because the lambda is called after Cases() has returned. The
    // size asked for is a multiple of 3, so exactly strayLineCount lines come out, which the
    // expected number of unlisted problems relies on.
    const auto strayLines = [strayLineCount] { return Repeated("[x\n", strayLineCount * 3); };
    // Each empty line of a triangle block is a triangle that keeps the values of the one before.
    static const std::string emptyRecords = "ver3data=3\n0\n0\n0\n[TRIANGLES]\n";
    const long long kEmptyRecordsHeaderLines = 5;
    // 16384 x 16384 is 268435456 pixels, sixteen times the bound for one picture.
    const std::string pixelBound = "16384 x 16384: pictures of more than 16777216 pixels are not read";
    return {
        {"ProgressiveJpegClaiming16384Squared", false,
         [] { return SceneFiles{{"sky_top.jpg", JpegClaiming(Progressive(), 16384, 16384)}}; },
         {"sky_top.jpg: error: " + pixelBound + ": drawn untextured"}},
        {"CmykProgressiveJpegClaiming16384Squared", false,
         [] { return SceneFiles{{"sky_top.jpg", JpegClaiming(Cmyk(), 16384, 16384)}}; },
         {"sky_top.jpg: error: " + pixelBound + ": drawn untextured"}},
        {"ThatCmykFileAsPictureAndCompanion", false,
         [] {
             return SceneFiles{{"sky_top.jpg", JpegClaiming(Cmyk(), 16384, 16384)},
                               {"sky_top_alpha.jpg", JpegClaiming(Cmyk(), 16384, 16384)}};
         },
         {"sky_top.jpg: error: " + pixelBound + ": drawn untextured",
          "sky_top_alpha.jpg: error: " + pixelBound + ": the picture is drawn opaque"}},
        // The scans of a four-component progressive picture pass over 24 samples a pixel: the second such
        // picture finds too few of the scene's left.
        {"LargestCmykProgressive4096SquaredAsPictureAndCompanion", true,
         [] {
             // 4096 x 4096 is exactly the 16777216 pixels allowed for one picture, so both files
             // pass the check of their size and their scans are really decoded.
             return SceneFiles{{"sky_top.jpg", JpegClaiming(Cmyk(), 4096, 4096)},
                               {"sky_top_alpha.jpg", JpegClaiming(Cmyk(), 4096, 4096)}};
         },
         {"sky_top.jpg: warning: decoded, but the decoder complained: Corrupt JPEG data: premature end of data "
          "segment",
          "sky_top_alpha.jpg: error: Corrupt JPEG data: premature end of data segment; its scans pass over more "
          "samples than the scene has left to decode: the picture is drawn opaque"}},
        {"ZeroRgbaPngClaiming16384Squared", false,
         [] { return SceneFiles{{"sky_top.jpg", PngClaiming(16384, 16384)}}; },
         {"sky_top.jpg: error: " + pixelBound + ": drawn untextured"}},
        {"JpegStartThen20MiBOfZeros", false,
         [] { return SceneFiles{{"radar.jpg", "\xFF\xD8" + std::string(20 << 20, '\0')}}; },
         {"radar.jpg: error: the JPEG file header gives no picture size: drawn untextured"}},
        {"JpegStartThen20MiBOfFullLengthSegments", false,
         [] {
             // A segment's length counts its own two bytes, so 0xFFFF leaves 0xFFFD bytes of
             // content. With the marker a unit is 65537 bytes, and 320 of them are needed to reach
             // 20 MiB.
             return SceneFiles{
                 {"radar.jpg", "\xFF\xD8" + Repeated("\xFF\xE1\xFF\xFF" + std::string(0xFFFD, 'x'), 20 << 20)}};
         },
         {"radar.jpg: error: the JPEG file header gives no picture size: drawn untextured"}},
        {"JpegCutInHalf", false,
         [] {
             const std::string cabine = BundledFile("cabine.jpg");
             return SceneFiles{{"cabine.jpg", cabine.substr(0, cabine.size() / 2)}};
         },
         {"cabine.jpg: warning: decoded, but the decoder complained: Premature end of JPEG file"}},
        {"ModelOfEmptyLinesUpToItsBound", false,
         [] { return SceneFiles{{"ship1.kzm", "ver3data=3\n" + std::string(size_t(kMaxModelFileBytes) - 11, '\n')}}; },
         {"ship1.kzm: error: no body: no triangle of object 1, so the model draws nothing"}},
        {"ModelOfEmptyRecordsUpToItsBound", false,
         [] {
             // Filled up with line ends to exactly kMaxModelFileBytes, so the limit on records is
             // what stops the reading, not the limit on the file's size.
             return SceneFiles{
                 {"ship1.kzm", emptyRecords + std::string(size_t(kMaxModelFileBytes) - emptyRecords.size(), '\n')}};
         },
         {"ship1.kzm:" + std::to_string(kEmptyRecordsHeaderLines + kMaxModelRecords + 1) + ": error: more than " +
          std::to_string(kMaxModelRecords) + " records: this one and the ones after it are not read"}},
        {"ModelWithAProblemOnEveryLine", false,
         [strayLines] { return SceneFiles{{"ship1.kzm", "ver3data=3\n0\n0\n0\n" + strayLines()}}; },
         {"ship1.kzm:5: error: not a block start",
          "ship1.kzm: error: " + std::to_string(strayLineCount - kMaxListedProblems) +
              " more problems on later lines are not listed"}},
        {"APictureNameOfMegabytes", false,
         [] {
             // The text that BackgroundNaming puts around a single name takes 123 bytes, so
             // leaving 200 free keeps the file under its bound and the name itself is what gets
             // refused.
             return SceneFiles{
                 {"background.kzm", BackgroundNaming({std::string(size_t(kMaxModelFileBytes) - 200, 'a')})}};
         },
         {"background.kzm:6: error: a picture name of " + std::to_string(kMaxModelFileBytes - 200) +
          " characters, longer than any path: drawn untextured"}},
        {"OnePictureOnEveryTextureLine", false,
         [] { return SceneFiles{{"background.kzm", BackgroundNaming(std::vector<std::string>(97, "sky_top.jpg"))}}; },
         {}},
        {"MoreLargePicturesThanTheScenesPixels", true,
         [] {
             SceneFiles files{{"background.kzm", BackgroundNaming({"a.jpg", "b.jpg", "c.jpg", "d.jpg"})}};
             for (const char* picture : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
                 // Each picture is at the bound for one picture but not over it, so d.jpg can be
                 // refused only for the pixels that the earlier ones have used.
                 files[picture] = JpegClaiming(Progressive(), 4096, 4096);
             }
             return files;
         },
         {"d.jpg: error: 4096 x 4096: the pictures read before it leave"}},
    };
}

class HostileScene : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileScene, IsCheckedWithinTheMemoryBudgetAndNamesTheFile)
{
    const HostileCase& c = GetParam();
#ifdef VEXA_SANITIZED_BUILD
    if (c.heavy) {
        GTEST_SKIP() << "measured in the plain build";
    }
#endif
    const TempDir temp;
    const std::string dir = temp.String();
    // The copy comes first so that the case's files replace the bundled ones of the same name; the
    // bundled scene itself is not changed.
    fs::copy(VEXA_SCENE_DIR, dir, fs::copy_options::recursive);
    // The case's bytes are made here, in the test's process, while the peak compared below is the
    // one reported for the checker's run.
    for (const auto& [name, bytes] : c.files()) {
        temp.Write(name, bytes);
    }
    const MeasuredCheckerRun run = RunCheckerMeasured(dir);
    EXPECT_LT(run.peakBytes, kSceneMemoryBudgetBytes);
    // Any other status passes, as the findings are judged by the printed lines.
    EXPECT_NE(run.status, -1);
    for (const std::string& line : c.expected) {
        EXPECT_NE(run.output.find(dir + "/" + line), std::string::npos) << line << "\n" << run.output;
    }
    // Nothing reaches the author without the file it is about.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 matches only at the start of the line, so an empty line fails here
        // too.
        EXPECT_EQ(line.rfind(dir, 0), 0u) << line;
    }
}

// Cases() runs when the tests are registered, which builds the names and expected lines but calls
// none of the files functions.
INSTANTIATE_TEST_SUITE_P(Files, HostileScene, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
