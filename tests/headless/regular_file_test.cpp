// regular_file_test.cpp -- every reader of a file takes a regular file within its bound, and never waits for a pipe
#include "app/game_parameters.h"
#include "app/wav_sound.h"
#include "model/model.h"
#include "model/picture.h"
#include "model/regular_file.h"
#include "sim/replay_file.h"
#include "sim/scene_digest.h"
#include "tests/headless/without_a_writer.h"
#include "tools/harness/recording_load_host.h"
#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(RegularFile, IsJudgedOnWhatWasOpenedWithinItsBound)
{
    const TempDir temp;
    constexpr long long kBound = 3 * 1024 * 1024;
    const std::string pipe = temp.File("pipe");
    // The pipe must exist before the cases run, or its case would end in "no such file". Opening a
    // pipe for reading normally blocks until a writer comes, which is the wait this test guards
    // against.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string path;
        long long bytes;  // made sparse; negative: the path is left as it is
        const char* reason;
    } cases[] = {
        {"empty", temp.File("empty"), 0, ""},
        {"a byte under the bound", temp.File("under"), kBound - 1, ""},
        {"at the bound", temp.File("at"), kBound, ""},
        {"a byte over the bound", temp.File("over"), kBound + 1, "larger than 3 MiB"},
        {"far over the bound", temp.File("far"), 4 * kBound, "larger than 3 MiB"},
        {"missing", temp.File("missing"), -1, "no such file"},
        {"in a missing directory", temp.File("missing/file"), -1, "no such file"},
        {"a directory", temp.String(), -1, "a directory, not a file"},
        {"a pipe without a writer", pipe, -1, "not a regular file"},
        {"a device that never ends", "/dev/zero", -1, "not a regular file"},
    };
    for (const auto& c : cases) {
        if (c.bytes >= 0) {
            // The unnamed stream creates the file and closes it at once, since resize_file needs
            // an existing file. The check for a negative size comes first because the cast would
            // turn -1 into a huge length.
            std::ofstream{c.path};
            fs::resize_file(c.path, std::uintmax_t(c.bytes));
        }
        // The pointer lets the opened file leave the lambda without RegularFile itself having to
        // be movable.
        const auto file = WithoutAWriter({pipe}, [&] { return std::make_unique<RegularFile>(c.path, kBound); });
        // An empty reason goes with success in all three calls, and a refused file leaves the
        // string empty. The bound itself is still accepted: 3145728 bytes are read, 3145729 are
        // refused.
        EXPECT_EQ(file->Reason(), c.reason) << c.name;
        EXPECT_EQ(file->IsOpen(), std::string(c.reason).empty()) << c.name;
        std::string bytes;
        EXPECT_EQ(file->ReadWhole(bytes), std::string(c.reason).empty()) << c.name;
        EXPECT_EQ(bytes.size(), std::string(c.reason).empty() ? size_t(c.bytes) : 0u) << c.name;
    }

    // Cut short between its judging and its reading: refused, not read with the rest made up.
    const std::string cut = temp.Write("cut", "0123456789");
    // The file is opened and judged at 10 bytes, then shrinks to 5 before the read. The reason is
    // set by the failed ReadWhole, so it has to be asked for after the read, not only after
    // opening.
    RegularFile file(cut);
    fs::resize_file(cut, 5);
    std::string bytes;
    EXPECT_FALSE(file.ReadWhole(bytes));
    EXPECT_EQ(file.Reason(), "it cannot be read");
}

// The readers one by one, each on a pipe without a writer, a directory and an endless device at its path.
TEST(RegularFile, EveryReaderRefusesWhatIsNotARegularFileAtOnce)
{
    const TempDir temp;
    const std::string pipe = temp.File("ship1.kzm");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(temp.Path() / "directory");
    const TempDir empty;
    // The digest of a folder without models is the yardstick: a model file that is refused must
    // leave the digest equal to it.
    const uint64_t emptyDigest = ModelsDigest(empty.String());
    const struct {
        const char* reader;
        std::function<std::string(const wxString& path)> read;
        const char* said;  // "%s" stands for the reason
    } readers[] = {
        {"replay",
         [](const wxString& path) {
             ReplayRecording replay;
             // Any other outcome, even a complaint about the contents, means that the reader got
             // past opening the file.
             const bool opened = ReadReplayFile(path, SceneDigest{}, replay).problem != ReplayFileProblem::NotOpened;
             return opened ? "opened" : "not opened";
         },
         "not opened"},
        {"scene digest",
         [&](const wxString& path) {
             const TempDir scene;
             // ModelsDigest takes a folder, not a file, so the path under test is linked into a
             // fresh one under a model's name. Opening the link leads to the pipe, directory or
             // device behind it.
             fs::create_symlink(path.utf8_string(), scene.Path() / "ship1.kzm");
             return ModelsDigest(scene.String()) == emptyDigest ? "left out" : "counted";
         },
         "left out"},
        {"model",
         [](const wxString& path) {
             Model model;
             RecordingLoadHost host;
             unsigned int textures[kTextureTableSize] = {};
             int textureCount = 0;
             model.Load(path, textures, textureCount, host);
             // A load that reports nothing gives an empty string, which does not match the
             // expected text, so a silent failure is caught as well.
             return host.problems.empty() ? std::string() : host.problems.front();
         },
         "0: cannot be opened (%s)"},
        {"picture",
         [](const wxString& path) {
             PixelBudget budget;
             const PictureFile picture = ReadPicture(path, kMaxPictureSide, budget);
             return picture.status == PictureStatus::Missing ? picture.problem.utf8_string() : "read";
         },
         "%s"},
        {"param.txt",
         [](const wxString& path) {
             GameParameters params;
             std::string said;
             // Each report overwrites the one before, so the last problem is the one compared.
             ReadGameParameters(path, params, [&](int, const wxString& problem) { said = problem.utf8_string(); });
             return said;
         },
         "cannot be opened (%s): the built-in values are used"},
        {"WAV", [](const wxString& path) { return WavSound(path).Problem(); }, "%s"},
    };
    const struct {
        std::string path;
        std::string reason;
    } paths[] = {
        {pipe, "not a regular file"},
        {temp.File("directory"), "a directory, not a file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& r : readers) {
        for (const auto& p : paths) {
            std::string expected = r.said;
            // The replay and digest readers have no "%s" and give the same answer for all three
            // paths. For the others the two characters are replaced, so param.txt on a pipe gives
            // "cannot be opened (not a regular file): the built-in values are used". Without the
            // npos check, replace would throw for texts that lack the mark.
            if (const size_t at = expected.find("%s"); at != std::string::npos) {
                expected.replace(at, 2, p.reason);
            }
            // The pipe is named for the directory and the device as well, so all the readers run
            // under the same guard whichever path they are given.
            EXPECT_EQ(WithoutAWriter({pipe}, [&] { return r.read(wxString::FromUTF8(p.path)); }), expected)
                << r.reader << " on " << p.path;
        }
    }
}

}  // namespace
