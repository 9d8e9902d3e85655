// model_check.cpp -- the five models through the game's own loader, in the game's order and with one
// texture table, so that the loader's reports and the table's limits are exactly the game's
#include "model/scene_files.h"
#include "model/model.h"
#include "tools/check/checking_host.h"
#include "tools/check/model_shapes.h"

namespace {

// The overlay pictures take the table's first two entries.
constexpr int kOverlayPictures = 2;

bool IsExplosion(int model) { return model == kHitExplosionModelFile || model == kShipExplosionModelFile; }

// An explosion's pictures are atlases: the ones its body's triangles draw.
void MarkAtlases(const std::vector<TriangleLine>& triangles, const unsigned int* table, CheckingHost& host)
{
    for (const TriangleLine& t : triangles) {
        const int index = t.triangle.textureIndex;
        if (t.objectId == kBodyId && index > 0 && index < kTextureTableSize) {
            const auto picture = host.Pictures().find(table[index]);
            if (picture != host.Pictures().end()) {
                picture->second.atlas = true;
            }
        }
    }
}

}  // namespace

void CheckModels(const wxString& sceneDir, Findings& findings, std::vector<PictureUse>& pictures)
{
    unsigned int table[kTextureTableSize] = {};
    int textureCount = kOverlayPictures;
    CheckingHost host(findings);
    for (int k = 0; k < kSceneModelCount; ++k) {
        const wxString path = sceneDir + "/" + kSceneModelFiles[k];
        host.StartModel(path);
        Model model;
        if (!model.Load(path, table, textureCount, host)) {
            continue;
        }
        if (model.body->triangles.empty()) {
            findings.Error(path, "no body: no triangle of object 1, so the model draws nothing");
        }
        if (k == kShipModelFile) {
            CheckShipModel(model, host.Triangles(), host.SphereLine(), path, findings);
        }
        if (IsExplosion(k)) {
            CheckAtlasCoordinates(host.Triangles(), findings, path);
            MarkAtlases(host.Triangles(), table, host);
        }
    }
    for (const auto& [name, use] : host.Pictures()) {
        pictures.push_back(use);
    }
}
