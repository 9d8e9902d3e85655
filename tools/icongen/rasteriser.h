// rasteriser.h -- a z-buffered software rasteriser: a model object's textured triangles seen through a pinhole camera
#pragma once

#include "model/model.h"
#include "model/picture.h"
#include "tools/scenegen/vector3.h"

#include <vector>

struct Rgba {
    double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
};

// right, up and forward are orthonormal, forward looks into the picture. A point at camera coordinates
// (x, y, z) lands on pixel (centreX + scale * x / z, centreY - scale * y / z).
struct Camera {
    V3 eye;
    V3 right, up, forward;
    double scale = 1.0;
    double centreX = 0.0, centreY = 0.0;
    double nearDepth = 0.1;

    V3 ToCamera(const V3& world) const;
    double ProjectX(const V3& cameraPoint) const { return centreX + scale * cameraPoint.x / cameraPoint.z; }
    double ProjectY(const V3& cameraPoint) const { return centreY - scale * cameraPoint.y / cameraPoint.z; }
};

// Lit: OpenGL-like two-sided lighting of the triangles' own colours by one directional light, with a
// highlight; unlit: texture times colour, as a sky is seen.
struct Shading {
    bool lit = false;
    V3 towardsLight;
    double ambient = 0.2;
    double diffuse = 0.8;
    double highlight = 0.0;
    double shininess = 1.0;
};

class RenderTarget {
public:
    RenderTarget(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Colour and coverage; alpha is 1 where a triangle was drawn, 0 elsewhere.
    const Rgba& At(int x, int y) const { return m_colour[Index(x, y)]; }

    // textures[i] is the picture of texture number i; number 0 and unknown numbers draw untextured.
    // Texels whose alpha is 0.5 or less are left out, as the game's alpha test does.
    void Draw(const ModelObject& object, const std::vector<TexturePixels>& textures, const Camera& camera,
              const Shading& shading);

    // A triangle's corner in camera coordinates, with what is interpolated across the triangle.
    struct Vertex;

private:
    void DrawClipped(const Vertex* corners, const TexturePixels* texture, const Shading& shading,
                     const Camera& camera);
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

    int m_width;
    int m_height;
    std::vector<Rgba> m_colour;
    std::vector<double> m_depth;
};
