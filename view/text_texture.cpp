// text_texture.cpp -- one line of text, drawn by the toolkit's font rendering into a texture of its own
#include "view/text_texture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPaddingDivisor = 5;  // padding round the text: a fifth of its height

int PowerOfTwoAtLeast(int n)
{
    int power = 1;
    while (power < n) {
        power *= 2;
    }
    return power;
}

wxFont HudFont(int pixelHeight)
{
    return wxFont(wxFontInfo(wxSize(0, pixelHeight)).Family(wxFONTFAMILY_SWISS).Bold());
}

// White text on black, grey at its smoothed edges: the red channel is how much of a pixel the text covers.
wxImage RenderCoverage(const wxString& text, const wxFont& font, int width, int height, int padding)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(text, padding, padding);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// White text over the dark backing, as colour and alpha that blend to the same over any picture; the rest of
// the texture is transparent.
std::vector<unsigned char> CoverageToRgba(const wxImage& coverage, int textureWidth, int textureHeight)
{
    const int width = coverage.GetWidth();
    const int height = coverage.GetHeight();
    std::vector<unsigned char> rgba(static_cast<size_t>(textureWidth) * textureHeight * 4, 0);
    const unsigned char* rgb = coverage.GetData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float covered = rgb[(y * width + x) * 3] / 255.0f;
            const float alpha = covered + (1.0f - covered) * kHudBackingAlpha;
            unsigned char* out = &rgba[(static_cast<size_t>(y) * textureWidth + x) * 4];
            const auto level = static_cast<unsigned char>(255.0f * covered / alpha + 0.5f);
            out[0] = out[1] = out[2] = level;
            out[3] = static_cast<unsigned char>(255.0f * alpha + 0.5f);
        }
    }
    return rgba;
}

}  // namespace

void TextTexture::Set(const wxString& text, int pixelHeight)
{
    if (text == m_text && pixelHeight == m_pixelHeight) {
        return;
    }
    m_text = text;
    m_pixelHeight = pixelHeight;
    Render();
}

void TextTexture::Render()
{
    if (m_text.empty() || m_pixelHeight <= 0) {
        m_width = m_height = 0;
        return;
    }
    const wxFont font = HudFont(m_pixelHeight);
    wxBitmap measureBitmap(1, 1, 24);
    wxMemoryDC measure(measureBitmap);
    measure.SetFont(font);
    const wxSize extent = measure.GetTextExtent(m_text);
    const int padding = std::max(1, m_pixelHeight / kPaddingDivisor);
    m_width = extent.x + 2 * padding;
    m_height = extent.y + 2 * padding;
    const wxImage coverage = RenderCoverage(m_text, font, m_width, m_height, padding);

    m_textureWidth = PowerOfTwoAtLeast(m_width);
    m_textureHeight = PowerOfTwoAtLeast(m_height);
    if (m_name == 0) {
        glGenTextures(1, &m_name);
        glBindTexture(GL_TEXTURE_2D, m_name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, m_name);
    // New storage each time rather than a change of the old: a texture that the frames still being drawn use
    // would make a software renderer finish them first.
    const std::vector<unsigned char> rgba = CoverageToRgba(coverage, m_textureWidth, m_textureHeight);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_textureWidth, m_textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
}

void TextTexture::Draw(int x, int y) const
{
    if (m_width == 0) {
        return;
    }
    // Row 0 of the picture is its top, and sits at t = 0.
    const float s = static_cast<float>(m_width) / m_textureWidth;
    const float t = static_cast<float>(m_height) / m_textureHeight;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, t);
    glVertex2i(x, y);
    glTexCoord2f(s, t);
    glVertex2i(x + m_width, y);
    glTexCoord2f(s, 0.0f);
    glVertex2i(x + m_width, y + m_height);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x, y + m_height);
    glEnd();
}
