// The loading tail: fragment masses, the loading echo and the unit mode
// vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "input/input.h"
#include "testconsole.h"

namespace kelmar {
namespace {

using Loaded = TestState;

// Three atoms, Gaussian files, a reactant run: itrans 2 and nimag 1.
Loaded threeAtoms(const char* software = "gaussian") {
  // The returned state pairs a reactant in slab 1, read from r.log, with a transition state in
  // slab 2, read from ts.log. The echo, the notes and the failure messages below name the slabs by
  // these two files.
  Loaded l;
  Projection& p = *l.p;
  p.software = Software(software);
  // The name is written over the first five positions of a blank text. The messages quote it as
  // plain "r.log", without the trailing blanks.
  p.fname = blankText().replace(0, 5, "r.log");
  p.fname2 = blankText().replace(0, 6, "ts.log");
  // There are three atoms and nine Cartesian rows per mode (nmode). nreact1 1 makes atom 1
  // fragment 1 and atoms 2-3 fragment 2, as the bond note reports. itrans 2 makes slab 2 the
  // transition state, and nimag 1 makes mode 1 its reaction mode.
  p.natom = 3;
  p.nreact1 = 1;
  p.nmode = 9;
  p.nvibm = 3;
  p.itrans = 2;
  p.nimag = 1;
  // The masses are oxygen and hydrogen. The bond note names the atoms O and H by these masses when
  // the file gives no element.
  p.amass(1) = 15.995;
  p.amass(2) = 1.008;
  p.amass(3) = 1.008;
  // Both slabs are marked as having a geometry and modes. The failure tests clear these flags one
  // slab at a time to reach each message.
  p.geometryFound(1) = true;
  p.geometryFound(2) = true;
  p.modesFound(1) = true;
  p.modesFound(2) = true;
  // Positions are numbered atom + natom * (slab - 1), so 1-3 are slab 1 and 4-6 are slab 2. The
  // echo shows atom 2 at z 2.5 and atom 3 at y 1.0 in slab 1, and atom 1 at x -0.5, atom 2 at z
  // 1.25 and atom 3 at y 0.75 in slab 2.
  l.coor->z(2) = 2.5;
  l.coor->y(3) = 1.0;
  l.coor->x(4) = -0.5;
  l.coor->z(5) = 1.25;
  l.coor->y(6) = 0.75;
  // f[m][s] is the wavenumber of mode m in slab s. Only mode 1 of slab 2 is negative (-952.5), and
  // the echo prints it as the imaginary frequency at the transition state.
  const double f[3][2] = {{12.345, -952.5}, {100.0, 200.0}, {300.0, 400.0}};
  for (int m = 1; m <= 3; ++m) {
    for (int s = 1; s <= 2; ++s) {
      p.freq(m, s) = f[m - 1][s - 1];
      // eigv(m, r, s) is row r of mode m in slab s. Each mode starts as a unit vector along its
      // own row m, so modes 1-3 point along atom 1's x, y and z.
      p.eigv(m, m, s) = 1.0;
    }
  }
  // the reaction mode: weighted by the square roots of the masses it reads
  // (0, 0, -0.123) for atom 1 and (0, 0, sqrt(1 - 0.123^2)) for atom 3
  p.eigv(1, 1, 2) = 0.0;
  // Row 3 is atom 1's z and row 9 is atom 3's z. Multiplying them by the square roots of the
  // masses gives -0.123 and sqrt(0.984871) = 0.9924, whose squares sum to 1. Normalising then
  // changes nothing, and the echo prints -0.123 and 0.992.
  p.eigv(1, 3, 2) = -0.123 / std::sqrt(15.995);
  p.eigv(1, 9, 2) = std::sqrt(1.0 - 0.123 * 0.123) / std::sqrt(1.008);
  return l;
}

// For the files whose modes are used as read: the reaction mode as a unit
// vector before any weighting.
void unitReactionModeAsRead(Loaded& l) {
  // For software whose modes are used as read, the setup's mode would have the norm
  // sqrt(0.015129/15.995 + 0.984871/1.008), about 0.989. These rows give it norm 1, so the only
  // norm note a case gets is the one it sets up itself.
  l.p->eigv(1, 3, 2) = -0.123;
  l.p->eigv(1, 9, 2) = std::sqrt(1.0 - 0.123 * 0.123);
}

// The expected echo lists both slabs' masses and coordinates. It then prints the frequencies with
// one row per mode and one column per slab, the transition state's imaginary wavenumber, and the
// reaction mode as one x y z row per atom.
TEST(LoadingTail, EchoesMassesGeometriesFrequenciesAndTheReactionMode) {
  Loaded l = threeAtoms();
  TestConsole tc;
  loadingtail(*l.p, *l.coor, tc.console);
  EXPECT_EQ(tc.out(),
            " \n"
            " atomic mass, cartesian coordinates\n"
            " \n"
            "    15.99500000     0.00000000     0.00000000     0.00000000\n"
            "     1.00800000     0.00000000     0.00000000     2.50000000\n"
            "     1.00800000     0.00000000     1.00000000     0.00000000\n"
            " \n"
            "    15.99500000    -0.50000000     0.00000000     0.00000000\n"
            "     1.00800000     0.00000000     0.00000000     1.25000000\n"
            "     1.00800000     0.00000000     0.75000000     0.00000000\n"
            " \n"
            " frequencies for stationary points\n"
            " \n"
            "    12.34500000  -952.50000000\n"
            "   100.00000000   200.00000000\n"
            "   300.00000000   400.00000000\n"
            " \n"
            " imaginary frequency at TS\n"
            "  -952.500000000000     \n"
            " \n"
            " normal mode vector for reaction mode\n"
            "     0.000     0.000    -0.123\n"
            "     0.000     0.000     0.000\n"
            "     0.000     0.000     0.992\n"
            " \n");
  EXPECT_EQ(tc.err(), "");
  // EXPECT_EQ compares the doubles exactly, so the fragment masses must be summed in this order.
  // Fragment 1 is atom 1 alone, and fragment 2 is 1.008 + 1.008.
  EXPECT_EQ(l.p->tmass1, 15.995);
  EXPECT_EQ(l.p->tmass2, 1.008 + 1.008);
  EXPECT_EQ(l.p->tmass, 15.995 + (1.008 + 1.008));
}

TEST(LoadingTail, GaussianAndMolproModesBecomeUnitVectorsOthersStayAsRead) {
  for (const char* software : {"gaussian", "molpro", "polyrate gaussian", "vasp", "polyrate"}) {
    Loaded l = threeAtoms(software);
    l.p->eigv(2, 4, 1) = 3.0;  // mode 2 of slab 1: rows 2 (atom 1) and 4 (atom 2)
    TestConsole tc;
    loadingtail(*l.p, *l.coor, tc.console);
    bool weighted = contains(l.p->software.text(), "gaussian") || contains(l.p->software.text(), "molpro");
    // Mode 2 of slab 1 has 1 at row 2 and 3 at row 4. Weighted, the components are sqrt(15.995) =
    // 3.9994 and 3 * sqrt(1.008) = 3.0120. The norm is sqrt(15.995 + 9.072) = 5.0067, so the unit
    // vector holds 0.7988 and 0.6016.
    double w1 = std::sqrt(15.995), w2 = 3.0 * std::sqrt(1.008);
    double norm = std::sqrt(w1 * w1 + w2 * w2);
    // EXPECT_DOUBLE_EQ allows a few ulps, since the weighting and the division need not round
    // exactly as this computation does.
    EXPECT_DOUBLE_EQ(l.p->eigv(2, 2, 1), weighted ? w1 / norm : 1.0) << software;
    EXPECT_DOUBLE_EQ(l.p->eigv(2, 4, 1), weighted ? w2 / norm : 3.0) << software;
  }
}

TEST(LoadingTail, SingleReactantHasNoSecondFragmentMass) {
  Loaded l = threeAtoms();
  // nreact1 3 puts all three atoms in fragment 1. Fragment 2 is then empty, its mass is 0, and the
  // total equals fragment 1's mass.
  l.p->nreact1 = 3;
  TestConsole tc;
  loadingtail(*l.p, *l.coor, tc.console);
  EXPECT_EQ(l.p->tmass2, 0.0);
  EXPECT_EQ(l.p->tmass, l.p->tmass1);
}

// The message that the tail ends the run with, the file of slab
// `hintSlab` looking like `hint`.
std::string failure(Loaded& l, int hintSlab = 0, const std::string& hint = {}) {
  // Slabs are numbered from 1, so the default hintSlab of 0 gives every slab an empty hint.
  // runEndMessage returns the message that ends the run, or "the run went on" when loadingtail
  // returns normally.
  TestConsole tc;
  const FileHints hints = [&](int s) { return s == hintSlab ? hint : std::string(); };
  return runEndMessage([&] { loadingtail(*l.p, *l.coor, tc.console, hints); });
}

TEST(LoadingTail, ModeWithoutComponentsIsRejectedNamingTheFile) {
  Loaded l = threeAtoms();
  // All nine rows of mode 3 in the transition state are cleared. For Gaussian, a weighted program,
  // the message says the mode cannot be normalised.
  for (int r = 1; r <= 9; ++r) l.p->eigv(3, r, 2) = 0.0;
  EXPECT_EQ(failure(l),
            "kelmar: ts.log: mode 3 has no nonzero component, so it cannot be normalised (the file holds fewer "
            "modes than the control file's atom count needs)");
  // modes used as read: a zero mode is one that the file does not hold
  Loaded vasp = threeAtoms("vasp");
  for (int r = 1; r <= 9; ++r) vasp.p->eigv(3, r, 2) = 0.0;
  // For the as-read programs, the message instead points to a file with fewer than nvibm modes.
  EXPECT_EQ(failure(vasp),
            "kelmar: ts.log: mode 3 has no nonzero component (the file holds fewer than the 3 modes (nvibm) that "
            "the run projects, or an empty mode)");
  Loaded polyrate = threeAtoms("polyrate");
  for (int r = 1; r <= 9; ++r) polyrate.p->eigv(2, r, 1) = 0.0;
  // A Polyrate run reads every structure from the first file. Its messages therefore name r.log
  // with the structure number, even for slab 1.
  EXPECT_EQ(failure(polyrate),
            "kelmar: r.log (structure 1): mode 2 has no nonzero component (the file holds fewer than the 3 modes "
            "(nvibm) that the run projects, or an empty mode)");
}

// A structure whose reader never met the file's frequency section has no
// modes at all: that comes first, before the modes without components,
// unless the file looks like another program's.
TEST(LoadingTail, StructureWithoutAFrequencySectionIsNamedFirst) {
  // Every message about a missing frequency section ends with this sentence, except in the cases
  // with a hint.
  const std::string run = ": the modes come from a frequency calculation, which must be run on the structure";
  const struct {
    const char* software;
    int slab;
    bool geometry;  // whether the reader found a geometry all the same
    std::string hint;
    std::string message;
  } cases[] = {
      {"gaussian", 2, true, "",
       "kelmar: ts.log: the file holds no frequency section (no line with \"normal coordinates:\")" + run},
      {"molpro", 2, true, "",
       "kelmar: ts.log: the file holds no frequency section (no line with \"Normal Modes\")" + run},
      // a Molpro file gives its geometry in the frequency section
      {"molpro", 1, false, "",
       "kelmar: r.log: the file holds no frequency section (no line with \"CALCULATION OF NORMAL MODES\" or "
       "\"Normal Modes\"), which gives the geometry and the modes" + run},
      {"polyrate", 1, true, "",
       "kelmar: r.log (structure 1): the file holds no frequency section for this structure (no \"Frequencies "
       "and normalized eigenvector\" section after its geometry section)" + run},
      {"vasp", 2, true, "", "kelmar: ts.log: the file holds no modes (its mode count is not above 0)" + run},
      // a file that looks like another program's: that is said instead
      {"gaussian", 1, true, "the file looks like X",
       "kelmar: r.log: mode 1 has no nonzero component, so it cannot be normalised (the file holds fewer modes "
       "than the control file's atom count needs) (the file looks like X)"},
      {"molpro", 2, false, "the file looks like X",
       "kelmar: ts.log: the file gives no geometry for its structure: it holds no geometry section "
       "(\"CALCULATION OF NORMAL MODES\" and the atomic coordinates after it) (the file looks like X)"},
  };
  // Each case clears one slab's modes flag and all of its modes, and sets its geometry flag from
  // the case. The reaction mode is set to a unit vector as read, so the as-read programs get no
  // norm note from the other slab.
  for (const auto& c : cases) {
    Loaded l = threeAtoms(c.software);
    unitReactionModeAsRead(l);
    l.p->modesFound(c.slab) = false;
    l.p->geometryFound(c.slab) = c.geometry;
    for (int m = 1; m <= 3; ++m) {
      for (int r = 1; r <= 9; ++r) l.p->eigv(m, r, c.slab) = 0.0;
    }
    // The expected messages show that a hint replaces the missing-section message. The Gaussian
    // case falls back to the zero mode 1 message with the hint appended. The Molpro case without a
    // geometry gets the geometry message with the hint.
    EXPECT_EQ(failure(l, c.slab, c.hint), c.message) << c.software << " slab " << c.slab;
  }
}

// Each case sets mode 2 of slab 2 to `along` at row 2 and `component` at row 5. Its norm is
// sqrt(along^2 + component^2): sqrt(1.01) = 1.005 gets no note, and sqrt(1.25) = 1.11803 gets one.
TEST(LoadingTail, ModesReadAsUnitVectorsGetANoteWhenTheirNormIsFarFrom1) {
  const std::string asRead =
      " as read, not 1; its modes are projected as read, so the file may not have the expected layout (check natom "
      "and the file's lines)";
  const struct {
    const char* software;
    double along;      // row 2 of mode 2 of slab 2
    double component;  // row 5 of the same mode
    std::string err;
  } cases[] = {
      {"vasp", 1.0, 0.1, ""},  // norm 1.005: within 1%
      {"vasp", 1.0, 0.5, "kelmar: note: ts.log: mode 2 has the norm 1.11803" + asRead + "\n"},
      // a norm that a unit vector divided by the square roots of the masses
      // has (here between 1/sqrt(15.995) and 1/sqrt(1.008)): the OUTCAR's
      // mass-divided copy
      {"vasp", 0.9, 0.0,
       "kelmar: note: ts.log: mode 2 has the norm 0.9" + asRead +
           ", or its vectors come from the OUTCAR's block \"after division by SQRT(mass)\", which are not unit "
           "vectors: take them from the first \"Eigenvectors and eigenvalues of the dynamical matrix\" block\n"},
      {"vasp", 0.2, 0.0, "kelmar: note: ts.log: mode 2 has the norm 0.2" + asRead + "\n"},
      {"polyrate", 1.0, 0.5, "kelmar: note: r.log (structure 2): mode 2 has the norm 1.11803" + asRead + "\n"},
      {"polyrate", 0.9, 0.0, "kelmar: note: r.log (structure 2): mode 2 has the norm 0.9" + asRead + "\n"},
      {"gaussian", 1.0, 0.5, ""},  // weighted and normalised: no note
  };
  for (const auto& c : cases) {
    Loaded l = threeAtoms(c.software);
    unitReactionModeAsRead(l);
    // This overwrites the 1.0 that threeAtoms put on this mode's own row.
    l.p->eigv(2, 2, 2) = c.along;
    l.p->eigv(2, 5, 2) = c.component;
    l.p->eigv(3, 6, 2) = c.component;  // a second such mode gets no note of its own
    // Mode 3's own row is 3 and row 6 takes the component, so it has the same norm as mode 2. The
    // expected text still holds only one note, for mode 2.
    l.p->eigv(3, 3, 2) = c.along;
    TestConsole tc;
    loadingtail(*l.p, *l.coor, tc.console);
    EXPECT_EQ(tc.err(), c.err) << c.software << " " << c.along << " " << c.component;
  }
}

TEST(LoadingTail, MassesMustBePositiveNamingWhereTheyCameFrom) {
  // Both zero and a negative mass end the run, and the message prints the value as "0" or "-1".
  for (double bad : {0.0, -1.0}) {
    Loaded l = threeAtoms();
    l.p->amass(2) = bad;
    l.p->massOrigin(2) = Origin{2, 32};
    EXPECT_EQ(failure(l), "kelmar: ts.log, line 32: atom 2 has the mass " + std::string(bad == 0.0 ? "0" : "-1") +
                              "; every mass must be positive");
    l.p->massOrigin(2) = Origin{0, 17};
    EXPECT_EQ(failure(l), "kelmar: standard input, line 17: atom 2 has the mass " +
                              std::string(bad == 0.0 ? "0" : "-1") + "; every mass must be positive");
  }
}

TEST(LoadingTail, StructuresWithoutGeometryOrMissingFromTheFileAreRejected) {
  Loaded gaussian = threeAtoms("gaussian");
  // Gaussian's message depends on the modes flag. With modes found, it says no table came before
  // the frequency section. Without them, the message is shorter.
  gaussian.p->geometryFound(2) = false;
  EXPECT_EQ(failure(gaussian),
            "kelmar: ts.log: the file gives no geometry for its structure: it holds no \"Coordinates (Angstroms)\" "
            "table before its frequency section (a table after it belongs to a later job)");
  gaussian.p->modesFound(2) = false;
  EXPECT_EQ(failure(gaussian),
            "kelmar: ts.log: the file gives no geometry for its structure: it holds no \"Coordinates (Angstroms)\" "
            "table");
  Loaded molpro = threeAtoms("molpro");
  molpro.p->geometryFound(1) = false;
  EXPECT_EQ(failure(molpro),
            "kelmar: r.log: the file gives no geometry for its structure: it holds no geometry section "
            "(\"CALCULATION OF NORMAL MODES\" and the atomic coordinates after it)");
  // the VASP-derived and Polyrate readers always read a geometry
  Loaded vasp = threeAtoms("vasp");
  vasp.p->geometryFound(2) = false;
  // For VASP-derived files, a cleared geometry flag does not stop the run.
  EXPECT_EQ(failure(vasp), "the run went on");
  // The last structure of a Polyrate file is the transition state: a file
  // short of one would project it on itself.
  // A surface run stops a product run before its report, after the
  // structures it reads: two are enough to get there.
  const struct {
    // Per the messages, itrans gives the number of structures the Polyrate file holds. A product
    // run (iprod 1) needs three of them, except a pure surface run, which needs two. gas-surface
    // is treated like gas.
    const char* reactype;
    int iprod, itrans;
    const char* message;
  } polyrateCases[] = {
      {"gas", 0, 1,
       "kelmar: r.log: the file holds 1 structure (\" Initial guess \" and \" Initial saddle \" sections), but "
       "a reactant run needs 2: the reactant and then the transition state"},
      {"gas", 0, 2, "the run went on"},
      {"gas", 0, 3, "the run went on"},
      {"gas", 1, 1,
       "kelmar: r.log: the file holds 1 structure (\" Initial guess \" and \" Initial saddle \" sections), but "
       "a product run needs 3: the reactant, the product and then the transition state"},
      {"gas", 1, 2,
       "kelmar: r.log: the file holds 2 structures (\" Initial guess \" and \" Initial saddle \" sections), "
       "but a product run needs 3: the reactant, the product and then the transition state"},
      {"gas", 1, 3, "the run went on"},
      {"gas-surface", 1, 2,
       "kelmar: r.log: the file holds 2 structures (\" Initial guess \" and \" Initial saddle \" sections), "
       "but a product run needs 3: the reactant, the product and then the transition state"},
      {"surface", 1, 1,
       "kelmar: r.log: the file holds 1 structure (\" Initial guess \" and \" Initial saddle \" sections), but "
       "a surface run needs 2: the reactant and then the transition state"},
      {"surface", 1, 2, "the run went on"},
      {"surface", 0, 1,
       "kelmar: r.log: the file holds 1 structure (\" Initial guess \" and \" Initial saddle \" sections), but "
       "a reactant run needs 2: the reactant and then the transition state"},
  };
  for (const auto& c : polyrateCases) {
    Loaded polyrate = threeAtoms("polyrate");
    unitReactionModeAsRead(polyrate);
    // Slab 3 gets a unit mode per row and a modes flag, so a third structure is present whenever
    // itrans allows it.
    for (int m = 1; m <= 3; ++m) polyrate.p->eigv(m, m, 3) = 1.0;
    polyrate.p->modesFound(3) = true;
    polyrate.p->reactype = Reactype(c.reactype);
    polyrate.p->iprod = c.iprod;
    polyrate.p->itrans = c.itrans;
    EXPECT_EQ(failure(polyrate), c.message)
        << c.reactype << ", iprod " << c.iprod << ", " << c.itrans << " structures";
  }
}

TEST(LoadingTail, TransitionStateWhoseReactionModeIsNotImaginaryGetsANote) {
  // NaN also counts as not negative here, and the expected note prints it as "nan".
  const std::string minimum =
      ", which is not negative: the file may hold a minimum, not a transition state";
  const std::string zero = ": a zero wavenumber belongs to a translation or rotation, not to a reaction mode";
  const struct {
    const char* software;
    double wavenumber;
    double reactant;  // the same mode of the projected structure
    std::string err;
  } cases[] = {
      {"gaussian", -952.5, 12.345, ""},
      {"gaussian", 60.88, 12.345,
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 1) has the wavenumber 60.88" +
           minimum + "\n"},
      {"gaussian", std::nan(""), 12.345,
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 1) has the wavenumber nan" +
           minimum + "\n"},
      {"molpro", 0.0, 12.345,
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 1) has the wavenumber 0" + zero +
           "\n"},
      // Molpro's zero negated
      {"molpro", -0.0, 12.345,
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 1) has the wavenumber 0" + zero +
           "\n"},
      // the reactant file holds the imaginary mode
      {"vasp", 60.88, -952.5,
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 1) has the wavenumber 60.88" +
           minimum +
           "; mode 1 of r.log, the reactant file, has the wavenumber -952.5: the files may be given in the wrong "
           "order (lines 9 and 10 of the control file name the reactant and then the transition state)\n"},
      // how Polyrate writes an imaginary wavenumber is not known, but no
      // reaction mode has a zero one
      {"polyrate", 60.88, -952.5, ""},
      {"polyrate", 0.0, -952.5,
       "kelmar: note: r.log (structure 2): the reaction mode of the transition state (mode 1) has the "
       "wavenumber 0" + zero + "\n"},
  };
  for (const auto& c : cases) {
    Loaded l = threeAtoms(c.software);
    unitReactionModeAsRead(l);
    l.p->fnameLines[0] = 9;
    l.p->fnameLines[1] = 10;
    l.p->freq(1, 2) = c.wavenumber;
    // The reactant's mode 1 gets a negative wavenumber only in the VASP and Polyrate cases. Only
    // the VASP case then adds the hint that the files may be in the wrong order.
    l.p->freq(1, 1) = c.reactant;
    TestConsole tc;
    loadingtail(*l.p, *l.coor, tc.console);
    EXPECT_EQ(tc.err(), c.err) << c.software;
  }
}


