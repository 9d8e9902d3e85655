// icon_picture.h -- the icon: the fighter over a round window of sky, drawn large and scaled down to each size
#pragma once

#include "tools/icongen/rasteriser.h"

#include <string>

// Both renders are square and of the same size. Outside a disc with a bright rim the icon is clear,
// except where the fighter reaches over the rim.
class IconPicture {
public:
    IconPicture(const RenderTarget& sky, const RenderTarget& fighter);

    // Each icon pixel is the mean of the whole block of render pixels it covers.
    bool CanScaleTo(int side) const { return side > 0 && m_side % side == 0; }
    bool SavePng(const std::string& path, int side) const;

private:
    int m_side;
    std::vector<Rgba> m_pixels;  // premultiplied by alpha
};
