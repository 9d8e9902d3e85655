// scene_test.cpp -- the generated scene: every asset there and sound, the ship's solids, sphere and guns, same bytes every run
#include "app/game_parameters.h"
#include "model/scene_files.h"
#include "app/wav_sound.h"
#include "model/model.h"
#include "tools/harness/recording_load_host.h"
#include "tools/harness/temp_dir.h"
#include "tests/headless/checker_run.h"
#include "tools/scenegen/bundled_tuning.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <wx/image.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Measures a generated scene folder, whose path is compiled in through VEXA_SCENE_DIR, by loading
// its files and comparing the results with fixed bounds. The model tests share one set of models
// loaded on first use by SceneModels(), with a texture table and count that run on from one model
// to the next, so the load order matters. Small vector and mesh helpers turn the triangles into
// extents, signed volumes, edge counts and plane distances. Pictures go through wxImage, the music
// through SDL and WavSound, the tuning through ReadGameParameters. The closing tests run the
// checker on the folder and, where a generator is configured, compare its fresh output byte for
// byte.
const fs::path kSceneDir = VEXA_SCENE_DIR;
const std::string kScene = kSceneDir.string();
// Slack for plane distances in model units, so that rounding in a plane's coefficients doesn't put
// a corner of the face itself outside.
constexpr float kTolerance = 1e-3f;

// One model with the host that recorded its loading, kept together so that a test can ask
// afterwards which pictures were requested and what was reported.
struct LoadedModel {
    Model model;
    RecordingLoadHost host;
    bool loaded = false;
    int firstTexture = 0;  // table index of the model's first picture
};

// The five models, loaded in the game's order after the two overlay pictures (table entries 1 and 2).
const std::map<std::string, std::unique_ptr<LoadedModel>>& SceneModels()
{
    // Statics keep the models for the whole run, so references from SceneModel() stay valid
    // between tests. The map sorts by name and not by load order, which is why each entry has to
    // remember its own firstTexture.
    static std::map<std::string, std::unique_ptr<LoadedModel>> models;
    static unsigned int table[kTextureTableSize] = {};
    static int count = 2;
    if (models.empty())
        for (const char* name : kSceneModelFiles) {
            auto loaded = std::make_unique<LoadedModel>();
            // Read before Load, while count still stands at the last entry in use: with the two
            // overlay pictures counted, the first model starts at 2 + 1 = 3.
            loaded->firstTexture = count + 1;
            // The result is stored and not asserted, since this helper serves many tests;
            // ModelsLoadWithoutComplaintAndNameTheirOwnPictures checks it.
            loaded->loaded = loaded->model.Load(kScene + "/" + name, table, count, loaded->host);
            models[name] = std::move(loaded);
        }
    return models;
}

// at() throws for a name that isn't in kSceneModelFiles, where operator[] would need a mutable map
// and would insert an empty entry.
const Model& SceneModel(const std::string& name) { return SceneModels().at(name)->model; }

wxImage LoadImage(const wxString& path)
{
    // The initialiser of a function static runs once, so the handlers are registered before the
    // first file is read and not again for later ones. Without them wxImage couldn't decode the
    // JPEG files.
    static const bool handlersAdded = [] {
        wxInitAllImageHandlers();
        return true;
    }();
    // A file that can't be read leaves the image invalid, so callers test IsOk() before asking for
    // sizes or pixels.
    wxImage image;
    if (handlersAdded)
        image.LoadFile(path);
    return image;
}

wxImage Picture(const std::string& name) { return LoadImage(kScene + "/" + name); }

