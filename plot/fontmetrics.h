// The widths and heights of the characters of the sixteen text fonts
// (Helvetica 1 to 4, Times 5 to 8, the fixed-pitch Courier 9 to 12,
// Symbol 13 to 16, in the upright, bold, oblique and bold oblique faces),
// as the PostScript fonts' metrics give them, for texts that must be laid
// out before they are drawn.
#pragma once

#include <cstdint>
#include <string>

// The width of a text in font `font` (1 to 16; any other is taken as 1), in
// text heights: each printable ASCII character at its width in the font,
// any other character as wide as the text is high.
float textWidthEm(const std::string& text, int32_t font);
// How far above the baseline the highest printable ASCII character of font
// `font` reaches, in text heights.
float glyphTopEm(int32_t font);
