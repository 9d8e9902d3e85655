// rasteriser.cpp -- near-plane clipping, perspective-correct interpolation, bilinear texels and per-pixel light
#include "tools/icongen/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Serves as triangle corner, as clipped corner and as the interpolated point under a pixel.
// Positions are in camera space because clipping and projection need depth there, while normals
// stay in world space, where the light direction is given.
struct RenderTarget::Vertex {
    V3 position;  // camera coordinates
    V3 normal;    // world coordinates
    V3 colour;
    double s = 0.0, t = 0.0;
};

namespace {

using Vertex = RenderTarget::Vertex;

constexpr double kAlphaTestThreshold = 0.5;

V3 ToV3(const Vec3f& v) { return {v.x, v.y, v.z}; }

// k = 0 gives a and k = 1 gives b. Straight-line mixing is right here because it happens before
// the division by depth.
Vertex Mix(const Vertex& a, const Vertex& b, double k)
{
    return {Lerp(a.position, b.position, k), Lerp(a.normal, b.normal, k), Lerp(a.colour, b.colour, k),
            a.s + (b.s - a.s) * k, a.t + (b.t - a.t) * k};
}

// The part of a triangle in front of the near plane: none, a triangle or a quadrilateral.
std::vector<Vertex> ClipToNearPlane(const Vertex* corners, double nearDepth)
{
    // Goes round the edges, keeping each corner in front and adding a point where an edge crosses
    // the plane, so the winding order survives. One corner behind gives four points, two give
    // three.
    std::vector<Vertex> kept;
    for (int i = 0; i < 3; ++i) {
        const Vertex& a = corners[i];
        const Vertex& b = corners[(i + 1) % 3];
        const bool aIn = a.position.z >= nearDepth;
        const bool bIn = b.position.z >= nearDepth;
        if (aIn) {
            kept.push_back(a);
        }
        if (aIn != bIn) {
            // The ends lie on different sides of the plane, so the divisor is not 0. With the
            // plane at 0.1, a at depth 0.05 and b at 0.3, k is 0.05 / 0.25 = 0.2.
            kept.push_back(Mix(a, b, (nearDepth - a.position.z) / (b.position.z - a.position.z)));
        }
    }
    return kept;
}

// Bilinear, repeating at the edges as OpenGL's default wrap does; t = 0 is the bottom row.
Rgba Sample(const TexturePixels& texture, double s, double t)
{
    // Texel centres lie at half steps, hence the shift. For a width of 4 and s = 0.5, u is 1.5, so
    // columns 1 and 2 count half each.
    const double u = s * texture.width - 0.5;
    const double v = t * texture.height - 0.5;
    const double u0 = std::floor(u), v0 = std::floor(v);
    const double fu = u - u0, fv = v - v0;
    auto texel = [&texture](double column, double row, double weight, Rgba& sum) {
        // The remainder keeps the sign of the column, so -1 stays -1 at a width of 4 and the index
        // below adds the width to reach column 3. Rows wrap in the same way.
        const long x = static_cast<long>(column) % texture.width;
        const long y = static_cast<long>(row) % texture.height;
        const size_t at = (static_cast<size_t>(y < 0 ? y + texture.height : y) * texture.width +
                           static_cast<size_t>(x < 0 ? x + texture.width : x)) * 4;
        sum.r += weight * texture.bytes[at] / 255.0;
        sum.g += weight * texture.bytes[at + 1] / 255.0;
        sum.b += weight * texture.bytes[at + 2] / 255.0;
        sum.a += weight * texture.bytes[at + 3] / 255.0;
    };
    Rgba sum;
    texel(u0, v0, (1 - fu) * (1 - fv), sum);
    texel(u0 + 1, v0, fu * (1 - fv), sum);
    texel(u0, v0 + 1, (1 - fu) * fv, sum);
    texel(u0 + 1, v0 + 1, fu * fv, sum);
    return sum;
}

// The highlight compares the normal with the direction halfway between light and eye. Both
// directions must be unit vectors in world space. The result can exceed 1 and is not clamped here.
double LightFactor(const Shading& shading, V3 normal, const V3& towardsEye)
{
    // Blending corner normals shortens them, which would dim the middle of a triangle.
    normal = Normalized(normal);
    const double diffuse = std::max(0.0, Dot(normal, shading.towardsLight));
    const V3 halfway = Normalized(shading.towardsLight + towardsEye);
    const double highlight = std::pow(std::max(0.0, Dot(normal, halfway)), shading.shininess);
    return shading.ambient + shading.diffuse * diffuse + shading.highlight * highlight;
}

}  // namespace

V3 Camera::ToCamera(const V3& world) const
{
    const V3 d = world - eye;
    // Dot products give coordinates because the axes are orthonormal; z is the depth along the
    // view direction, which clipping and projection use.
    return {Dot(d, right), Dot(d, up), Dot(d, forward)};
}

// Infinite depth lets the first surface at a pixel win, and the default colour's alpha of 0 marks
// pixels nothing has covered. Repeated Draw calls share both buffers, so later objects are hidden
// behind nearer earlier ones.
RenderTarget::RenderTarget(int width, int height)
    : m_width(width),
      m_height(height),
      m_colour(static_cast<size_t>(width) * height),
      m_depth(static_cast<size_t>(width) * height, std::numeric_limits<double>::infinity())
{
}