// The notes of the tail alone, for a state the test has set up.
std::string tailNotes(Loaded& l) {
  // Only the error stream is returned, where the notes go. The echo on the output stream is
  // dropped.
  TestConsole tc;
  loadingtail(*l.p, *l.coor, tc.console);
  return tc.err();
}

TEST(LoadingTail, MolproReactionModeFromTheLowZeroSectionGetsANoteWhateverItsWavenumber) {
  // Molpro stores low/zero modes negated, so -25.31 looks imaginary by its sign alone. The note is
  // given because of the section, as the test name says, whatever the value.
  const std::string low =
      ", a mode of the file's \"Normal Modes of low/zero frequencies\" section (printed 25.31, stored negated): a "
      "low/zero mode belongs to a translation or rotation, not to a reaction mode";
  const struct {
    const char* what;
    double wavenumber;
    ModeSection section;
    bool imaginaryMode2;  // mode 2 of the transition state is an imaginary one
    std::string err;
  } cases[] = {
      {"the imaginary mode", -428.8, ModeSection::Imaginary, false, ""},
      {"a low/zero mode of 25.31", -25.31, ModeSection::LowZero, true,
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 3) has the wavenumber -25.31" + low +
           "; the file's imaginary mode is mode 2 (-428.8)\n"},
      {"one without an imaginary mode in the file", -25.31, ModeSection::LowZero, false,
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 3) has the wavenumber -25.31" + low +
           "; the file lists no imaginary mode\n"},
      // a zero one keeps the note of any zero wavenumber
      {"a low/zero mode of 0", -0.0, ModeSection::LowZero, false,
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 3) has the wavenumber 0: a zero "
       "wavenumber belongs to a translation or rotation, not to a reaction mode\n"},
  };
  for (const auto& c : cases) {
    Loaded l = threeAtoms("molpro");
    Projection& p = *l.p;
    // nimag 3 makes mode 3 the reaction mode, and the notes name it as mode 3.
    p.nimag = 3;
    p.freq(3, 2) = c.wavenumber;
    p.modeSection(3, 2) = c.section;
    // When mode 2 of the transition state is marked imaginary, the note names it with -428.8.
    // Otherwise the note says the file lists none.
    if (c.imaginaryMode2) {
      p.freq(2, 2) = -428.8;
      p.modeSection(2, 2) = ModeSection::Imaginary;
    }
    // the reactant's low/zero mode, negated too, is no imaginary mode: no
    // hint that the files are in the wrong order
    p.freq(3, 1) = -25.31;
    p.modeSection(3, 1) = ModeSection::LowZero;
    EXPECT_EQ(tailNotes(l), c.err) << c.what;
  }
}

