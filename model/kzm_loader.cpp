// kzm_loader.cpp -- reads a .kzm model: header, texture, line and triangle blocks, markers
#include "model/kzm_scan.h"
#include "model/model.h"
#include "model/object_ids.h"
#include "model/regular_file.h"

#include <wx/log.h>
#include <wx/textfile.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kHeaderLines = 4;
constexpr float kFormatVersion = 3.0f;
constexpr int kMarkerKind = 0;
constexpr int kLineFields = 14;
constexpr int kTriangleFields = 35;

enum class Block { None, Textures, Lines, Triangles };

Block BlockStartedBy(const wxString& line)
{
    if (line == L"[TEXTURES]") {
        return Block::Textures;
    }
    if (line == L"[LINES]") {
        return Block::Lines;
    }
    if (line == L"[TRIANGLES]") {
        return Block::Triangles;
    }
    return Block::None;
}

// Calls visit(block, first, end) for the record lines [first, end) of every block after the
// header. A block runs to its "[END]" line, or to the end of the file; other lines are ignored,
// and stray(line index) is called for those that look like a mistyped block start.
template <typename Visit, typename Stray>
void ForEachBlock(const wxTextFile& file, Visit visit, Stray stray)
{
    const size_t count = file.GetLineCount();
    size_t i = kHeaderLines;
    while (i < count) {
        const Block block = BlockStartedBy(file[i++]);
        if (block == Block::None) {
            if (file[i - 1].StartsWith("[") && file[i - 1] != L"[END]") {
                stray(i - 1);
            }
            continue;
        }
        const size_t first = i;
        while (i < count && file[i] != L"[END]") {
            ++i;
        }
        visit(block, first, i);
        ++i;
    }
}

// Opens and reads a regular file of at most kMaxModelFileBytes (a directory would make the text
// layer try to allocate its unknown length, a huge file many times its size); the caller reports
// a failure in its own words. Returns why it failed.
wxString OpenQuietly(wxTextFile& file, const wxString& fileName)
{
    wxLogNull quiet;
    const wxString unreadable = TooLargeOrNotAFileBecause(fileName, kMaxModelFileBytes);
    if (!unreadable.empty()) {
        return unreadable;
    }
    return file.Open(fileName) ? wxString() : wxString("it cannot be read");
}

bool ReadVersion(const wxTextFile& file, float& version)
{
    if (file.GetLineCount() == 0) {
        return false;
    }
    const wchar_t* text = file[0].wc_str();
    return ScanLiteral(text, L"ver3data=") && ScanFloat(text, version);
}

// Pictures are named relative to the model file's directory.
wxString DirectoryOf(const wxString& fileName)
{
    const size_t slash = fileName.rfind('/');
    return slash == wxString::npos ? wxString() : fileName.Left(slash + 1);
}

bool IsFinite(const Vec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const ModelTriangle& t)
{
    for (const ModelVertex& vertex : t.v) {
        if (!IsFinite(vertex.position) || !IsFinite(vertex.colour) || !IsFinite(vertex.normal)) {
            return false;
        }
    }
    return std::all_of(std::begin(t.texCoords), std::end(t.texCoords), [](float c) { return std::isfinite(c); });
}

// The records and state of one load. Records are parsed into working copies that a short
// line reuses: fields it does not reach keep the previous record's values.
class KzmReader {
public:
    KzmReader(Model& model, const wxTextFile& file, const wxString& fileName, ModelLoadHost& host)
        : m_model(model), m_file(file), m_fileName(fileName), m_host(host)
    {
        BindFields();
    }

