// kzm_loader.cpp -- reads a .kzm model: header, texture, line and triangle blocks, markers
#include "model/kzm_scan.h"
#include "model/model.h"
#include "model/object_ids.h"
#include "model/text_lines.h"


#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <type_traits>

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

// Goes through the lines after the header once: start(block) at each block's opening line, then
// record(block, line index, line) for each of its lines up to its "[END]" line or the end of the file.
// Lines between blocks are ignored, and stray(line index) is called for those that look like a
// mistyped block start. One line is held at a time.
template <typename Start, typename Record, typename Stray>
void ForEachBlock(TextLines& file, Start start, Record record, Stray stray)
{
    file.Rewind();
    Block block = Block::None;
    wxString line;
    for (size_t i = 0; file.Next(line); ++i) {
        if (i < kHeaderLines) {
            continue;
        }
        // Only a line that starts with "[" can open or close a block: most lines are decided by that alone.
        const bool bracket = !line.empty() && line[0] == L'[';
        if (block != Block::None) {
            if (bracket && line == L"[END]") {
                block = Block::None;
            } else {
                record(block, i, line);
            }
            continue;
        }
        if (!bracket) {
            continue;
        }
        block = BlockStartedBy(line);
        if (block != Block::None) {
            start(block);
        } else if (line != L"[END]") {
            stray(i);
        }
    }
}

bool ReadVersion(TextLines& file, float& version)
{
    wxString first;
    file.Rewind();
    if (!file.Next(first)) {
        return false;
    }
    const wchar_t* text = first.wc_str();
    return ScanLiteral(text, L"ver3data=") && ScanFloat(text, version);
}

