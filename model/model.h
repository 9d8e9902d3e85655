// model.h -- a loaded .kzm model: objects keyed by id, collision parts, bounding sphere and gun mounts
#pragma once

#include "model/geometry.h"
#include "model/object_ids.h"
#include "model/object_array.h"

#include <wx/string.h>

#include <unordered_map>

class TextLines;

// Size of the view's texture-name table; entry 0 is reserved for "no texture".
constexpr int kTextureTableSize = 100;
constexpr int kMaxPartSlots = 20;
// A model file is held whole as bytes while it is read, one line at a time. A larger one is not a model, and
// counts as unopenable.
constexpr long long kMaxModelFileBytes = 16LL * 1024 * 1024;
// Every line of a block is a record (an empty one keeps the values of the one before), and each costs a
// heap triangle or line in the game and a copy with its index in the viewer, whatever its length: past this
// many the rest of a file's records are not read, so that five files of them stay well within the budget.
constexpr long long kMaxModelRecords = 128LL * 1024;
// A file may have a problem on every line: past this many, the loader counts them and reports the count
// once, so that each costs neither memory nor a printed line.
constexpr long long kMaxListedProblems = 100;
constexpr int kMaxGunMounts = 4;
// An explosion steps through its picture as an atlas of kAtlasCells x kAtlasCells animation cells.
constexpr int kAtlasCells = 4;

struct GunMount {
    Vec3f position;
    Vec3f direction;     // unit length
    float spare = 0.0f;  // 0 in a model; a ship uses it as the gun's delay
};

// What the loader needs from the program around it: pictures become textures and a
// broken file is reported. The game fills it with OpenGL, message boxes and standard error;
// tests and tools fill it with recorders.
class ModelLoadHost {
public:
    virtual ~ModelLoadHost() = default;
    // Loads the picture at path, named on lineNumber of the model file, into a new texture
    // whose name is written to textureName.
    virtual void LoadPicture(const wxString& path, int lineNumber, unsigned int& textureName) = 0;
    // The model file cannot be opened or has no version line; ReportProblem has said why.
    virtual void ReportOpenFailed(const wxString& fileName) = 0;
    // Something on a line of the file was skipped or could not be used as written (for
    // example a gun mount without a direction); loading goes on. Line 0 stands for the whole
    // file. Ignored unless overridden.
    virtual void ReportProblem([[maybe_unused]] const wxString& fileName, [[maybe_unused]] int lineNumber,
                               [[maybe_unused]] const wxString& problem)
    {
    }
    // A marker record (objectId kSphereId or kGunMountId) that the model took, on lineNumber.
    virtual void MarkerRead([[maybe_unused]] int objectId, [[maybe_unused]] int lineNumber) {}
    // A line record as read, the sphere and gun markers among them, with its kind and object id. For
    // tools that show where a line of the file lies in the model.
    virtual void LineRecordRead([[maybe_unused]] const ModelLine& line, [[maybe_unused]] int kind,
                                [[maybe_unused]] int objectId, [[maybe_unused]] int lineNumber)
    {
    }
    // A triangle record that became a triangle of the object objectId, as stored (its texture
    // index is the table's). For tools that check a model's shapes line by line.
    virtual void TriangleAdded([[maybe_unused]] const ModelTriangle& triangle, [[maybe_unused]] int objectId,
                               [[maybe_unused]] int lineNumber)
    {
    }
};

struct ModelObject {
    int id = 0;
    int flags = 7;  // bit 2 switches the drawing of the triangles on
    ObjectArray<ModelTriangle> triangles;

    void AddTriangle(const ModelTriangle& triangle);

    // Drawing (needs a current OpenGL context and an open glBegin(GL_TRIANGLES)).
    // currentTexture is the frame's bound table index; a change costs one glEnd/bind/glBegin.
    void DrawTextured(int& currentTexture, const unsigned int* textureTable) const;
    void DrawTranslucent(int& currentTexture, const unsigned int* textureTable) const;
    // Steps through a 4x4 atlas, ten cells a second; false (and age reset) once past 1.6 s. Kept by name: the
    // game's frames advance the clock with their share of the simulation and draw with DrawExplosionCell.
    bool DrawExplosion(float dt, float& age, int& currentTexture, const unsigned int* textureTable) const;
    // The atlas cell of an explosion `age` seconds old, without advancing it.
    void DrawExplosionCell(float age, int& currentTexture, const unsigned int* textureTable) const;
};

struct BoundingSphere {
    float radius = 0.0f;
    Vec3f centre;
};

class Model {
public:
    ModelObject* body = nullptr;             // id 1
    ModelObject* transparentBody = nullptr;  // id 2
    ModelObject* parts[kMaxPartSlots] = {};  // ids 500 + i
    float sphereRadius = 0.0f;
    Vec3f sphereCentre;
    GunMount gunMounts[kMaxGunMounts];
    int gunMountCount = 0;
    int partCount = 0;
    ObjectArray<ModelObject> objects;

    // Reads a .kzm file; textureTable has kTextureTableSize entries and textureCount is
    // the index of its last used entry (read and advanced).
    bool Load(const wxString& fileName, unsigned int* textureTable, int& textureCount, ModelLoadHost& host);
    int FindOrAddObject(int id);
    void AddTriangle(const ModelTriangle& triangle, int id);
    BoundingSphere GetBoundingSphere() const { return {sphereRadius, sphereCentre}; }
    const GunMount* GetGunMounts() const { return gunMounts; }
    int GetGunMountCount() const { return gunMountCount; }

private:
    // The blocks of a version 3 file; false, with the model left empty and the failure reported, when
    // the memory ran out (the file, within its bound, is then larger than this machine can hold).
    bool ReadWithinMemory(TextLines& file, const wxString& fileName, unsigned int* textureTable, int& textureCount,
                          ModelLoadHost& host);

    // Index in objects by id, so that a model of many objects loads in linear time. Rebuilt when
    // objects was appended to or cleared from outside (tests and benches fill it directly).
    std::unordered_map<int, int> m_objectIndex;
};