Vec3f Sub(const Vec3f& a, const Vec3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vec3f& a, const Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vec3f& a) { return std::sqrt(Dot(a, a)); }
Vec3f Cross(const Vec3f& a, const Vec3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Signed: positive on the side the normal points to, negative behind the face. It is a length in
// model units when the normal (a, b, c) has length 1.
float Distance(const Plane& p, const Vec3f& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }

// Flattens the triangles to their corners, three per triangle, so a corner shared by several
// triangles appears several times. Extents and worst-case distances aren't changed by the repeats.
std::vector<Vec3f> Vertices(const ModelObject& object)
{
    std::vector<Vec3f> points;
    for (const auto& triangle : object.triangles)
        for (const ModelVertex& v : triangle->v)
            points.push_back(v.position);
    return points;
}

// Starts inside out, so the first point replaces both ends on all axes. An object without
// triangles keeps a size of -2e30 per axis and fails a lower bound instead of passing as tiny.
struct Extent {
    Vec3f low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    Vec3f Size() const { return Sub(high, low); }
};

Extent ExtentOf(const ModelObject& object)
{
    Extent e;
    for (const Vec3f& p : Vertices(object)) {
        e.low = {std::min(e.low.x, p.x), std::min(e.low.y, p.y), std::min(e.low.z, p.z)};
        e.high = {std::max(e.high.x, p.x), std::max(e.high.y, p.y), std::max(e.high.z, p.z)};
    }
    return e;
}

// Six times the volume enclosed by the triangles; positive when they face outwards.
float SignedVolume6(const ModelObject& object)
{
    // Each term is six times the signed volume of the tetrahedron from the origin to one triangle:
    // (1,0,0), (0,1,0), (0,0,1) gives 1, for a volume of 1/6. On a closed mesh the parts outside
    // the solid cancel, so the origin may lie anywhere. The sum is kept in double because large
    // terms of opposite sign meet.
    double sum = 0.0;
    for (const auto& t : object.triangles)
        sum += Dot(t->v[0].position, Cross(t->v[1].position, t->v[2].position));
    return static_cast<float>(sum);
}

// Every directed edge is matched by exactly one edge running the other way.
bool IsClosed(const ModelObject& object, std::string& why)
{
    using Key = std::tuple<float, float, float>;
    // Corners are joined by exact coordinates, with no tolerance: two that differ in the last bit
    // get different numbers and leave an open edge.
    std::map<Key, int> ids;
    // emplace keeps the number of a known position and gives a new one the current map size, so
    // numbers run 0, 1, 2 in order of first appearance.
    auto id = [&ids](const Vec3f& p) { return ids.emplace(Key{p.x, p.y, p.z}, int(ids.size())).first->second; };
    std::map<std::pair<int, int>, int> edges;
    // Counts directed edges, taking the corners in winding order with (k + 1) % 3 closing the
    // triangle from corner 2 back to 0.
    for (const auto& t : object.triangles)
        for (int k = 0; k < 3; ++k)
            ++edges[{id(t->v[k].position), id(t->v[(k + 1) % 3].position)}];
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        // Neighbours with the same winding run along their shared edge in opposite directions, say
        // 3 to 7 and 7 to 3, each once. A hole leaves the way back missing; a flipped triangle
        // makes one direction count 2. An object without triangles has no edges and passes, so the
        // caller checks the triangle count first.
        if (count != 1 || back == edges.end() || back->second != 1) {
            why = "edge used " + std::to_string(count) + " times forwards and " +
                  std::to_string(back == edges.end() ? 0 : back->second) + " times backwards";
            return false;
        }
    }
    return true;
}

// Tests a point against the half-space behind each face. This means "inside" for a convex part
// with outward faces only, which CollisionPartsAreClosedConvexSolidsFacingOutwards establishes for
// the ship's parts. A triangle for which GetPlane returns 0 has no usable plane and is passed
// over.
bool Holds(const ModelObject& part, const Vec3f& point)
{
    for (const auto& t : part.triangles) {
        Plane plane;
        if (t->GetPlane(plane) && Distance(plane, point) > kTolerance)
            return false;
    }
    return true;
}

TEST(Scene, EveryAssetIsThereAndTheWholeSceneIsSmall)
{
    const char* const files[] = {"ship1.kzm",  "background.kzm",   "laser.kzm", "explode.kzm",     "shipexplode.kzm",
                                 "cabine.jpg", "cabine_alpha.jpg", "radar.jpg", "radar_alpha.jpg", "music_game.wav",
                                 "sfx_laser.wav", "sfx_hit.wav", "sfx_explode.wav", "param.txt"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        // Asserted before the size is asked for, because file_size throws on a missing file.
        ASSERT_TRUE(fs::is_regular_file(kScene + "/" + name));
        EXPECT_GT(fs::file_size(kScene + "/" + name), 0u);
    }
    // Adds up whatever lies in the folder, including the models' pictures, which the list above
    // doesn't name. The bound is 10 MiB, or 10485760 bytes.
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(kScene))
        total += entry.file_size();
    EXPECT_LT(total, 10u * 1024 * 1024);
}