// Pictures are named relative to the model file's directory.
wxString DirectoryOf(const wxString& fileName)
{
    const size_t slash = fileName.rfind('/');
    return slash == wxString::npos ? wxString() : fileName.Left(slash + 1);
}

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
    KzmReader(Model& model, TextLines& file, const wxString& fileName, ModelLoadHost& host)
        : m_model(model), m_file(file), m_fileName(fileName), m_host(host)
    {
        BindFields();
    }

    void Read(unsigned int* textureTable, int& textureCount)
    {
        // Pictures first, so that triangles before the texture block know which numbers are real.
        m_textureBase = textureCount;
        const wxString directory = DirectoryOf(m_fileName);
        ForEachBlock(
            m_file, [](Block) {},
            [&](Block block, size_t i, const wxString& line) {
                if (block == Block::Textures) {
                    LoadPicture(directory, line, i, textureTable, textureCount);
                }
            },
            [](size_t) {});
        ForEachBlock(
            m_file,
            [&](Block block) {
                if (block == Block::Triangles) {
                    m_model.partCount = 0;  // the last triangle block alone decides the part slots
                }
            },
            [&](Block block, size_t i, const wxString& line) {
                if (block == Block::Textures || !TakeRecord(i)) {
                    return;
                }
                if (block == Block::Lines) {
                    ReadLineRecord(i, line);
                } else {
                    ReadTriangleRecord(i, line);
                }
            },
            [&](size_t lineIndex) {
                Report(lineIndex, "not a block start (\"[TEXTURES]\", \"[LINES]\" or \"[TRIANGLES]\", exactly): "
                                  "the lines up to the next block are ignored");
            });
        ReportUnlisted();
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

    // Counts a problem; true while the file's problems are still listed one by one.
    bool Listed() { return ++m_problems <= kMaxListedProblems; }

    // problem is the text, or a function that makes it: it is made only while problems are listed.
    template <typename Problem>
    void Report(size_t lineIndex, const Problem& problem)
    {
        if (!Listed()) {
            return;
        }
        if constexpr (std::is_invocable_v<Problem>) {
            m_host.ReportProblem(m_fileName, int(lineIndex + 1), problem());
        } else {
            m_host.ReportProblem(m_fileName, int(lineIndex + 1), wxString(problem));
        }
    }

    void ReportShortRecord(size_t lineIndex, int read, int fields)
    {
        Report(lineIndex, [&] {
            return wxString::Format("only %d of %d fields read; the others keep the previous record's values", read,
                                    fields);
        });
    }

    void ReportUnlisted()
    {
        if (m_problems > kMaxListedProblems) {
            m_host.ReportProblem(m_fileName, 0,
                                 wxString::Format("%lld more problems on later lines are not listed",
                                                  m_problems - kMaxListedProblems));
        }
    }

    // Any line of a block is a record, an empty one too: past the bound the rest are not read, and the
    // first of them says so whatever was listed before.
    bool TakeRecord(size_t lineIndex)
    {
        if (++m_records <= kMaxModelRecords) {
            return true;
        }
        if (m_records == kMaxModelRecords + 1) {
            m_host.ReportProblem(m_fileName, int(lineIndex + 1),
                                 wxString::Format("more than %lld records: this one and the ones after it are not "
                                                  "read",
                                                  kMaxModelRecords));
        }
        return false;
    }

    void LoadPicture(const wxString& directory, const wxString& name, size_t i, unsigned int* textureTable,
                     int& textureCount)
    {
        ++m_textureLines;
        if (textureCount < 0 || textureCount >= kTextureTableSize - 1) {
            Report(i, "the texture table is full: picture not loaded");
            return;
        }
        ++textureCount;
        ++m_picturesLoaded;
        // A name of megabytes would cost its copies on every step of a path's way, and names no file.
        if (name.length() >= PATH_MAX) {
            textureTable[textureCount] = 0;
            Report(i, [&] {
                return wxString::Format("a picture name of %zu characters, longer than any path: drawn untextured",
                                        name.length());
            });
            return;
        }
        m_host.LoadPicture(directory + name, int(i + 1), textureTable[textureCount]);
    }

    void ReadLineRecord(size_t i, const wxString& text)
    {
        const int read = ScanRecord(text.wc_str(), m_lineFields, kLineFields);
        if (read < kLineFields) {
            ReportShortRecord(i, read, kLineFields);
        }
        m_host.LineRecordRead(m_line, m_kind, m_objectId, int(i + 1));
        if (m_kind != kMarkerKind) {
            return;
        }
        if (m_objectId == kSphereId) {
            SetSphere(i);
        } else if (m_objectId == kGunMountId) {
            AddGunMount(i);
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

    void ReadTriangleRecord(size_t i, const wxString& text)
    {
        const int read = ScanRecord(text.wc_str(), m_triangleFields, kTriangleFields);
        if (read < kTriangleFields) {
            ReportShortRecord(i, read, kTriangleFields);
        }
        if (!IsFinite(m_triangle)) {
            Report(i, "triangle with a number that is not finite: skipped");
            return;
        }
        m_triangle.textureIndex = TextureIndexOf(i);
        ObjectFor(m_objectId).AddTriangle(m_triangle);
        m_host.TriangleAdded(m_triangle, m_objectId, int(i + 1));
        CountPart(i);
    }

    // The file's texture number as an entry of the texture-name table; 0 (untextured) when
    // the number names no picture that was loaded.
    int TextureIndexOf(size_t lineIndex)
    {
        if (m_textureNumber == 0) {
            return 0;
        }
        if (m_textureNumber < 0 || m_textureNumber > m_textureLines) {
            Report(lineIndex, [&] {
                return wxString::Format("texture %d names no picture of this file: drawn untextured", m_textureNumber);
            });
            return 0;
        }
        if (m_textureNumber > m_picturesLoaded) {
            Report(lineIndex, [&] {
                return wxString::Format("picture %d has no room in the texture table: drawn untextured",
                                        m_textureNumber);
            });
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
            Report(lineIndex, [&] {
                return wxString::Format("part %d is beyond the %d collision parts: not hit-tested", m_objectId,
                                        kMaxPartSlots);
            });
            return;
        }
        m_model.partCount = std::max(m_model.partCount, slot + 1);
    }

    Model& m_model;
    TextLines& m_file;
    const wxString& m_fileName;
    ModelLoadHost& m_host;

    long long m_problems = 0;
    long long m_records = 0;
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

bool Model::ReadWithinMemory(TextLines& file, const wxString& fileName, unsigned int* textureTable,
                             int& textureCount, ModelLoadHost& host)
{
    try {
        KzmReader(*this, file, fileName, host).Read(textureTable, textureCount);
        return true;
    } catch (const std::bad_alloc&) {
        objects.clear();
        m_objectIndex.clear();
        partCount = 0;
        gunMountCount = 0;
        host.ReportProblem(fileName, 0, "cannot be opened (too large: the memory ran out while reading it)");
        host.ReportOpenFailed(fileName);
        return false;
    }
}

bool Model::Load(const wxString& fileName, unsigned int* textureTable, int& textureCount, ModelLoadHost& host)
{
    TextLines file;
    // Bounded: a file is read whole, and its lines cost many times its size.
    const wxString unopenable = file.Open(fileName, kMaxModelFileBytes);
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
    if (version == kFormatVersion && !ReadWithinMemory(file, fileName, textureTable, textureCount, host)) {
        return false;
    }
    if (version != kFormatVersion) {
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
