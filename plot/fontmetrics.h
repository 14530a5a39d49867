// The widths and heights of the characters of the sixteen text fonts
// (Helvetica 1 to 4, Times 5 to 8, the fixed-pitch Courier 9 to 12,
// Symbol 13 to 16, in the upright, bold, oblique and bold oblique faces),
// as the PostScript fonts' metrics give them, and the ink of the characters
// a number is written with, for texts that must be laid out before they are
// drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The width of a text in font `font` (1 to 16; any other is taken as 1), in
// text heights: each printable ASCII character at its width in the font,
// any other character as wide as the text is high.
float textWidthEm(const std::string& text, int32_t font);
// How far above the baseline the highest printable ASCII character of font
// `font` reaches, in text heights.
float glyphTopEm(int32_t font);
// The ink of a text set in font `font` (as textWidthEm takes it), glyph by
// glyph: the box each glyph paints, in text heights from the start of the
// text's baseline (the point a text is drawn from before it is aligned),
// the glyph at its place along the baseline. The characters a number is
// written with (the digits, the point and the minus sign) count with their
// own glyphs' boxes, in the faces Ghostscript draws the fonts with (the URW
// faces, whose glyphs have the standard fonts' widths); a blank paints
// nothing and has none; any other character is taken at its face's
// bounding box, which no glyph of the face passes.
struct GlyphInkEm {
  float left, bottom, right, top;
};
std::vector<GlyphInkEm> textGlyphsEm(const std::string& text, int32_t font);
