#include "input/signature.h"

#include <gtest/gtest.h>

#include <string>

#include "testconsole.h"

namespace kelmar {
namespace {

// The bundled files of each program carry its signature in their first lines;
// a VASP-derived mode file carries none.
TEST(Signature, TheFilesOfEachProgramAreKnownByTheirFirstLines) {
  const struct {
    const char* path;
    FileKind kind;
  } cases[] = {
      {"gaussian/claisen/reactant.out", FileKind::Gaussian},
      {"gaussian/diels_alder/ts.out", FileKind::Gaussian},  // after three lines of a job script
      {"gaussian/ethyl_h_addition_hpmodes/ts.log", FileKind::Gaussian},
      {"molpro/ch2o/ch2o.out", FileKind::Molpro},
      {"molpro/dvb/dvb_ir.out", FileKind::Molpro},
      {"vasp/h2o_gas/OUTCAR", FileKind::VaspOutcar},
      {"vasp/nh3_planar_saddle/OUTCAR", FileKind::VaspOutcar},
      {"polyrate-made/o_h2_three_structures.out", FileKind::Polyrate},
      {"vasp-made/h2o.modes", FileKind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(fileKindOf(dataFile(c.path)), c.kind) << c.path;
  // a Gaussian file that names Polyrate is a Gaussian file
  EXPECT_EQ(fileKindOf(" POLYRATE interface\n Entering Gaussian System, Link 0=g09\n"), FileKind::Gaussian);
  // "vasp." counts on the first line only, and a signature past the first
  // lines not at all
  EXPECT_EQ(fileKindOf("made with\n vasp.5 tools\n"), FileKind::Unknown);
  std::string late(kSignatureLines, '\n');
  EXPECT_EQ(fileKindOf(late + " Entering Gaussian System\n"), FileKind::Unknown);
  EXPECT_EQ(fileKindOf(late.substr(1) + " Entering Gaussian System\n"), FileKind::Gaussian);
}

// The banner lines of the programs, as their files write them.
constexpr const char* kEntering = " Entering Gaussian System, Link 0=g09\n";
constexpr const char* kG16Copyright = " Copyright (c) 1988-2019, Gaussian, Inc.  All Rights Reserved.\n";
constexpr const char* kMolproDirectories = " Primary working directories    : /tmp\n";
constexpr const char* kMolproBanner = "                                         ***  PROGRAM SYSTEM MOLPRO  ***\n";
// a comment in a Molpro input, which Molpro echoes near its top
constexpr const char* kGaussianComment = " ! start geometry taken from a Gaussian, Inc. G16 optimisation\n";

// The HOSI Molpro file with a comment that names Gaussian in its input.
std::string molproFileNamingGaussian() {
  std::string text = dataFile("molpro/hosi_imag/hosi.out");
  std::size_t at = 0;
  for (int n = 0; n < 21; ++n) at = text.find('\n', at) + 1;
  return text.insert(at, kGaussianComment);
}

// A program's banner counts, not a line that merely names the program; the
// banner that comes first decides between programs, and Polyrate's name
// counts only when no banner stands in the lines searched.
TEST(Signature, TheFirstBannerDecidesAndAMentionIsNoBanner) {
  const std::string s = " ";
  const struct {
    const char* what;
    std::string head;
    FileKind kind;
  } cases[] = {
      {"Gaussian 16's copyright on one line", s + "\n" + kG16Copyright, FileKind::Gaussian},
      {"Gaussian 09's copyright on two lines",
       " Copyright (c) 1988,1990,1992,1993,1995,1998,2003,2009,2013,\n"
       "            Gaussian, Inc.  All Rights Reserved.\n",
       FileKind::Gaussian},
      {"Gaussian 03's copyright on two lines",
       " Copyright (c) 1988,1990,1992,1993,1995,1998,2003,2004, Gaussian, Inc.\n"
       "                  All Rights Reserved.\n",
       FileKind::Gaussian},
      {"a copyright without its rights line",
       " Copyright (c) 1988,1990,1992,1993,1995,1998,2003,2004, Gaussian, Inc.\n next\n", FileKind::Unknown},
      {"a comment that names Gaussian, Inc.", kGaussianComment, FileKind::Unknown},
      {"a comment that names Gaussian in a Molpro file", molproFileNamingGaussian(), FileKind::Molpro},
      {"Molpro's second line alone", s + "\n" + kMolproDirectories, FileKind::Molpro},
      {"Molpro's banner alone", kMolproBanner, FileKind::Molpro},
      {"a line that names Molpro's banner", " ! PROGRAM SYSTEM MOLPRO input\n", FileKind::Unknown},
      {"the directories named without a colon", " Primary working directories are /tmp\n", FileKind::Unknown},
      {"a Gaussian banner before a Molpro banner", std::string(kEntering) + kMolproDirectories,
       FileKind::Gaussian},
      {"a Molpro banner before a Gaussian banner", std::string(kMolproDirectories) + kG16Copyright,
       FileKind::Molpro},
      {"a VASP OUTCAR before a Gaussian banner", std::string(" vasp.5.4.1 complex\n") + kEntering,
       FileKind::VaspOutcar},
      {"Polyrate named alone", " Polyrate run of O + H2\n", FileKind::Polyrate},
      {"Polyrate named before a Molpro banner", std::string(" POLYRATE\n") + kMolproBanner, FileKind::Molpro},
      {"Polyrate named with a comment that names Gaussian", std::string(" POLYRATE\n") + kGaussianComment,
       FileKind::Polyrate},
      // the line after the last line searched does not complete a banner
      {"a two-line copyright cut by the last line searched",
       std::string(kSignatureLines - 1, '\n') + " Copyright (c) 1988,2013,\n            Gaussian, Inc.  All Rights "
       "Reserved.\n",
       FileKind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(fileKindOf(c.head), c.kind) << c.what;
}

std::string hintFor(const char* software, const std::string& text) {
  InputStream in(text, "f");
  return fileKindHint(Software(software), 3, in);
}

// A file of the program that the reader reads gets no hint; another
// program's file names that program and what software says.
TEST(Signature, HintSaysWhatTheFileLooksLikeAndWhatSoftwareSays) {
  const std::string gaussian = dataFile("gaussian/claisen/reactant.out");
  const std::string outcar = dataFile("vasp/h2o_gas/OUTCAR");
  EXPECT_EQ(hintFor("gaussian", gaussian), "");
  EXPECT_EQ(hintFor("vasp", "any\nmode file\n"), "");
  EXPECT_EQ(hintFor("polyrate gaussian", gaussian),
            "the file looks like a Gaussian output (its first lines hold \" Entering Gaussian System\"), but "
            "software \"polyrate gaussian\" (standard input, line 3) reads a Polyrate output file; Gaussian files "
            "are read with software gaussian");
  EXPECT_EQ(hintFor("molpro", outcar),
            "the file looks like a VASP OUTCAR (its first line starts with \"vasp.\"), but software \"molpro\" "
            "(standard input, line 3) reads Molpro output files; a VASP run is read with software vasp, from mode "
            "files made from its OUTCARs (see \"The VASP-derived mode file\" in the README)");
  // the VASP reader given an OUTCAR
  EXPECT_EQ(hintFor("vasp", outcar),
            "the file looks like an OUTCAR (its first line starts with \"vasp.\"), but the VASP reader takes a mode "
            "file made from the OUTCAR: see \"The VASP-derived mode file\" in the README");
}

// A file that carries a banner of the reader's own program gets no hint,
// wherever the banner stands; otherwise the first banner of another program
// names the file. Polyrate's name is no banner of the Polyrate reader.
TEST(Signature, TheReadersOwnBannerComesFirst) {
  const struct {
    const char* what;
    const char* software;
    std::string text;
    std::string looksLike;  // the hint up to what software says; empty for none
  } cases[] = {
      {"a Molpro file with a comment that names Gaussian", "molpro", molproFileNamingGaussian(), ""},
      {"Molpro's banner after a Gaussian banner", "molpro", std::string(kEntering) + kMolproBanner, ""},
      {"Gaussian's banner after a Molpro banner", "gaussian", std::string(kMolproDirectories) + kG16Copyright, ""},
      {"the first of two other programs", "vasp", std::string(kMolproDirectories) + kEntering,
       "the file looks like a Molpro output (its first lines hold \" Primary working directories\")"},
      {"the first of two other programs", "vasp", std::string(kG16Copyright) + kMolproBanner,
       "the file looks like a Gaussian output (its first lines hold \"Gaussian, Inc.\")"},
      // each program's banners are quoted in one order, whichever comes first
      {"Molpro's second line and its banner", "gaussian", std::string(kMolproDirectories) + kMolproBanner,
       "the file looks like a Molpro output (its first lines hold \"PROGRAM SYSTEM MOLPRO\")"},
      {"a Gaussian file that names Polyrate", "polyrate", std::string(" POLYRATE interface\n") + kEntering,
       "the file looks like a Gaussian output (its first lines hold \" Entering Gaussian System\")"},
      {"a file that names Polyrate", "gaussian", " Polyrate run of O + H2\n",
       "the file looks like a Polyrate output (its first lines hold \"Polyrate\")"},
      {"a file that names Polyrate", "polyrate", " Polyrate run of O + H2\n", ""},
      {"a comment that names Gaussian, Inc.", "polyrate", kGaussianComment, ""},
  };
  for (const auto& c : cases) {
    const std::string hint = hintFor(c.software, c.text);
    EXPECT_EQ(hint.substr(0, hint.find(", but software")), c.looksLike) << c.what << ", software " << c.software;
  }
}

}  // namespace
}  // namespace kelmar