TEST(Scene, ModelsLoadWithoutComplaintAndNameTheirOwnPictures)
{
    for (const auto& [name, loaded] : SceneModels()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(loaded->loaded);
        EXPECT_TRUE(loaded->host.openFailures.empty());
        // The message is evaluated only when the check fails, so front() isn't called on an empty
        // list.
        EXPECT_TRUE(loaded->host.problems.empty()) << loaded->host.problems.front();
        // An object 1 with triangles shows that the version line read 3.
        ASSERT_NE(loaded->model.body, nullptr);
        EXPECT_FALSE(loaded->model.body->triangles.empty());

        // The model's own pictures fill a run of table entries: two pictures from entry 3 on give
        // 3 to 4. With no pictures the last lies below the first, so a nonzero index can't pass
        // and the triangles must all be untextured, which index 0 marks.
        const int lastTexture = loaded->firstTexture + int(loaded->host.pictures.size()) - 1;
        for (const auto& object : loaded->model.objects)
            for (const auto& t : object->triangles)
                if (t->textureIndex != 0) {
                    EXPECT_GE(t->textureIndex, loaded->firstTexture);
                    EXPECT_LE(t->textureIndex, lastTexture);
                }
        for (const wxString& path : loaded->host.pictures) {
            SCOPED_TRACE(path.ToStdString());
            // Pictures have to come from the scene folder itself, so the folder can be moved as a
            // whole.
            EXPECT_EQ(fs::path(path.ToStdString()).parent_path(), fs::path(kScene));
            const wxImage image = LoadImage(path);
            ASSERT_TRUE(image.IsOk());
            EXPECT_LE(std::max(image.GetWidth(), image.GetHeight()), 1024);
        }
    }
}

TEST(ShipModel, HullIsAFighterOfPlayableSizeFacingOutwards)
{
    const Model& ship = SceneModel("ship1.kzm");
    const ModelObject& hull = *ship.body;
    EXPECT_GE(hull.triangles.size(), 500u);
    EXPECT_LE(hull.triangles.size(), 3000u);
    const Vec3f size = ExtentOf(hull).Size();
    EXPECT_GE(size.z, 10.0f);
    EXPECT_LE(size.z, 20.0f);
    EXPECT_GT(size.z, size.y);

    // Each hull triangle needs a picture, but one without a plane is left out of the normal check,
    // since it has no side to compare with.
    for (const auto& t : hull.triangles) {
        ASSERT_NE(t->textureIndex, 0);
        Plane plane;
        if (!t->GetPlane(plane))
            continue;
        const Vec3f faceNormal{plane.a, plane.b, plane.c};
        for (const ModelVertex& v : t->v) {
            EXPECT_NEAR(Length(v.normal), 1.0f, 1e-3f);
            // Corner normals may lean away from the face for smooth shading, but must stay on its
            // outer side; a dot product of zero or less would light the face from the wrong side.
            EXPECT_GT(Dot(v.normal, faceNormal), 0.0f);
        }
    }
    // The normals above could agree with faces that all point inwards; the sign of the volume
    // rules that out.
    EXPECT_GT(SignedVolume6(hull), 0.0f);

    // The exhaust glow of the translucent stage sits behind the hull, which flies towards -z.
    ASSERT_NE(ship.transparentBody, nullptr);
    ASSERT_FALSE(ship.transparentBody->triangles.empty());
    // Compares the rearmost points: with flight towards -z, the larger z is further back.
    EXPECT_GT(ExtentOf(*ship.transparentBody).high.z, ExtentOf(hull).high.z);
}

TEST(ShipModel, CollisionPartsAreClosedConvexSolidsFacingOutwards)
{
    const Model& ship = SceneModel("ship1.kzm");
    ASSERT_GE(ship.partCount, 3);
    ASSERT_LE(ship.partCount, 8);
    for (int i = 0; i < ship.partCount; ++i) {
        SCOPED_TRACE("part " + std::to_string(500 + i));
        const ModelObject& part = *ship.parts[i];
        // Four triangles make a tetrahedron, the smallest closed solid.
        ASSERT_GE(part.triangles.size(), 4u);
        std::string why;
        EXPECT_TRUE(IsClosed(part, why)) << why;
        EXPECT_GT(SignedVolume6(part), 0.0f);
        // Largest distance of any corner in front of any face plane. On a convex solid all corners
        // lie on or behind each plane, so a cube gives about 0, while a dent puts corners in front
        // of its faces. Keeping the maximum reports one number per part instead of a failure for
        // each pair.
        float worst = -1e30f;
        for (const auto& t : part.triangles) {
            Plane plane;
            ASSERT_EQ(t->GetPlane(plane), 1);
            for (const Vec3f& v : Vertices(part))
                worst = std::max(worst, Distance(plane, v));
        }
        EXPECT_LE(worst, kTolerance);
    }
}

