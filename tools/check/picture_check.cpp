// picture_check.cpp -- every picture the scene uses, read by the game's own picture reader
#include "model/model.h"
#include "model/picture.h"
#include "tools/check/scene_check.h"

#include <wx/filename.h>

#include <map>

namespace {

// Many OpenGL implementations take no larger side; the game then draws the picture untextured.
constexpr int kPortableSide = 8192;

// One entry per file, in the order first used; a picture named twice is checked once, as the game
// decodes it once.
std::vector<PictureUse> Distinct(const std::vector<PictureUse>& pictures)
{
    std::vector<PictureUse> distinct;
    std::map<wxString, size_t> seen;
    for (const PictureUse& use : pictures) {
        const auto [at, added] = seen.emplace(SamePictureKey(use.path), distinct.size());
        if (added) {
            distinct.push_back(use);
        } else {
            distinct[at->second].atlas = distinct[at->second].atlas || use.atlas;
        }
    }
    return distinct;
}

wxString Size(const PicturePixels& image) { return wxString::Format("%d x %d", image.width, image.height); }

// A readable picture and its "_alpha." companion; the problem reported is the reader's own words.
bool Readable(const wxString& path, const PictureFile& read, const wxString& consequence, Findings& findings)
{
    if (read.status == PictureStatus::Read) {
        if (!read.problem.empty()) {
            findings.Warning(path, "decoded, but the decoder complained: " + read.problem);
        }
        return true;
    }
    findings.Error(path, read.problem + ": " + consequence);
    return false;
}

// The game reads the companion whatever became of its picture, within the same pixel budget.
void CheckCompanion(const wxString& picturePath, const PicturePixels& picture, PixelBudget& budget, Findings& findings)
{
    const wxString path = CompanionPath(picturePath);
    if (!wxFileName::Exists(path)) {
        return;  // a companion is optional
    }
    const PictureFile companion = ReadPicture(path, kMaxPictureSide, budget);
    if (companion.status == PictureStatus::Missing) {
        findings.Error(path, companion.problem + ": taken as no companion, so the picture is drawn opaque");
        return;
    }
    if (!Readable(path, companion, "the picture is drawn opaque", findings) || !picture.IsOk()) {
        return;
    }
    if (companion.image.width < picture.width || companion.image.height < picture.height) {
        findings.Error(path, "companion " + Size(companion.image) + " is smaller than its picture " + Size(picture) +
                                 ": the pixels it does not cover are opaque");
    }
}

void CheckSides(const PictureUse& use, const PicturePixels& image, Findings& findings)
{
    if (image.width > kPortableSide || image.height > kPortableSide) {
        findings.Warning(use.path, wxString::Format("%s: sides over %d are larger than many OpenGL implementations "
                                                    "take, and there the picture is drawn untextured",
                                                    Size(image), kPortableSide));
    }
    if (use.atlas && (image.width % kAtlasCells != 0 || image.height % kAtlasCells != 0)) {
        findings.Warning(use.path, wxString::Format("%s: an explosion atlas of %d x %d cells whose cells are not "
                                                    "whole pixels, so neighbouring cells bleed in",
                                                    Size(image), kAtlasCells, kAtlasCells));
    }
}

}  // namespace

void CheckPictures(const std::vector<PictureUse>& pictures, Findings& findings)
{
    PixelBudget budget;
    for (const PictureUse& use : Distinct(pictures)) {
        if (use.path.EndsWith("/")) {
            findings.Error(use.namedAt, "an empty line among the pictures: its texture number is drawn untextured");
            continue;
        }
        const PictureFile picture = ReadPicture(use.path, kMaxPictureSide, budget);
        if (picture.status == PictureStatus::Missing) {
            const wxString& notAFile = picture.problem;
            findings.Error(use.namedAt.empty() ? use.path : use.namedAt,
                           (use.namedAt.empty() ? notAFile : "picture " + use.path + ": " + notAFile) +
                               ": drawn untextured");
        } else if (Readable(use.path, picture, "drawn untextured", findings)) {
            CheckSides(use, picture.image, findings);
        }
        CheckCompanion(use.path, picture.image, budget, findings);
    }
}
