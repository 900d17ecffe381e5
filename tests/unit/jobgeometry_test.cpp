// The comparison of the structure files' atoms, with each other and with
// the control file's masses, and the element symbols it names them by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/structurechecks.h"
#include "shared/elements.h"
#include "testconsole.h"

namespace kelmar {
namespace {

TEST(Elements, SymbolsAndAtomicNumbers) {
  const struct {
    const char* symbol;
    int z;
  } cases[] = {{"H", 1}, {"C", 6}, {"Cl", 17}, {"CL", 17}, {"cl", 17}, {"I", 53}, {"Og", 118},
               {"", 0},  {"X", 0}, {"Xx", 0},  {"CLX", 0}, {"1", 0}};
  for (const auto& c : cases) EXPECT_EQ(elementOfSymbol(c.symbol), c.z) << c.symbol;
  EXPECT_EQ(elementSymbol(8), "O");
  EXPECT_EQ(elementSymbol(0), "");
  EXPECT_EQ(elementSymbol(119), "");
}

// A VASP-derived label names an element only when it is the symbol as
// written, so that free-text labels name none.
TEST(Elements, ExactSymbolsOnly) {
  const struct {
    const char* symbol;
    int z;
  } cases[] = {{"H", 1}, {"N", 7}, {"Pt", 78}, {"Og", 118}, {"h", 0},  {"PT", 0},
               {"pt", 0}, {"CL", 0}, {"H1", 0}, {"X", 0},    {"Xx", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(elementOfExactSymbol(c.symbol), c.z) << c.symbol;
}

// Two slabs of three atoms: slab 1 holds O H H, slab 2 the atomic numbers
// given; atom a stands on line 10 + a of the first file and 20 + a of the
// second.
struct Atoms : TestState {
  Atoms(int a2, int b2, int c2) {
    p->natom = 3;
    p->fname = "r.log";
    p->fname2 = "ts.log";
    const int first[] = {8, 1, 1};
    const int second[] = {a2, b2, c2};
    for (int a = 1; a <= 3; ++a) {
      p->element(a, 1) = {first[a - 1], 10 + a};
      p->element(a, 2) = {second[a - 1], 20 + a};
    }
  }
};

TEST(CheckSameAtoms, StopsAtTheFirstUnlikeAtomWhereBothFilesGiveElements) {
  const struct {
    int a, b, c;
    std::string message;
  } cases[] = {
      {8, 1, 1, "the run went on"},
      {0, 0, 0, "the run went on"},  // the second file gives no elements
      {0, 6, 1,
       "kelmar: ts.log, line 22: atom 2 is C (atomic number 6), but in r.log, line 12, it is H (atomic number 1): "
       "the structure files must list the same atoms in the same order"},
      {1, 8, 1,
       "kelmar: ts.log, line 21: atom 1 is H (atomic number 1), but in r.log, line 11, it is O (atomic number 8): "
       "the structure files must list the same atoms in the same order"},
      // a number that names no element: a damaged file
      {167, 1, 1,
       "kelmar: ts.log, line 21: atom 1 has the atomic number 167, which names no element: the file is damaged (in "
       "r.log, line 11, atom 1 is O (atomic number 8))"},
  };
  for (const auto& c : cases) {
    Atoms atoms(c.a, c.b, c.c);
    EXPECT_EQ(runEndMessage([&] { checkSameAtoms(*atoms.p, 2); }), c.message);
  }
  // the damaged file may be the first one
  Atoms atoms(8, 1, 1);
  atoms.p->element(2, 1).z = 200;
  EXPECT_EQ(runEndMessage([&] { checkSameAtoms(*atoms.p, 2); }),
            "kelmar: r.log, line 12: atom 2 has the atomic number 200, which names no element: the file is damaged "
            "(in ts.log, line 22, atom 2 is H (atomic number 1))");
}

// The labels of VASP-derived files are free text: labels of unlike
// elements do not end the run.
TEST(CheckSameAtoms, LeavesVaspDerivedLabelsOut) {
  Atoms atoms(1, 6, 1);
  atoms.p->software = Software("vasp");
  EXPECT_EQ(runEndMessage([&] { checkSameAtoms(*atoms.p, 2); }), "the run went on");
}

// Two slabs whose files give the elements listed (0: none) on line 10 + a
// of r.out and 20 + a of ts.out, the masses from the control-file lines
// given.
struct MassCase {
  const char* what;
  const char* software;
  std::vector<int> first;
  std::vector<int> second;
  std::vector<double> masses;
  std::vector<long> massLines;
  std::string note;
};

TEST(NoteMassesUnlikeElements, ListsTheMassesThatFitNoIsotopeOfTheirElement) {
  const std::string order =
      ": the masses of the control file must follow the order of the atoms in the structure files\n";
  const MassCase cases[] = {
      {"formaldehyde with C and O swapped", "molpro", {8, 6, 1, 1}, {8, 6, 1, 1}, {12.0, 15.99491, 1.00783, 1.00783},
       {17, 17, 17, 17},
       "kelmar: note: standard input, line 17: the masses of 2 atoms fit no isotope of their elements, as r.out gives "
       "them: atom 1 is O (line 11), of standard mass 15.999, but has the mass 12; atom 2 is C (line 12), of "
       "standard mass 12.011, but has the mass 15.99491" + order},
      {"isotopes", "molpro", {8, 6, 1, 1}, {8, 6, 1, 1}, {17.999, 13.003, 2.014, 3.016}, {17, 17, 17, 17}, ""},
      {"standard masses", "molpro", {8, 6, 1, 1}, {8, 6, 1, 1}, {15.999, 12.011, 1.008, 1.008}, {17, 17, 17, 17}, ""},
      {"Gaussian masses replace the control file's", "gaussian", {8, 6, 1, 1}, {8, 6, 1, 1},
       {12.0, 15.99491, 1.00783, 1.00783}, {17, 17, 17, 17}, ""},
      {"Polyrate masses replace the control file's", "polyrate", {8, 6, 1, 1}, {8, 6, 1, 1},
       {12.0, 15.99491, 1.00783, 1.00783}, {17, 17, 17, 17}, ""},
      {"a mass that is not positive is left to the loading tail", "molpro", {8, 6, 1, 1}, {8, 6, 1, 1},
       {15.999, 12.011, 0.0, -1.0}, {17, 17, 17, 17}, ""},
      {"no element given, or one without a stable isotope", "vasp", {0, 43, 0}, {0, 43, 0}, {14.007, 1.0, 195.08},
       {17, 17, 17}, ""},
      {"NH3 in another order; an element from the second file only", "vasp", {1, 1, 1, 0}, {1, 1, 1, 7},
       {14.007, 1.008, 1.008, 1.008}, {17, 17, 18, 18},
       "kelmar: note: standard input, lines 17-18: the masses of 2 atoms fit no isotope of their elements, as the "
       "structure files give them: atom 1 is H (r.out, line 11), of standard mass 1.008, but has the mass 14.007; "
       "atom 4 is N (ts.out, line 24), of standard mass 14.007, but has the mass 1.008" + order},
      {"the first file's element counts", "vasp", {1}, {7}, {14.007}, {19},
       "kelmar: note: standard input, line 19: the mass of 1 atom fits no isotope of its element, as r.out gives "
       "it: atom 1 is H (line 11), of standard mass 1.008, but has the mass 14.007" + order},
      {"a handful listed", "molpro", {1, 1, 1, 1, 1, 1, 1, 6}, {1, 1, 1, 1, 1, 1, 1, 6},
       {12, 12, 12, 12, 12, 12, 12, 1.008}, {17, 17, 17, 17, 17, 17, 17, 17},
       "kelmar: note: standard input, line 17: the masses of 8 atoms fit no isotope of their elements, as r.out "
       "gives them: atom 1 is H (line 11), of standard mass 1.008, but has the mass 12; atom 2 is H (line 12), of "
       "standard mass 1.008, but has the mass 12; atom 3 is H (line 13), of standard mass 1.008, but has the mass "
       "12; atom 4 is H (line 14), of standard mass 1.008, but has the mass 12; atom 5 is H (line 15), of standard "
       "mass 1.008, but has the mass 12; and 3 more" + order},
  };
  for (const auto& c : cases) {
    TestState state;
    Projection& p = *state.p;
    p.software = Software(c.software);
    p.fname = "r.out";
    p.fname2 = "ts.out";
    p.natom = int(c.masses.size());
    p.itrans = 2;
    for (int a = 1; a <= p.natom; ++a) {
      const std::size_t i = std::size_t(a - 1);
      p.element(a, 1) = {c.first[i], 10 + a};
      p.element(a, 2) = {c.second[i], 20 + a};
      p.amass(a) = c.masses[i];
      p.massOrigin(a) = Origin{0, c.massLines[i]};
    }
    TestConsole tc;
    noteMassesUnlikeElements(p, tc.console);
    EXPECT_EQ(tc.err(), c.note) << c.what;
  }
}

}  // namespace
}  // namespace kelmar