TEST(ShipModel, CollisionPartsHoldEveryHullVertex)
{
    const Model& ship = SceneModel("ship1.kzm");
    // Counted rather than asserted per corner, so a gap between the parts shows its extent in one
    // failure. The number is of triangle corners, so a shared vertex counts once for each triangle
    // using it.
    int uncovered = 0;
    for (const Vec3f& v : Vertices(*ship.body)) {
        bool held = false;
        // One part is enough, so the search stops at the first that holds the corner; parts may
        // overlap.
        for (int i = 0; i < ship.partCount && !held; ++i)
            held = Holds(*ship.parts[i], v);
        uncovered += held ? 0 : 1;
    }
    EXPECT_EQ(uncovered, 0);
}

TEST(ShipModel, SphereHoldsHullAndPartsAndGunsPointForward)
{
    const Model& ship = SceneModel("ship1.kzm");
    const BoundingSphere sphere = ship.GetBoundingSphere();
    ASSERT_GT(sphere.radius, 0.0f);
    for (const auto& object : ship.objects) {
        // Checks the hull, object 1, and the collision parts, from 500 up. Other objects, such as
        // translucent ones, may reach outside the sphere.
        if (object->id != 1 && object->id < 500)
            continue;
        for (const Vec3f& v : Vertices(*object))
            ASSERT_LE(Length(Sub(v, sphere.centre)), sphere.radius) << "object " << object->id;
    }

    ASSERT_GE(ship.GetGunMountCount(), 2);
    for (int i = 0; i < ship.GetGunMountCount(); ++i) {
        SCOPED_TRACE("gun " + std::to_string(i));
        const GunMount& gun = ship.GetGunMounts()[i];
        EXPECT_LE(Length(Sub(gun.position, sphere.centre)), sphere.radius);
        EXPECT_NEAR(Length(gun.direction), 1.0f, 1e-5f);
        // On a unit vector this allows about 8 degrees off straight ahead, which is -z.
        EXPECT_LT(gun.direction.z, -0.99f);
    }
    // Guns 0 and 1 fire in turn in gun mode 2: a pair on either side of the ship.
    EXPECT_FLOAT_EQ(ship.GetGunMounts()[0].position.x, -ship.GetGunMounts()[1].position.x);
}

TEST(EffectModels, LaserIsABrightBoltAlongY)
{
    const ModelObject& bolt = *SceneModel("laser.kzm").body;
    const Vec3f size = ExtentOf(bolt).Size();
    EXPECT_GE(size.y, 2.0f);
    EXPECT_LE(size.y, 10.0f);
    // Compared with the thicker of the two cross axes: a bolt 4 long has to be less than 0.8
    // thick.
    EXPECT_GT(size.y, 5.0f * std::max(size.x, size.z));
    for (const auto& t : bolt.triangles) {
        Plane plane;
        ASSERT_EQ(t->GetPlane(plane), 1);
        for (const ModelVertex& v : t->v) {
            EXPECT_GT(Dot(v.normal, Vec3f{plane.a, plane.b, plane.c}), 0.0f);
            // One strong channel is enough, so a pure red (1, 0, 0) counts as bright.
            EXPECT_GE(std::max({v.colour.x, v.colour.y, v.colour.z}), 0.5f);
        }
    }
    EXPECT_GT(SignedVolume6(bolt), 0.0f);
}

