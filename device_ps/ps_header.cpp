// The file header of each dialect: comments, page set-up and, in the
// Compressed dialect, the prologue of macros the drawing lines use.

#include "console/fields.h"
#include "device_ps/psparams.h"

namespace {

// Font i here and macro i in kFontMacros name the same font, so one index selects a font in every
// dialect.
const char* const kFontNames[kPsNbFont] = {
    "Helvetica",   "Helvetica-Bold",   "Helvetica-Oblique",   "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold",       "Times-Italic",        "Times-BoldItalic",
    "Courier",     "Courier-Bold",     "Courier-Oblique",     "Courier-BoldOblique",
    "Symbol",      "Symbol-Bold",      "Symbol-Oblique",      "Symbol-BoldOblique"};

// The Compressed names of the sixteen fonts: macros of the prologue.
const char* const kFontMacros[kPsNbFont] = {"HPP", "HBP", "HPI", "HBI", "TPP", "TBP",
                                            "TPI", "TBI", "CPP", "CBP", "CPI", "CBI",
                                            "SPP", "SBP", "SPI", "SBI"};

// Short names bound to single operators, written before the font macros.
const char* const kPrologueHead[] = {
    "/L {lineto} def",
    "/D {rlineto} def",
    "/M {moveto} def",
    "/G {rmoveto} def",
    "/slw {setlinewidth} def",
    "/stg {setgray} def",
    "/sym {findfont exch scalefont setfont} def",
};

// Composite macros. Each filled shape takes its gray from the stack; the variant ending in f
// starts a new path where the other strokes.
const char* const kPrologueTail[] = {
    "/np {newpath} def",
    "/sk {stroke} def",
    "/cp {closepath} def",
    "/gs {gsave} def",
    "/gr {grestore} def",
    "/dot {sk arc gs stg fill gr sk} def",
    "/dotf {sk arc gs stg fill gr np} def",
    "/bx {3 {D} repeat cp gs stg fill gr sk} def",
    "/bxf {3 {D} repeat cp gs stg fill gr np} def",
    "/rect {3 {L} repeat cp gs stg fill gr sk} def",
    "/rectf {3 {L} repeat cp gs stg fill gr np} def",
    "/tri {D D cp gs stg fill gr sk} def",
    "/trif {D D cp gs stg fill gr np} def",
    "/pie {sk M arc cp gs stg fill gr sk} def",
    "/x {D G D sk} def",
    "/R {rotate} def",
    "/sl {dup stringwidth pop} def",
    "/sh {show} def",
    "/sd {setdash} def",
};

// Header comments of the Illustrator dialect, written between the title and the bounding box.
const char* const kIllustratorHead[] = {
    "%%DocumentProcessColors: Black",
    "%%DocumentFonts: Helvetica",
    "%%DocumentProcSets: Adobe_packedarray 1.0 0",
    "%%DocumentProcSets: Adobe_cmykcolor 1.1 0",
    "%%DocumentProcSets: Adobe_cshow 1.1 0",
    "%%DocumentProcSets: Adobe_customcolor 1.0 0",
    "%%DocumentProcSets: Adobe_Illustrator881 1.19 0",
};

const char* const kIllustratorSetup[] = {
    "%AI3_IncludePlacedImages",
    "%%TemplateBox:297.5 421 297.5 421",
    "%%TileBox: 10 10 585 832",
    "%%DocumentPreview: None",
    "%%EndComments",
    "%%EndProlog",
    "%%BeginSetup",
    "Adobe_cshow /initialize get exec",
    "Adobe_customcolor /initialize get exec",
    "Adobe_Illustrator881 /initialize get exec",
    "%%EndSetup",
};

// Writes every line of a fixed array in order; N comes from the array type.
template <size_t N>
void writeAll(const char* const (&lines)[N]) {
  for (const char* l : lines) pswrite(l);
}

std::string padded(const std::string& s, size_t n) {
  // Pads with blanks up to n and never shortens.
  return s.size() >= n ? s : s + std::string(n - s.size(), ' ');
}

bool knownOrientation() {
  const std::string& o = psparams.porient;
  // The codes are three characters long, so portrait is padded with blanks. Any other value gets
  // neither a bounding box nor a rotation.
  return o == "P  " || o == "LUS" || o == "LA4";
}

void boundingBox() {
  // The same box is written for every known orientation.
  if (knownOrientation()) pswrite("%%BoundingBox: 0 0 595 842");
}

void rotation() {
  // Landscape moves the origin right by the page width (612 or 595 points) and then turns the page
  // by 90 degrees.
  if (psparams.porient == "LUS") pswrite(" 612 0 translate 90 rotate");
  if (psparams.porient == "LA4") pswrite(" 595 0 translate 90 rotate");
}

void compressedPrologue() {
  writeAll(kPrologueHead);
  for (int i = 0; i < kPsNbFont; ++i) {
    // The Times-Roman macro stands without a blank before its def.
    std::string gap = (i == 4) ? "}" : "} ";
    // Example: i = 0 writes "/HPP {/Helvetica} def", while i = 4 writes "/TPP {/Times-Roman}def".
    pswrite(std::string("/") + kFontMacros[i] + " {/" + kFontNames[i] + gap + "def");
  }
  writeAll(kPrologueTail);
}

}  // namespace

