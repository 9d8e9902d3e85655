// pixel_box.h -- a rectangle of the view in physical pixels
#pragma once

// From its bottom left, as OpenGL counts; an empty box has no width or no height.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Overlaps(const PixelBox& other) const
    {
        return !IsEmpty() && !other.IsEmpty() && x < other.x + other.width && other.x < x + width &&
               y < other.y + other.height && other.y < y + height;
    }
};