// An imaginary wavenumber below 100 cm-1 is taken for a loose optimisation
// or noise rather than for a reaction mode.
TEST(LoadingTail, ReactantWithAnImaginaryModeOrTransitionStateWithSeveralGetANote) {
  // The expected notes split imaginary wavenumbers at 100 cm-1. -18.85 and -55.78 count as
  // loose-optimisation noise, while -418.85 and -702.44 count as possible reaction modes.
  const std::string minimum = ": a reactant is a minimum, without imaginary modes; ";
  const std::string transitionState = "the file may hold a transition state";
  const std::string loose =
      "usually comes from a loose optimisation or numerical noise, not from a reaction mode: the structure is "
      "probably not fully optimised (tighten the optimisation)\n";
  const struct {
    const char* what;
    const char* software;
    double reactant[3];
    double ts[3];
    std::string err;
  } cases[] = {
      {"a minimum and a first-order saddle point", "gaussian", {12.345, 100, 300}, {-952.5, 200, 400}, ""},
      {"an imaginary reactant mode", "gaussian", {12.345, -418.85, 300}, {-952.5, 200, 400},
       "kelmar: note: r.log: the reactant has an imaginary mode (a negative wavenumber), mode 2 (-418.85)" + minimum +
           transitionState + "\n"},
      {"a small one", "gaussian", {12.345, -18.85, 300}, {-952.5, 200, 400},
       "kelmar: note: r.log: the reactant has an imaginary mode (a negative wavenumber), mode 2 (-18.85)" + minimum +
           "an imaginary wavenumber below 100 cm-1 " + loose},
      {"three small", "gaussian", {-1, -2, -3}, {-952.5, 200, 400},
       "kelmar: note: r.log: the reactant has 3 imaginary modes (negative wavenumbers), modes 1 (-1), 2 (-2) and 3 "
       "(-3)" + minimum + "an imaginary wavenumber below 100 cm-1 " + loose},
      {"small and large", "gaussian", {-1, -2, -702.44}, {-952.5, 200, 400},
       "kelmar: note: r.log: the reactant has 3 imaginary modes (negative wavenumbers), modes 1 (-1), 2 (-2) and 3 "
       "(-702.44)" + minimum + transitionState + ", whose reaction mode would be mode 3 (-702.44); modes 1 (-1) and "
       "2 (-2), below 100 cm-1, more likely come from a loose optimisation or numerical noise\n"},
      {"two large transition-state modes", "gaussian", {12.345, 100, 300}, {-952.5, -255.78, 400},
       "kelmar: note: ts.log: the transition state has 2 imaginary modes (negative wavenumbers), modes 1 (-952.5) "
       "and 2 (-255.78): a transition state has one, its reaction mode; the file may hold a saddle point of higher "
       "order\n"},
      {"a further small one", "gaussian", {12.345, 100, 300}, {-952.5, 200, -55.78},
       "kelmar: note: ts.log: the transition state has 2 imaginary modes (negative wavenumbers), modes 1 (-952.5) "
       "and 3 (-55.78): a transition state has one, its reaction mode (mode 1); mode 3 (-55.78) lies below 100 "
       "cm-1, and an imaginary wavenumber that small " + loose},
      {"a further large and a further small one", "gaussian", {12.345, 100, 300}, {-952.5, -255.78, -5},
       "kelmar: note: ts.log: the transition state has 3 imaginary modes (negative wavenumbers), modes 1 (-952.5), "
       "2 (-255.78) and 3 (-5): a transition state has one, its reaction mode; the file may hold a saddle point of "
       "higher order; mode 3 (-5), below 100 cm-1, more likely comes from a loose optimisation or numerical "
       "noise\n"},
      // the files in each other's place: one note says so
      {"the files swapped", "gaussian", {-952.5, 200, 400}, {12.345, 100, 300},
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 1) has the wavenumber 12.345, which "
       "is not negative: the file may hold a minimum, not a transition state; mode 1 of r.log, the reactant file, "
       "has the wavenumber -952.5: the files may be given in the wrong order (lines 9 and 10 of the control file "
       "name the reactant and then the transition state)\n"},
      // a small imaginary reactant mode says nothing of the order
      {"a minimum for the transition state, a small reactant mode", "gaussian", {-18.85, 200, 400},
       {12.345, 100, 300},
       "kelmar: note: ts.log: the reaction mode of the transition state (mode 1) has the wavenumber 12.345, which "
       "is not negative: the file may hold a minimum, not a transition state\n"
       "kelmar: note: r.log: the reactant has an imaginary mode (a negative wavenumber), mode 1 (-18.85)" + minimum +
           "an imaginary wavenumber below 100 cm-1 " + loose},
      // a VASP-derived file gives an imaginary wavenumber negated
      {"VASP-derived", "vasp", {12.345, -418.85, 300}, {-952.5, 200, 400},
       "kelmar: note: r.log: the reactant has an imaginary mode (a negative wavenumber), mode 2 (-418.85)" + minimum +
           transitionState + "\n"},
      // the way Polyrate shows an imaginary mode is not known here
      {"Polyrate", "polyrate", {12.345, -18.85, 300}, {-952.5, 200, -55.78}, ""},
  };
  for (const auto& c : cases) {
    Loaded l = threeAtoms(c.software);
    // For weighted software, the setup's mass-divided reaction mode already normalises to a unit
    // vector. The as-read programs need the unit mode so that no norm note joins the expected
    // text.
    if (!l.p->software.words().weightsModes) unitReactionModeAsRead(l);
    l.p->fnameLines[0] = 9;
    l.p->fnameLines[1] = 10;
    // Each case overwrites all three frequencies of both slabs. nimag stays 1, so ts[0] is the
    // reaction mode's wavenumber.
    for (int m = 1; m <= 3; ++m) {
      l.p->freq(m, 1) = c.reactant[m - 1];
      l.p->freq(m, 2) = c.ts[m - 1];
    }
    EXPECT_EQ(tailNotes(l), c.err) << c.what;
  }
}