    void Read(unsigned int* textureTable, int& textureCount)
    {
        // Pictures first, so that triangles before the texture block know which numbers are real.
        m_textureBase = textureCount;
        ForEachBlock(
            m_file,
            [&](Block block, size_t first, size_t end) {
                if (block == Block::Textures) {
                    LoadPictures(first, end, textureTable, textureCount);
                }
            },
            [](size_t) {});
        ForEachBlock(
            m_file,
            [&](Block block, size_t first, size_t end) {
                if (block == Block::Lines) {
                    ReadLineRecords(first, end);
                } else if (block == Block::Triangles) {
                    ReadTriangleRecords(first, end);
                }
            },
            [&](size_t lineIndex) {
                Report(lineIndex, "not a block start (\"[TEXTURES]\", \"[LINES]\" or \"[TRIANGLES]\", exactly): "
                                  "the lines up to the next block are ignored");
            });
    }

private:
    void BindFields()
    {
        ScanField* field = m_lineFields;
        for (Vec3f* v : {&m_line.start, &m_line.end, &m_line.startColour, &m_line.endColour}) {
            *field++ = {&v->x, nullptr};
            *field++ = {&v->y, nullptr};
            *field++ = {&v->z, nullptr};
        }
        *field++ = {nullptr, &m_kind};
        *field = {nullptr, &m_objectId};

        field = m_triangleFields;
        for (Vec3f ModelVertex::*member : {&ModelVertex::position, &ModelVertex::colour, &ModelVertex::normal}) {
            for (ModelVertex& vertex : m_triangle.v) {
                Vec3f& v = vertex.*member;
                *field++ = {&v.x, nullptr};
                *field++ = {&v.y, nullptr};
                *field++ = {&v.z, nullptr};
            }
        }
        *field++ = {nullptr, &m_textureNumber};
        for (float& coordinate : m_triangle.texCoords) {
            *field++ = {&coordinate, nullptr};
        }
        *field = {nullptr, &m_objectId};
    }

    void Report(size_t lineIndex, const wxString& problem)
    {
        m_host.ReportProblem(m_fileName, int(lineIndex + 1), problem);
    }

    void ReportShortRecord(size_t lineIndex, int read, int fields)
    {
        Report(lineIndex, wxString::Format("only %d of %d fields read; the others keep the previous record's values",
                                           read, fields));
    }

    void LoadPictures(size_t first, size_t end, unsigned int* textureTable, int& textureCount)
    {
        const wxString directory = DirectoryOf(m_fileName);
        for (size_t i = first; i < end; ++i) {
            ++m_textureLines;
            if (textureCount < 0 || textureCount >= kTextureTableSize - 1) {
                Report(i, "the texture table is full: picture not loaded");
                continue;
            }
            ++textureCount;
            ++m_picturesLoaded;
            m_host.LoadPicture(directory + m_file[i], int(i + 1), textureTable[textureCount]);
        }
    }

    void ReadLineRecords(size_t first, size_t end)
    {
        for (size_t i = first; i < end; ++i) {
            const int read = ScanRecord(m_file[i].wc_str(), m_lineFields, kLineFields);
            if (read < kLineFields) {
                ReportShortRecord(i, read, kLineFields);
            }
            m_host.LineRecordRead(m_line, m_kind, m_objectId, int(i + 1));
            if (m_kind != kMarkerKind) {
                continue;
            }
            if (m_objectId == kSphereId) {
                SetSphere(i);
            } else if (m_objectId == kGunMountId) {
                AddGunMount(i);
            }
        }
    }

    // The sphere line runs from the centre along the x axis to the surface.
    void SetSphere(size_t lineIndex)
    {
        const float radius = m_line.end.x - m_line.start.x;
        if (!IsFinite(m_line.start) || !std::isfinite(radius)) {
            Report(lineIndex, "bounding sphere with a number that is not finite: skipped");
            return;
        }
        m_model.sphereCentre = m_line.start;
        m_model.sphereRadius = radius;
        m_host.MarkerRead(kSphereId, int(lineIndex + 1));
    }

