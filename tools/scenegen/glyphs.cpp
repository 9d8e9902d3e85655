// glyphs.cpp -- bitmap rows of the block font and their drawing as small parallelograms
#include "glyphs.h"

namespace {

// Renders text by looking up each character's bitmap and filling one parallelogram for each inked
// cell. Positions are computed in glyph-pixel units along the text and down it, then mapped to the
// canvas through the caller's two vectors, so slant, scale and direction come from those vectors
// alone.
struct Glyph {
    char character;
    const char* rows[7];
};

// Rows run from top to bottom and '#' marks ink. DrawText reads seven rows of five characters
// without checking lengths, so a new entry needs that full shape. Lower-case letters have no
// entries and come out blank.
const Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
};

const Glyph* FindGlyph(char c)
{
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == c)
            return &glyph;
    // Null tells DrawText to leave the character's place empty.
    return nullptr;
}

// Maps column i and row j to the canvas. With origin (10, 20), across (2, 0) and down (0, 3), i =
// 6 and j = 1 give (22, 23).
Point2 Step(Point2 origin, Point2 across, Point2 down, double i, double j)
{
    return {origin.x + across.x * i + down.x * j, origin.y + across.y * i + down.y * j};
}

}  // namespace

void DrawText(Canvas& canvas, const std::string& text, Point2 origin, Point2 across, Point2 down, Rgb colour,
              double opacity)
{
    for (size_t index = 0; index < text.size(); ++index) {
        const Glyph* glyph = FindGlyph(text[index]);
        if (!glyph)
            continue;
        // Five columns plus one blank make a pitch of six: index 2 starts at 12, inks at most
        // columns 12 to 16 and leaves 17 empty. The index also counts characters without a glyph,
        // so they keep their full width.
        const double left = 6.0 * static_cast<double>(index);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column) {
                if (glyph->rows[row][column] != '#')
                    continue;
                const double i = left + column, j = row;
                // The corners go round the cell in order, as a polygon outline must; neighbouring
                // cells share their edge coordinates exactly.
                canvas.FillPolygon({Step(origin, across, down, i, j), Step(origin, across, down, i + 1, j),
                                    Step(origin, across, down, i + 1, j + 1), Step(origin, across, down, i, j + 1)},
                                   colour, opacity);
            }
    }
}