TEST(LoadingTail, MolproImaginaryModesAreThoseOfTheImaginarySection) {
  // In Molpro files, a negative wavenumber counts as imaginary only when its mode lies in the
  // imaginary section. Negated low/zero modes do not count.
  const std::string section = " in its \"Normal Modes of imaginary frequencies\" section, ";
  const struct {
    const char* what;
    ModeSection reactant2;  // the section of mode 2 of the reactant
    ModeSection ts2;        // the same of the transition state
    bool sameFile;
    std::string err;
  } cases[] = {
      {"low/zero modes, stored negated", ModeSection::LowZero, ModeSection::LowZero, false, ""},
      {"an imaginary reactant mode", ModeSection::Imaginary, ModeSection::Real, false,
       "kelmar: note: r.out: the reactant lists an imaginary mode" + section +
           "mode 2 (-5): a reactant is a minimum, without imaginary modes; an imaginary wavenumber below 100 cm-1 "
           "usually comes from a loose optimisation or numerical noise, not from a reaction mode: the structure is "
           "probably not fully optimised (tighten the optimisation)\n"},
      {"the transition-state file named twice", ModeSection::Imaginary, ModeSection::Real, true,
       "kelmar: note: ts.out: the reactant lists an imaginary mode" + section +
           "mode 2 (-5): a reactant is a minimum, without imaginary modes; lines 9 and 10 of the control file name "
           "this file for the reactant and for the transition state\n"},
      {"two imaginary transition-state modes", ModeSection::Real, ModeSection::Imaginary, false,
       "kelmar: note: ts.out: the transition state lists 2 imaginary modes" + section +
           "modes 2 (-5) and 3 (-952.5): a transition state has one, its reaction mode (mode 3); mode 2 (-5) lies "
           "below 100 cm-1, and an imaginary wavenumber that small usually comes from a loose optimisation or "
           "numerical noise, not from a reaction mode: the structure is probably not fully optimised (tighten the "
           "optimisation)\n"},
  };
  for (const auto& c : cases) {
    Loaded l = threeAtoms("molpro");
    Projection& p = *l.p;
    // Naming ts.out for both slabs makes the note say the control file names one file twice,
    // instead of giving the optimisation advice.
    p.fname = blankText().replace(0, 5, c.sameFile ? "ts.out" : "r.out");
    p.fname2 = blankText().replace(0, 6, "ts.out");
    p.fnameLines[0] = 9;
    p.fnameLines[1] = 10;
    p.nimag = 3;
    // Mode 3 of the transition state, marked imaginary, is the reaction mode (nimag 3). Mode 2 of
    // each slab is -5, and its section decides whether it counts.
    p.freq(3, 2) = -952.5;
    p.modeSection(3, 2) = ModeSection::Imaginary;
    p.freq(2, 1) = -5.0;
    p.modeSection(2, 1) = c.reactant2;
    p.freq(2, 2) = -5.0;
    p.modeSection(2, 2) = c.ts2;
    EXPECT_EQ(tailNotes(l), c.err) << c.what;
  }
}