    void AddGunMount(size_t lineIndex)
    {
        if (m_model.gunMountCount >= kMaxGunMounts) {
            Report(lineIndex, "more than four gun mounts: ignored");
            return;
        }
        // In double precision so that large coordinates cannot overflow the length.
        const double dx = double(m_line.end.x) - m_line.start.x;
        const double dy = double(m_line.end.y) - m_line.start.y;
        const double dz = double(m_line.end.z) - m_line.start.z;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!IsFinite(m_line.start) || !std::isfinite(length) || length == 0.0) {
            Report(lineIndex, "gun mount without a finite direction (points equal or not finite): skipped");
            return;
        }
        // Clamped: a ship takes sqrt(1 - d*d) of the components.
        auto unit = [length](double d) { return float(std::clamp(d / length, -1.0, 1.0)); };
        GunMount& mount = m_model.gunMounts[m_model.gunMountCount++];
        mount.position = m_line.start;
        mount.direction = {unit(dx), unit(dy), unit(dz)};
        mount.spare = 0.0f;
        m_host.MarkerRead(kGunMountId, int(lineIndex + 1));
    }

    void ReadTriangleRecords(size_t first, size_t end)
    {
        m_model.partCount = 0;
        for (size_t i = first; i < end; ++i) {
            const int read = ScanRecord(m_file[i].wc_str(), m_triangleFields, kTriangleFields);
            if (read < kTriangleFields) {
                ReportShortRecord(i, read, kTriangleFields);
            }
            if (!IsFinite(m_triangle)) {
                Report(i, "triangle with a number that is not finite: skipped");
                continue;
            }
            m_triangle.textureIndex = TextureIndexOf(i);
            ObjectFor(m_objectId).AddTriangle(m_triangle);
            m_host.TriangleAdded(m_triangle, m_objectId, int(i + 1));
            CountPart(i);
        }
    }

    // The file's texture number as an entry of the texture-name table; 0 (untextured) when
    // the number names no picture that was loaded.
    int TextureIndexOf(size_t lineIndex)
    {
        if (m_textureNumber == 0) {
            return 0;
        }
        if (m_textureNumber < 0 || m_textureNumber > m_textureLines) {
            Report(lineIndex, wxString::Format("texture %d names no picture of this file: drawn untextured",
                                               m_textureNumber));
            return 0;
        }
        if (m_textureNumber > m_picturesLoaded) {
            Report(lineIndex, wxString::Format("picture %d has no room in the texture table: drawn untextured",
                                               m_textureNumber));
            return 0;
        }
        return m_textureBase + m_textureNumber;
    }

    // Consecutive triangles usually share their object: remember the last one found.
    ModelObject& ObjectFor(int id)
    {
        if (!m_lastObject || m_lastObject->id != id) {
            m_lastObject = m_model.objects[m_model.FindOrAddObject(id)].get();
        }
        return *m_lastObject;
    }

    void CountPart(size_t lineIndex)
    {
        if (m_objectId < kFirstPartId || m_objectId > kLastPartId) {
            return;
        }
        const int slot = m_objectId - kFirstPartId;
        if (slot >= kMaxPartSlots) {
            Report(lineIndex, wxString::Format("part %d is beyond the %d collision parts: not hit-tested", m_objectId,
                                               kMaxPartSlots));
            return;
        }
        m_model.partCount = std::max(m_model.partCount, slot + 1);
    }

    Model& m_model;
    const wxTextFile& m_file;
    const wxString& m_fileName;
    ModelLoadHost& m_host;

    int m_textureBase = 0;
    int m_textureLines = 0;
    int m_picturesLoaded = 0;

    ModelLine m_line;
    ModelTriangle m_triangle;
    int m_kind = 0;
    int m_textureNumber = 0;
    int m_objectId = 0;  // shared by line and triangle records
    ScanField m_lineFields[kLineFields];
    ScanField m_triangleFields[kTriangleFields];
    ModelObject* m_lastObject = nullptr;
};

}  // namespace

bool Model::Load(const wxString& fileName, unsigned int* textureTable, int& textureCount, ModelLoadHost& host)
{
    wxTextFile file;
    const wxString unopenable = OpenQuietly(file, fileName);
    if (!unopenable.empty()) {
        host.ReportProblem(fileName, 0, "cannot be opened (" + unopenable + ")");
        host.ReportOpenFailed(fileName);
        return false;
    }
    float version = 0.0f;
    if (!ReadVersion(file, version)) {
        host.ReportProblem(fileName, 1, "no version: the first line must be \"ver3data=3\"");
        host.ReportOpenFailed(fileName);
        return false;
    }
    if (version == kFormatVersion) {
        KzmReader(*this, file, fileName, host).Read(textureTable, textureCount);
    } else {
        host.ReportProblem(fileName, 1,
                           wxString::Format("version %g: only version 3 is read; the rest of the file is ignored",
                                            version));
    }
    body = objects[FindOrAddObject(kBodyId)].get();
    transparentBody = objects[FindOrAddObject(kTransparentBodyId)].get();
    for (int i = 0; i < kMaxPartSlots; ++i) {
        parts[i] = i < partCount ? objects[FindOrAddObject(kFirstPartId + i)].get() : nullptr;
    }
    return true;
}
