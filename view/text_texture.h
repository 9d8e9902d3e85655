// text_texture.h -- one line of text, drawn by the toolkit's font rendering into a texture of its own
#pragma once

#include <wx/string.h>

// How much the dark backing of the HUD's texts and bar hides of the picture behind.
constexpr float kHudBackingAlpha = 0.55f;

// Light text on a translucent dark backing, so that it reads over any picture. The texture is rendered and
// uploaded again only when the text or its height changes; drawing it uploads nothing. Every call needs the
// view's OpenGL context current.
class TextTexture {
public:
    // The text at a font of pixelHeight physical pixels; an empty text draws nothing.
    void Set(const wxString& text, int pixelHeight);

    // Size in pixels of the backed text; 0 x 0 for an empty one.
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Draws it pixel for pixel with its bottom-left corner at (x, y), under a projection of one unit a pixel.
    void Draw(int x, int y) const;

private:
    void Render();

    wxString m_text;
    int m_pixelHeight = 0;
    unsigned int m_name = 0;  // the OpenGL texture, made at the first render
    int m_width = 0;
    int m_height = 0;
    int m_textureWidth = 0;  // powers of two, as OpenGL 1.1 asks
    int m_textureHeight = 0;
};