TEST(LoadingTail, FragmentBoundaryThroughABondGetsANote) {
  // atom 1 (O by its mass 15.995) and atom 2 (H) across the boundary at
  // nreact1 1; O-H counts as bonded below 1.2 * (0.66 + 0.31) = 1.164 angstrom
  const char* const oh =
      "kelmar: note: r.log: in the reactant, atoms 1 (O) and 2 (H), the nearest pair across the fragment boundary "
      "(nreact1 1), lie ";
  const char* const tail =
      " apart, within bonding distance (1.2 times the sum of their covalent radii is 1.16 angstrom): the boundary "
      "may cut a bond; fragment 1 (atom 1) and fragment 2 (atoms 2-3) should each be a whole molecule or a single "
      "atom\n";
  const struct {
    const char* what;
    const char* software;
    const char* reactype;
    int nreact1;
    int z1;  // the element of atom 1 as the file gives it (0: none)
    double distance;
    std::string err;
  } cases[] = {
      {"within", "gaussian", "gas", 1, 0, 1.16, std::string(oh) + "1.16 angstrom" + tail},
      {"beyond", "gaussian", "gas", 1, 0, 1.17, ""},
      // Molpro geometries are in bohr: 2.19 bohr is 1.159 angstrom
      {"within, in bohr", "molpro", "gas", 1, 0, 2.19, std::string(oh) + "2.19 bohr (1.16 angstrom)" + tail},
      {"beyond, in bohr", "molpro", "gas", 1, 0, 2.21, ""},
      // the file's element before the mass: iodine, 1.2 * (1.39 + 0.31) = 2.04
      {"iodine", "gaussian", "gas", 1, 53, 1.6,
       "kelmar: note: r.log: in the reactant, atoms 1 (I) and 2 (H), the nearest pair across the fragment boundary "
       "(nreact1 1), lie 1.60 angstrom apart, within bonding distance (1.2 times the sum of their covalent radii is "
       "2.04 angstrom): the boundary may cut a bond; fragment 1 (atom 1) and fragment 2 (atoms 2-3) should each be "
       "a whole molecule or a single atom\n"},
      // an element without a radius here: its pairs are left out
      {"fermium", "gaussian", "gas", 1, 100, 0.5, ""},
      // only a gas-phase run of two fragments
      {"surface", "gaussian", "surface", 1, 0, 0.5, ""},
      {"one fragment", "gaussian", "gas", 3, 0, 0.5, ""},
      {"empty first fragment", "gaussian", "gas", 0, 0, 0.5, ""},
  };
  for (const auto& c : cases) {
    Loaded l = threeAtoms(c.software);
    Projection& p = *l.p;
    Coor& coor = *l.coor;
    p.reactype = Reactype(c.reactype);
    p.nreact1 = c.nreact1;
    // A nonzero z is the element the file gives for atom 1, and the cases show it takes precedence
    // over the element the mass points to. 0 leaves the mass to decide.
    p.element(1, 1).z = c.z1;
    // slab 1: atom 2 on the z axis, atom 3 far off; the transition state
    // (slab 2) has atoms 1 and 2 close together, which does not count
    for (int pos = 1; pos <= 6; ++pos) coor.x(pos) = coor.y(pos) = coor.z(pos) = 0.0;
    coor.z(2) = c.distance;
    coor.y(3) = 5.0;
    // Atoms 1 and 2 of the transition state lie 0.3 apart, well within bonding distance. The cases
    // expect no note for it.
    coor.z(5) = 0.3;
    coor.y(6) = 5.0;
    EXPECT_EQ(tailNotes(l), c.err) << c.what;
  }
}