// Indexed by ipstype - 1. Each name is padded to 20 characters.
const char* const cpstype[3] = {"Compressed          ", "NeWS                ",
                                "Illustrator v.2 = 88"};

// Compressed uses the macro names, NeWS uses the names with a leading slash, and any other type
// uses the bare names. All are padded to 22 characters.
void psfillfonts(int32_t ipstype) {
  for (int i = 0; i < kPsNbFont; ++i) {
    std::string name;
    if (ipstype == kPsCompressed)
      name = kFontMacros[i];
    else if (ipstype == kPsNews)
      name = std::string("/") + kFontNames[i];
    else
      name = kFontNames[i];
    psparams.fonts[i] = padded(name, 22);
  }
}

std::string pspageline(int32_t npage) {
  // The page number is written twice, each time in a 3-column field.
  return "%%Page: " + fld::I(npage, 3) + " " + fld::I(npage, 3);
}

void psheader(bool overlay, int32_t ncopies, const std::string& name) {
  int32_t t = psparams.ipstype;
  // A type outside the three dialects writes nothing at all, not even the font table.
  if (t < kPsCompressed || t > kPsIllustrator) return;
  psfillfonts(t);
  // An overlay in the Compressed or NeWS dialect writes only the ready marker: no header and no
  // page line. Illustrator ignores the overlay flag.
  if (overlay && t != kPsIllustrator) {
    pswrite("% Ready to go");
    return;
  }
  if (t == kPsCompressed) {
    pswrite("%!");
    pswrite("%%Pages: (atend)");
    boundingBox();
    pswrite("%% Define macros etc");
    compressedPrologue();
    pswrite("% Initialize coordinate system and scales");
    // The count is held to the range its question takes, which its field's
    // three columns hold.
    const int32_t most = kPsRanged.copies.high;
    // A copy count only appears above 1, and a count above the question's upper limit is written
    // as that limit.
    if (ncopies > 1) pswrite("/#copies " + fld::I(ncopies > most ? most : ncopies, 3) + " def");
    rotation();
    psrgbcolor(kPsColourFirst);
    pswrite("% Ready to go");
    // The first page line is written here; the page count itself is set by intplinit.
    pswrite(pspageline(1));
  } else if (t == kPsNews) {
    pswrite("%!");
    pswrite("% Initialize coordinate system and scales");
    pswrite("%%Pages: (atend)");
    boundingBox();
    rotation();
    psrgbcolor(kPsColourFirst);
    pswrite("% Ready to go");
    pswrite(pspageline(1));
  } else {
    // The Illustrator dialect names the file in its title and writes no page line.
    pswrite("%!PS-Adobe-2.0 EPSF-1.2");
    pswrite("%%Title: " + name);
    writeAll(kIllustratorHead);
    boundingBox();
    writeAll(kIllustratorSetup);
    rotation();
    pswrite(fld::F(0.0, 5, 2) + " G");
    pswrite(fld::F(0.0, 5, 2) + " g");
    psrgbcolor(kPsColourFirst);
  }
}