TEST(EffectModels, ExplosionsStartInTheAtlasTopLeftCell)
{
    const float shipLength = ExtentOf(*SceneModel("ship1.kzm").body).Size().z;
    for (const char* name : {"explode.kzm", "shipexplode.kzm"}) {
        SCOPED_TRACE(name);
        const ModelObject& flash = *SceneModel(name).body;
        for (const auto& t : flash.triangles) {
            EXPECT_NE(t->textureIndex, 0);
            for (int k = 0; k < 3; ++k) {
                // Coordinates are stored as u, v pairs, at 2k and 2k + 1 for corner k. The cell is
                // a quarter of the atlas each way, and v grows upwards here, so the top row is
                // 0.75 to 1.
                EXPECT_GE(t->texCoords[2 * k], 0.0f);
                EXPECT_LE(t->texCoords[2 * k], 0.25f);
                EXPECT_GE(t->texCoords[2 * k + 1], 0.75f);
                EXPECT_LE(t->texCoords[2 * k + 1], 1.0f);
            }
        }
    }
    // The hit flash shows from every side; the ship explosion faces the camera and covers the ship.
    const Vec3f flash = ExtentOf(*SceneModel("explode.kzm").body).Size();
    // A single flat card would have no thickness along one axis; asking for more than 1 on all
    // three requires geometry that spreads in depth.
    EXPECT_GT(std::min({flash.x, flash.y, flash.z}), 1.0f);
    const Extent blast = ExtentOf(*SceneModel("shipexplode.kzm").body);
    // Exactly zero and without tolerance: the whole blast lies in the plane z = 0.
    EXPECT_EQ(blast.low.z, 0.0f);
    EXPECT_EQ(blast.high.z, 0.0f);
    // The narrower side must exceed the hull's length, so the blast covers the ship whichever way
    // it was pointing.
    EXPECT_GT(std::min(blast.Size().x, blast.Size().y), shipLength);
}

TEST(Background, SurroundsTheEyeFacingIt)
{
    const ModelObject& sky = *SceneModel("background.kzm").body;
    for (const auto& t : sky.triangles) {
        Plane plane;
        ASSERT_EQ(t->GetPlane(plane), 1);
        // At the origin the plane equation leaves just d, so its sign tells which side the eye is
        // on.
        EXPECT_GT(plane.d, 0.0f);  // the eye at the origin sees the front, counter-clockwise side
        for (const ModelVertex& v : t->v) {
            const float distance = Length(v.position);
            EXPECT_GE(distance, 5000.0f);
            EXPECT_LE(distance, 10000.0f);
            // For a unit normal the dot product is the distance times the cosine of the angle
            // between them. Scaling the bound by the distance therefore limits the angle, to about
            // 8 degrees from pointing straight back at the eye.
            EXPECT_LT(Dot(v.normal, v.position), -0.99f * distance);  // lit from the eye's side
            EXPECT_EQ(v.colour.x + v.colour.y + v.colour.z, 3.0f);
        }
    }
}

TEST(Overlays, CockpitFrameLeavesMostOfTheViewClear)
{
    const wxImage picture = Picture("cabine.jpg"), alpha = Picture("cabine_alpha.jpg");
    ASSERT_TRUE(picture.IsOk());
    ASSERT_TRUE(alpha.IsOk());
    ASSERT_EQ(picture.GetSize(), alpha.GetSize());
    const int w = alpha.GetWidth(), h = alpha.GetHeight();
    // The alpha picture is grey, so its red channel serves as the opacity, with the upper half of
    // the range counted as opaque.
    long opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opaque += alpha.GetRed(x, y) > 127 ? 1 : 0;
    // Between 5 and 40 percent of the pixels: for 1000 by 500 that is more than 25000 and fewer
    // than 200000. The products are formed in long.
    EXPECT_GT(opaque, long(w) * h / 20);
    EXPECT_LT(opaque, long(w) * h * 2 / 5);
    // Corners and bottom centre belong to the frame. The limits of 200 and 50 leave room for JPEG
    // compression, which doesn't keep pure 255 and 0.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h - 1}})
        EXPECT_GT(alpha.GetRed(x, y), 200) << x << "," << y;
    for (auto [x, y] : {std::pair{w / 3, h / 2}, {2 * w / 3, h / 3}, {w / 2, h / 4}})
        EXPECT_LT(alpha.GetRed(x, y), 50) << x << "," << y;
}

TEST(Overlays, RadarIsARoundDarkGreenScope)
{
    const wxImage picture = Picture("radar.jpg"), alpha = Picture("radar_alpha.jpg");
    ASSERT_TRUE(picture.IsOk());
    ASSERT_TRUE(alpha.IsOk());
    ASSERT_EQ(picture.GetSize(), alpha.GetSize());
    const int w = alpha.GetWidth(), h = alpha.GetHeight();
    EXPECT_GT(alpha.GetRed(w / 2, h / 2), 200);
    // Opaque at the centre and just below the middle of the top edge, yet clear in the corners:
    // together these describe a disc that fills the square.
    EXPECT_GT(alpha.GetRed(w / 2, 2), 200);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_LT(alpha.GetRed(x, y), 50);
    // Red dots must stand out: the scope is green and dark.
    const int x = w / 2 + w / 8, y = h / 2 + h / 8;
    EXPECT_GT(picture.GetGreen(x, y), picture.GetRed(x, y) + 20);
    EXPECT_LT(picture.GetGreen(x, y), 128);
}