TEST(LoadingTail, ProductRunChecksTheBondsOfTheProduct) {
  Loaded l = threeAtoms();
  Projection& p = *l.p;
  Coor& coor = *l.coor;
  p.reactype = Reactype("gas");
  p.iprod = 1;
  p.itrans = 3;
  // The transition state moves to slab 3 under the old second file name, and slab 2 becomes the
  // product, read from p.log.
  p.fname3 = p.fname2;
  p.fname2 = blankText().replace(0, 5, "p.log");
  for (int m = 1; m <= 3; ++m) {
    // The transition state keeps its -952.5 reaction mode. The product gets 100, 200 and 300, so
    // it has no imaginary mode and gets no note for one.
    p.freq(m, 3) = p.freq(m, 2);
    p.freq(m, 2) = 100.0 * m;
    for (int r = 1; r <= 9; ++r) p.eigv(m, r, 3) = p.eigv(m, r, 2);
  }
  p.geometryFound(3) = true;
  p.modesFound(3) = true;
  // the reactant (slab 1) has atoms 1 and 2 0.5 apart, the product (slab 2)
  // 1.0, the transition state (slab 3) 0.3
  for (int pos = 1; pos <= 9; ++pos) coor.x(pos) = coor.y(pos) = coor.z(pos) = 0.0;
  // The reactant's pair at 0.5 and the transition state's pair at 0.3 are also within 1.164
  // angstrom. Yet the expected notes name only the product's pair, at 1.0.
  coor.z(2) = 0.5;
  coor.z(5) = 1.0;
  coor.z(8) = 0.3;
  // Positions 3, 6 and 9 hold atom 3 of each slab, placed 5 away so that it is never the nearest
  // pair.
  for (int pos : {3, 6, 9}) coor.y(pos) = 5.0;
  EXPECT_EQ(tailNotes(l),
            "kelmar: note: p.log: in the product, atoms 1 (O) and 2 (H), the nearest pair across the fragment "
            "boundary (nreact1 1), lie 1.00 angstrom apart, within bonding distance (1.2 times the sum of their "
            "covalent radii is 1.16 angstrom): the boundary may cut a bond; fragment 1 (atom 1) and fragment 2 "
            "(atoms 2-3) should each be a whole molecule or a single atom\n");
}

}  // namespace
}  // namespace kelmar
