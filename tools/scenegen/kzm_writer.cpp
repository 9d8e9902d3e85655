// kzm_writer.cpp -- header, then one block each of textures, marker lines and triangles
#include "kzm_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// Collects a model as finished text records and writes them out in one go. Adding a texture, mesh
// or marker formats it at once, so later changes to the source mesh do not reach the file. Saving
// comes last because the header carries the record counts ahead of the blocks. Triples end in a
// comma, which lets the next field follow directly.
void AppendTriple(std::string& out, double a, double b, double c)
{
    out += FormatNumber(a) + "," + FormatNumber(b) + "," + FormatNumber(c) + ",";
}

// Fields are grouped by attribute, not by vertex: nine position numbers, nine colour, nine normal,
// the texture number, three s,t pairs and the object id, 35 in all. The last has no comma after
// it.
std::string TriangleRecord(const MeshTriangle& triangle, int objectId)
{
    std::string out;
    for (const MeshVertex& v : triangle.v)
        AppendTriple(out, v.position.x, v.position.y, v.position.z);
    for (const MeshVertex& v : triangle.v)
        AppendTriple(out, v.colour.r, v.colour.g, v.colour.b);
    for (const MeshVertex& v : triangle.v)
        AppendTriple(out, v.normal.x, v.normal.y, v.normal.z);
    out += std::to_string(triangle.texture) + ",";
    for (const MeshVertex& v : triangle.v)
        out += FormatNumber(v.s) + "," + FormatNumber(v.t) + ",";
    out += std::to_string(objectId);
    return out;
}

}  // namespace

std::string FormatNumber(double v)
{
    // Rounding first lets a tiny negative such as -0.00001 become negative zero, which compares
    // equal to 0.0 and is then printed as plain 0 without a minus sign.
    const double rounded = std::round(v * 10000.0) / 10000.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", rounded == 0.0 ? 0.0 : rounded);
    std::string out = text;
    // Four decimals are printed, so the point stops this loop before the whole part: 100.0000
    // becomes "100." and then "100".
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

int KzmFile::AddTexture(const std::string& fileName)
{
    m_textures.push_back(fileName);
    // The size after the push is the new number, so the first picture gets 1 and 0 stays free for
    // untextured triangles. A name added twice gets two numbers.
    return static_cast<int>(m_textures.size());
}

void KzmFile::AddMesh(const Mesh& mesh, int objectId)
{
    for (const MeshTriangle& triangle : mesh.triangles)
        m_triangles.push_back(TriangleRecord(triangle, objectId));
}

void KzmFile::AddMarker(const V3& start, const V3& end, int objectId)
{
    std::string out;
    AppendTriple(out, start.x, start.y, start.z);
    AppendTriple(out, end.x, end.y, end.z);
    AppendTriple(out, 1.0, 1.0, 1.0);
    AppendTriple(out, 1.0, 1.0, 1.0);
    out += "0," + std::to_string(objectId);
    m_lines.push_back(out);
}

bool KzmFile::Save(const std::string& path) const
{
    // Binary mode keeps each line end a single newline on every platform.
    std::ofstream file(path, std::ios::binary);
    file << "ver3data=3.0\n"
         << "numlines=" << m_lines.size() << "\n"
         << "numtriangles=" << m_triangles.size() << "\n"
         << "numtextures=" << m_textures.size() << "\n";
    const struct {
        const char* title;
        const std::vector<std::string>& records;
    } blocks[] = {{"[TEXTURES]", m_textures}, {"[LINES]", m_lines}, {"[TRIANGLES]", m_triangles}};
    for (const auto& block : blocks) {
        // An empty block is left out entirely, title and end mark included, while its count in the
        // header still reads 0.
        if (block.records.empty())
            continue;
        file << block.title << "\n";
        for (const std::string& record : block.records)
            file << record << "\n";
        file << "[END]\n";
    }
    return static_cast<bool>(file);
}