TEST(Music, IsASeamlessLoopOfCalmLength)
{
    SDL_AudioSpec audio;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV((kScene + "/music_game.wav").c_str(), &audio, &buffer, &bytes), nullptr) << SDL_GetError();
    // Takes over the buffer SDL allocated, so it is freed with SDL_FreeWAV even when an assertion
    // below leaves the test early.
    std::unique_ptr<Uint8, void (*)(Uint8*)> owner(buffer, SDL_FreeWAV);
    // Checked before the cast, because the samples are then read as 16-bit integers.
    ASSERT_EQ(audio.format, AUDIO_S16LSB);
    ASSERT_GE(audio.channels, 1);
    ASSERT_LE(audio.channels, 2);
    const auto* samples = reinterpret_cast<const int16_t*>(buffer);
    // A frame holds one sample per channel. For example, 5292000 bytes of stereo are 2646000
    // samples and 1323000 frames, which last 30 s at 44100 Hz.
    const size_t frames = bytes / 2 / audio.channels;
    const double seconds = double(frames) / audio.freq;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 60.0);

    for (int c = 0; c < audio.channels; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        // Channels are interleaved, so channel c of frame i sits at i * channels + c. Each channel
        // is measured alone, since a step from left to right would mean nothing.
        int largestStep = 0;
        double energy = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            const int v = samples[i * audio.channels + c];
            energy += double(v) * v;
            if (i > 0)
                largestStep = std::max(largestStep, std::abs(v - samples[(i - 1) * audio.channels + c]));
        }
        EXPECT_GT(std::sqrt(energy / frames), 1000.0);  // audible, not silence
        // When the loop restarts, the first frame follows the last. A jump no larger than the
        // largest one inside the piece doesn't stand out as a click.
        const int seam = std::abs(samples[c] - samples[(frames - 1) * audio.channels + c]);
        EXPECT_LE(seam, largestStep);
    }
}

// What the game plays: its own reader must take them, in the music's format, short, and clean at both ends.
TEST(SoundFiles, EffectsAreShortCleanOneShotsInTheMusicsFormat)
{
    const WavSound music(kScene + "/music_game.wav");
    ASSERT_TRUE(music.IsPlayable()) << music.Problem();
    const struct {
        const char* name;
        double shortest, longest;  // seconds
    } effects[] = {{"sfx_laser.wav", 0.1, 0.4}, {"sfx_hit.wav", 0.1, 0.5}, {"sfx_explode.wav", 1.0, 2.0}};
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.name);
        const WavSound sound(kScene + "/" + effect.name);
        ASSERT_TRUE(sound.IsPlayable()) << sound.Problem();
        EXPECT_EQ(sound.Spec().format, music.Spec().format);
        EXPECT_EQ(sound.Spec().freq, music.Spec().freq);
        // Asserted, unlike the two above, because the duration below divides by the channel count.
        ASSERT_EQ(sound.Spec().channels, music.Spec().channels);
        // Reading 16-bit samples rests on the format matching the music's, which
        // IsASeamlessLoopOfCalmLength pins to AUDIO_S16LSB.
        const auto* samples = reinterpret_cast<const int16_t*>(sound.Samples());
        const size_t count = sound.Bytes() / sizeof(int16_t);
        const double seconds = double(count) / sound.Spec().channels / sound.Spec().freq;
        EXPECT_GE(seconds, effect.shortest);
        EXPECT_LE(seconds, effect.longest);
        // Starting and ending on zero avoids a click when playback sets in or stops.
        EXPECT_EQ(samples[0], 0);
        EXPECT_EQ(samples[count - 1], 0);
        int loudest = 0;
        for (size_t k = 0; k < count; ++k)
            loudest = std::max(loudest, std::abs(int(samples[k])));
        EXPECT_GT(loudest, 8000);   // heard over the music
        EXPECT_LT(loudest, 32000);  // with room left before the mix clips
    }
}

