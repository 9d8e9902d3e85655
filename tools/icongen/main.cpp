// main.cpp -- vexa-icongen: the program's icons, renders of the scene's fighter in front of the scene's own sky
#include "model/picture.h"
#include "tools/icongen/icon_picture.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kRenderSide = 1536;  // icon sides that divide it: 16, 24, 32, 48, 64, 96, 128, 192, 256, 512
constexpr double kFill = 0.94;  // share of the side that the fighter's longer extent takes

// The game's own readers and texture bytes; the pictures are kept in the order the models name them.
class PictureCollector : public ModelLoadHost {
public:
    // The texture name handed out is the picture's index in `pictures`. The vector starts with one
    // empty entry, so the first picture gets name 1 and main can look pictures up by name.
    void LoadPicture(const wxString& path, int, unsigned int& textureName) override
    {
        pictures.push_back(ReadTexturePixels(path, std::numeric_limits<int>::max(), budget));
        textureName = static_cast<unsigned int>(pictures.size() - 1);
    }
    // Loading is not stopped here; main tests `failed` once both models have been read.
    void ReportOpenFailed(const wxString& fileName) override
    {
        std::fprintf(stderr, "vexa-icongen: cannot read %s\n", fileName.utf8_str().data());
        failed = true;
    }

    std::vector<TexturePixels> pictures{1};  // name 0 draws untextured
    PixelBudget budget;
    bool failed = false;
};

// Seen from above, behind and to the left, turned so that the nose points to the top right corner.
Camera FighterCamera(const Model& fighter)
{
    const BoundingSphere sphere = fighter.GetBoundingSphere();
    const V3 centre{sphere.centre.x, sphere.centre.y, sphere.centre.z};
    // The nose points along -z, so positive z is behind the ship, negative x is to its left and
    // positive y is above.
    const V3 towardsEye = Normalized(V3{-0.55, 0.8, 0.5});
    Camera camera;
    // FitToSide sets the size on screen later, so this distance affects just the perspective:
    // farther away, near and far parts differ less in scale.
    camera.eye = centre + towardsEye * (6.0 * sphere.radius);
    camera.forward = -towardsEye;
    const V3 nose{0.0, 0.0, -1.0};
    // Removing the part along the view direction leaves the nose's direction as it appears in the
    // picture plane.
    const V3 noseOnScreen = Normalized(nose - camera.forward * Dot(nose, camera.forward));
    // This is the screen's right if the nose pointed straight up. Taking up as nose minus this
    // vector leans the axes by 45 degrees, so that the nose becomes an equal mix of up and right.
    const V3 quarterTurn = Cross(camera.forward, noseOnScreen);
    camera.up = Normalized(noseOnScreen - quarterTurn);
    camera.right = Cross(camera.forward, camera.up);
    return camera;
}

// Scales and centres the camera's picture on the fighter's outline.
void FitToSide(const ModelObject& hull, Camera& camera)
{
    // With scale 1 and centre 0 the projections are the bare ratios x/z and -y/z, so the extents
    // measured below can be turned directly into the final scale and centre.
    camera.scale = 1.0;
    camera.centreX = camera.centreY = 0.0;
    double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
    for (const auto& triangle : hull.triangles) {
        for (const ModelVertex& vertex : triangle->v) {
            const V3 p = camera.ToCamera({vertex.position.x, vertex.position.y, vertex.position.z});
            left = std::min(left, camera.ProjectX(p));
            right = std::max(right, camera.ProjectX(p));
            top = std::min(top, camera.ProjectY(p));
            bottom = std::max(bottom, camera.ProjectY(p));
        }
    }
    // The longer extent sets the scale, so the shorter one fits too. If x runs from -0.1 to 0.1
    // and y spans less, the scale is 0.94 * 1536 / 0.2 = 7219.2 and the fighter is 1443.84 pixels
    // wide, with 46.08 free on either side.
    camera.scale = kFill * kRenderSide / std::max(right - left, bottom - top);
    camera.centreX = kRenderSide / 2.0 - camera.scale * (left + right) / 2.0;
    camera.centreY = kRenderSide / 2.0 - camera.scale * (top + bottom) / 2.0;
}

// The light comes from the viewer's side, above and to the left, and is built from the camera's
// axes so that it stays put on screen if the view changes. The three strengths add up to 1.6 at
// most; values above 1 are clamped when the PNG bytes are made.
Shading FighterLight(const Camera& camera)
{
    Shading shading;
    shading.lit = true;
    shading.towardsLight = Normalized(camera.up * 0.5 - camera.right * 0.4 - camera.forward);
    shading.ambient = 0.45;
    shading.diffuse = 0.8;
    shading.highlight = 0.35;
    shading.shininess = 30.0;
    return shading;
}

}  // namespace

// Both renders are made once at full size and then reduced for each side asked for. The exit code
// is 2 for bad arguments and 1 when loading, initialising or writing fails.
int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: vexa-icongen <scene directory> <icon name> <output directory> <side>...\n");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "vexa-icongen: cannot initialise wxWidgets\n");
        return 1;
    }
    wxInitAllImageHandlers();
    const wxString scene = wxString::FromUTF8(argv[1]);
    const std::string name = argv[2];
    const std::string output = argv[3];

    PictureCollector host;
    // Both models load into this one table, so a texture number in either model's triangles refers
    // to the same list.
    unsigned int textureTable[kTextureTableSize] = {};
    int textureCount = 0;
    Model fighter, sky;
    fighter.Load(scene + "/ship1.kzm", textureTable, textureCount, host);
    sky.Load(scene + "/background.kzm", textureTable, textureCount, host);
    if (host.failed || fighter.body == nullptr) {
        return 1;
    }
    // Triangles hold table entries, while the pictures are stored by name; this puts each picture
    // at its entry number, as Draw expects. Entry 0 stays empty and draws untextured.
    std::vector<TexturePixels> textures(textureCount + 1);
    for (int entry = 1; entry <= textureCount; ++entry) {
        textures[entry] = host.pictures[textureTable[entry]];
    }

    Camera camera = FighterCamera(fighter);
    FitToSide(*fighter.body, camera);
    RenderTarget fighterRender(kRenderSide, kRenderSide);
    fighterRender.Draw(*fighter.body, textures, camera, FighterLight(camera));
    RenderTarget skyRender(kRenderSide, kRenderSide);
    // The sky is seen through the fighter's camera, zoom included, so the disc shows the patch of
    // sky behind the ship. Without a sky body the disc stays black.
    if (sky.body != nullptr) {
        skyRender.Draw(*sky.body, textures, camera, Shading{});
    }

    const IconPicture icon(skyRender, fighterRender);
    for (int arg = 4; arg < argc; ++arg) {
        // Text without a leading number becomes 0, which CanScaleTo rejects before SavePng divides
        // by it. Icons for sides earlier on the command line have been written by then.
        const int side = std::atoi(argv[arg]);
        if (!icon.CanScaleTo(side)) {
            std::fprintf(stderr, "vexa-icongen: %s does not divide the render's side %d\n", argv[arg], kRenderSide);
            return 2;
        }
        const std::string directory = output + "/hicolor/" + std::to_string(side) + "x" + std::to_string(side) + "/apps";
        const std::string path = directory + "/" + name + ".png";
        // The full flag creates missing parent directories and accepts a directory that already
        // exists, so a repeated run works.
        if (!wxFileName::Mkdir(wxString::FromUTF8(directory), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
            !icon.SavePng(path, side)) {
            std::fprintf(stderr, "vexa-icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