void RenderTarget::Draw(const ModelObject& object, const std::vector<TexturePixels>& textures, const Camera& camera,
                        const Shading& shading)
{
    for (const auto& triangle : object.triangles) {
        Vertex corners[3];
        for (int k = 0; k < 3; ++k) {
            const ModelVertex& v = triangle->v[k];
            corners[k] = {camera.ToCamera(ToV3(v.position)), ToV3(v.normal), ToV3(v.colour),
                          triangle->texCoords[2 * k], triangle->texCoords[2 * k + 1]};
        }
        const int index = triangle->textureIndex;
        // An empty picture counts as untextured, since Sample takes remainders by the width and
        // would divide by zero.
        const bool textured = index > 0 && index < static_cast<int>(textures.size()) && textures[index].width > 0;
        const std::vector<Vertex> polygon = ClipToNearPlane(corners, camera.nearDepth);
        // Splits the clipped polygon into a fan: four points give triangles 0-1-2 and 0-2-3, and
        // an empty polygon gives none.
        for (size_t k = 2; k < polygon.size(); ++k) {
            const Vertex fan[3] = {polygon[0], polygon[k - 1], polygon[k]};
            DrawClipped(fan, textured ? &textures[index] : nullptr, shading, camera);
        }
    }
}

void RenderTarget::DrawClipped(const Vertex* corners, const TexturePixels* texture, const Shading& shading,
                               const Camera& camera)
{
    double x[3], y[3], inverseDepth[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = camera.ProjectX(corners[k].position);
        y[k] = camera.ProjectY(corners[k].position);
        // 1/z varies linearly across the screen, while z and the corner values do not. Clipping
        // has already kept z at nearDepth or beyond, so a positive nearDepth rules out a division
        // by zero.
        inverseDepth[k] = 1.0 / corners[k].position.z;
    }
    // Twice the signed area. Zero means the triangle is seen edge-on, and it must leave before the
    // weights are divided by the area.
    const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0.0) {
        return;
    }
    // Counter-clockwise on screen (y grows downwards, so a negative area) is the front; the back is lit
    // from its own side, as OpenGL's two-sided lighting does.
    const double facing = area < 0.0 ? 1.0 : -1.0;
    // The box is cut to the picture; for a triangle wholly outside, a start passes its end and the
    // loops do nothing.
    const int left = std::max(0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
    const int right = std::min(m_width - 1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
    const int top = std::max(0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
    const int bottom = std::min(m_height - 1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
    for (int py = top; py <= bottom; ++py) {
        for (int px = left; px <= right; ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            double weight[3];
            for (int k = 0; k < 3; ++k) {
                const int a = (k + 1) % 3, b = (k + 2) % 3;
                // The share of corner k comes from the edge opposite it. Dividing by the signed
                // area makes the weights positive inside for either winding, so back faces are
                // drawn too.
                weight[k] = ((x[b] - x[a]) * (cy - y[a]) - (cx - x[a]) * (y[b] - y[a])) / area;
            }
            if (weight[0] < 0.0 || weight[1] < 0.0 || weight[2] < 0.0) {
                continue;
            }
            double inverse = 0.0;
            for (int k = 0; k < 3; ++k) {
                // Weighting by 1/z corrects for perspective. Midway on screen between depths 1 and
                // 3, the weights become 0.5 and 0.1667, the depth is 1 / 0.6667 = 1.5, and the
                // final shares are 0.75 and 0.25.
                weight[k] *= inverseDepth[k];
                inverse += weight[k];
            }
            const double depth = 1.0 / inverse;
            const size_t at = Index(px, py);
            // At equal depth the surface drawn first stays.
            if (depth >= m_depth[at]) {
                continue;
            }
            Vertex p;
            for (int k = 0; k < 3; ++k) {
                const double w = weight[k] * depth;
                p.position += corners[k].position * w;
                p.normal += corners[k].normal * w;
                p.colour += corners[k].colour * w;
                p.s += corners[k].s * w;
                p.t += corners[k].t * w;
            }
            Rgba colour{p.colour.x, p.colour.y, p.colour.z, 1.0};
            if (texture != nullptr) {
                const Rgba texel = Sample(*texture, p.s, p.t);
                // Leaving before the depth is stored lets surfaces behind a cut-out texel show,
                // even when they are drawn later.
                if (texel.a <= kAlphaTestThreshold) {
                    continue;
                }
                colour = {colour.r * texel.r, colour.g * texel.g, colour.b * texel.b, 1.0};
            }
            if (shading.lit) {
                // In camera coordinates the eye is the origin, so the negated position points to
                // it; the camera's axes turn it back into world space to match the normals and the
                // light.
                const V3 towardsEye = Normalized(camera.right * -p.position.x + camera.up * -p.position.y +
                                                 camera.forward * -p.position.z);
                const double light = LightFactor(shading, p.normal * facing, towardsEye);
                colour = {colour.r * light, colour.g * light, colour.b * light, 1.0};
            }
            m_depth[at] = depth;
            m_colour[at] = colour;
        }
    }
}