TEST(Parameters, FileReadsBackTheBundledTuning)
{
    // Filled with 7 first, so that a value the file leaves out stays 7 and shows up as a
    // difference, rather than matching through a default.
    GameParameters read;
    for (float* array : {read.gun_times, read.ship_limit_u, read.ship_lb, read.ship_hb})
        std::fill(array, array + 3, 7.0f);
    // The ship arrays have a fourth value, the thrust's, which the loop above leaves alone because
    // gun_times has just three.
    read.ship_lb[3] = read.ship_hb[3] = read.ship_limit_u[3] = 7.0f;
    read.laser_velocity = read.laser_life = read.laser_b = read.ship_mass = read.ship_death = 7.0f;
    read.laser_mode = read.AI_pilot_tolprecision_mode = read.AI_pilot_anticipation_mode = read.AI_pilot_reaction_mode = 7;
    for (float* pair : {read.AI_pilot_tolprecision, read.AI_pilot_anticipation, read.AI_pilot_reaction})
        pair[0] = pair[1] = 7.0f;

    ASSERT_EQ(ReadGameParameters(kScene + "/param.txt", read), ParamFileStatus::Loaded);
    const GameParameters builtIn = BundledTuning();
    // Compared exactly, so the text in the file has to carry enough digits to give back the same
    // float.
    EXPECT_EQ(read.laser_velocity, builtIn.laser_velocity);
    EXPECT_EQ(read.laser_life, builtIn.laser_life);
    EXPECT_EQ(read.laser_b, builtIn.laser_b);
    EXPECT_EQ(read.laser_mode, builtIn.laser_mode);
    EXPECT_EQ(read.ship_mass, builtIn.ship_mass);
    EXPECT_EQ(read.ship_death, builtIn.ship_death);
    EXPECT_EQ(read.AI_pilot_tolprecision_mode, builtIn.AI_pilot_tolprecision_mode);
    EXPECT_EQ(read.AI_pilot_anticipation_mode, builtIn.AI_pilot_anticipation_mode);
    EXPECT_EQ(read.AI_pilot_reaction_mode, builtIn.AI_pilot_reaction_mode);
    const std::pair<const float*, const float*> arrays[] = {
        {read.gun_times, builtIn.gun_times},       {read.ship_limit_u, builtIn.ship_limit_u},
        {read.ship_lb, builtIn.ship_lb},           {read.ship_hb, builtIn.ship_hb},
        {read.AI_pilot_tolprecision, builtIn.AI_pilot_tolprecision},
        {read.AI_pilot_anticipation, builtIn.AI_pilot_anticipation},
        {read.AI_pilot_reaction, builtIn.AI_pilot_reaction}};
    // Runs parallel to the array list above: an entry added or moved there needs the same change
    // here.
    const int lengths[] = {3, 4, 4, 4, 2, 2, 2};
    for (size_t a = 0; a < std::size(arrays); ++a)
        for (int k = 0; k < lengths[a]; ++k)
            EXPECT_EQ(arrays[a].first[k], arrays[a].second[k]) << "array " << a << " value " << k;
}

TEST(Scene, ChecksCleanWithNoWarning)
{
    // The quotes keep a path with spaces together as one argument.
    const CheckerRun run = RunChecker("\"" + kScene + "\"");
    EXPECT_EQ(run.status, 0);
    // Comparing the whole output means that one extra line is enough to fail.
    EXPECT_EQ(run.lines, std::vector<std::string>{kScene + ": 0 errors, 0 warnings"});
}

#ifdef VEXA_SCENEGEN
TEST(SceneGenerator, WritesTheSameBytesEveryRun)
{
    // Has to outlive the comparison, since the path used below is a reference into it.
    const TempDir againDir;
    const fs::path& again = againDir.Path();
    const std::string command = std::string("\"") + VEXA_SCENEGEN + "\" \"" + again.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // Read in binary so that line ends aren't translated. A file that can't be opened gives an
    // empty string, which differs from a counterpart that has content.
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(again)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        // Compared inside EXPECT_TRUE, so a mismatch doesn't print two whole binary files.
        EXPECT_TRUE(bytes(entry.path()) == bytes(kSceneDir / entry.path().filename()));
    }
    // An empty folder would pass the loop without comparing anything; there must be at least as
    // many files as models.
    EXPECT_GE(files, std::size(kSceneModelFiles));
}
#endif

}  // namespace
