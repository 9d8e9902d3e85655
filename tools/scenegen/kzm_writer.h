// kzm_writer.h -- writes a model in the game's .kzm text format
#pragma once

#include "mesh.h"

#include <string>
#include <vector>

class KzmFile {
public:
    // Names a picture relative to the model file; returns its texture number in this file (from 1).
    int AddTexture(const std::string& fileName);
    void AddMesh(const Mesh& mesh, int objectId);
    // A marker line (kind 0): 600 = bounding sphere from its centre along +x, 700 = a gun mount.
    void AddMarker(const V3& start, const V3& end, int objectId);
    bool Save(const std::string& path) const;

private:
    std::vector<std::string> m_textures;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_triangles;
};

// Shortest fixed-point text of v with at most four decimals ("1.5", "-0.25", "0").
std::string FormatNumber(double v);
