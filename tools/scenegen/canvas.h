// canvas.h -- a floating-point RGB picture with anti-aliased shapes, saved as JPEG through wxImage
#pragma once

#include <string>
#include <vector>

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;
};

inline Rgb operator*(const Rgb& c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(const Rgb& a, const Rgb& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb MixRgb(const Rgb& a, const Rgb& b, double t) { return a * (1.0 - t) + b * t; }

struct Point2 {
    double x = 0.0, y = 0.0;
};

// Pixel (x, y) covers [x, x + 1) x [y, y + 1); y grows downwards, row 0 is the top of the picture.
class Canvas {
public:
    Canvas(int width, int height, Rgb fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgb& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    const Rgb& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    // Shapes mix their colour into the picture by coverage times opacity.
    void FillRect(double x0, double y0, double x1, double y1, Rgb colour, double opacity = 1.0);
    void FillCircle(Point2 centre, double radius, Rgb colour, double opacity = 1.0);
    void Ring(Point2 centre, double radius, double width, Rgb colour, double opacity = 1.0);
    void Line(Point2 from, Point2 to, double width, Rgb colour, double opacity = 1.0);
    void FillPolygon(const std::vector<Point2>& corners, Rgb colour, double opacity = 1.0);
    // Adds light: a soft round glow whose strength falls off as exp(-(d / radius)^2).
    void AddGlow(Point2 centre, double radius, Rgb colour);

    bool SaveJpeg(const std::string& path, int quality) const;

private:
    template <typename Coverage>
    void Paint(double x0, double y0, double x1, double y1, Rgb colour, double opacity, Coverage coverage);

    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};
