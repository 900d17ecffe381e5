#include "input/structurechecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/elements.h"

namespace kelmar {

std::string structureName(const Projection& p, int s) {
  std::string name(p.slabFileName(s));
  if (p.software.words().reader == Reader::Polyrate) name += " (structure " + std::to_string(s) + ")";
  return name;
}

std::string atomRange(int first, int last) {
  return first == last ? "atom " + std::to_string(first)
                       : "atoms " + std::to_string(first) + "-" + std::to_string(last);
}

bool geometryInBohr(const Projection& p) {
  const Reader reader = p.software.words().reader;
  return reader == Reader::Molpro || reader == Reader::Polyrate;
}

std::string hintOf(const FileHints& hints, int s) {
  const std::string hint = hints ? hints(s) : std::string();
  return hint.empty() ? std::string() : " (" + hint + ")";
}

namespace {

// "C (atomic number 6)"; "atomic number 167" for a number that names no
// element.
std::string elementName(int z) {
  const std::string_view symbol = elementSymbol(z);
  const std::string number = "atomic number " + std::to_string(z);
  return symbol.empty() ? number : std::string(symbol) + " (" + number + ")";
}

}  // namespace

void checkSameAtoms(const Projection& p, int s) {
  // The labels of a VASP-derived file are free text that the format leaves
  // unchecked: a label that happens to be an element symbol need not name
  // the atom's element, so unlike labels never end a run. They serve the
  // notes alone.
  if (p.software.words().reader == Reader::Vasp) return;
  for (int a = 1; a <= p.natom; ++a) {
    const AtomElement& first = p.element(a, 1);
    const AtomElement& later = p.element(a, s);
    if (first.z == 0 || later.z == 0 || first.z == later.z) continue;
    const std::string atom = "atom " + std::to_string(a);
    // An atomic number that names no element comes from a damaged file,
    // not from atoms in another order: the message names that file.
    const auto damaged = [&](int slab, const AtomElement& element, int otherSlab, const AtomElement& other) {
      rejectInput(p.placeOf(Origin{slab, element.line}) + ": " + atom + " has the atomic number " +
                  std::to_string(element.z) + ", which names no element: the file is damaged (in " +
                  p.placeOf(Origin{otherSlab, other.line}) + ", " + atom + " is " + elementName(other.z) + ")");
    };
    if (elementSymbol(later.z).empty()) damaged(s, later, 1, first);
    if (elementSymbol(first.z).empty()) damaged(1, first, s, later);
    rejectInput(p.placeOf(Origin{s, later.line}) + ": " + atom + " is " + elementName(later.z) + ", but in " +
                p.placeOf(Origin{1, first.line}) + ", it is " + elementName(first.z) +
                ": the structure files must list the same atoms in the same order");
  }
}

bool massesFromControlFile(const Projection& p) {
  const Reader reader = p.software.words().reader;
  return reader == Reader::Molpro || reader == Reader::Vasp;
}

void noteMassesUnlikeElements(const Projection& p, Console& console) {
  if (!massesFromControlFile(p)) return;
  struct Unlike {
    int atom;
    Origin element;  // where a file gives the atom's element
    int z;
  };
  std::vector<Unlike> unlike;
  for (int a = 1; a <= p.natom; ++a) {
    if (!(p.amass(a) > 0.0)) continue;
    for (int s = 1; s <= p.itrans && s <= kMaxSlabs; ++s) {
      const AtomElement& element = p.element(a, s);
      if (element.z == 0) continue;
      if (!massFitsElement(element.z, p.amass(a))) unlike.push_back({a, Origin{s, element.line}, element.z});
      break;
    }
  }
  if (unlike.empty()) return;

  // the control-file lines of the masses listed
  long first = p.massOrigin(unlike.front().atom).line;
  long last = first;
  for (const Unlike& u : unlike) {
    first = std::min(first, p.massOrigin(u.atom).line);
    last = std::max(last, p.massOrigin(u.atom).line);
  }
  std::string note = first == last ? p.placeOf(Origin{0, first})
                                   : "standard input, lines " + std::to_string(first) + "-" + std::to_string(last);
  // the file that gives the elements, when one file gives them all
  bool oneFile = true;
  for (const Unlike& u : unlike) oneFile = oneFile && u.element.slab == unlike.front().element.slab;
  const std::size_t count = unlike.size();
  const std::string files =
      oneFile ? std::string(p.slabFileName(unlike.front().element.slab)) + " gives" : "the structure files give";
  note += count == 1 ? ": the mass of 1 atom fits no isotope of its element, as " + files + " it: "
                     : ": the masses of " + std::to_string(count) + " atoms fit no isotope of their elements, as " +
                           files + " them: ";
  constexpr std::size_t kListed = 5;
  for (std::size_t i = 0; i < count && i < kListed; ++i) {
    const Unlike& u = unlike[i];
    const std::string where = oneFile ? "line " + std::to_string(u.element.line) : p.placeOf(u.element);
    note += (i == 0 ? "atom " : "; atom ") + std::to_string(u.atom) + " is " + std::string(elementSymbol(u.z)) +
            " (" + where + "), of standard mass " + shortestNumber(standardMass(u.z)) + ", but has the mass " +
            shortestNumber(p.amass(u.atom));
  }
  if (count > kListed) note += "; and " + std::to_string(count - kListed) + " more";
  writeNote(console, note + ": the masses of the control file must follow the order of the atoms in the "
                            "structure files");
}

namespace {

// The message for a structure whose file holds no frequency section (the
// reader never met its marker), which gives the modes: the frequencies were
// not run on that structure, or the file was cut before them. Not for a
// file that looks like another program's: that is said instead.
std::string noFrequencySection(const Projection& p, int s) {
  const char* what = "";
  switch (p.software.words().reader) {
    case Reader::Gaussian:
      what = "the file holds no frequency section (no line with \"normal coordinates:\")";
      break;
    case Reader::Molpro:
      what = p.geometryFound(s) ? "the file holds no frequency section (no line with \"Normal Modes\")"
                                : "the file holds no frequency section (no line with \"CALCULATION OF NORMAL "
                                  "MODES\" or \"Normal Modes\"), which gives the geometry and the modes";
      break;
    case Reader::Polyrate:
      what = "the file holds no frequency section for this structure (no \"Frequencies and normalized "
             "eigenvector\" section after its geometry section)";
      break;
    case Reader::Vasp:
      what = "the file holds no modes (its mode count is not above 0)";
      break;
    case Reader::None:
      break;
  }
  return structureName(p, s) + ": " + what +
         ": the modes come from a frequency calculation, which must be run on the structure";
}

}  // namespace

void checkFrequencySection(const Projection& p, const FileHints& hints, int s) {
  if (p.modesFound(s) || !hintOf(hints, s).empty()) return;
  rejectInput(noFrequencySection(p, s));
}

// Only the Gaussian and Molpro readers can finish a file without a
// geometry, and only a Polyrate file decides how many structures there are.
void checkStructures(const Projection& p, const FileHints& hints) {
  const Reader reader = p.software.words().reader;
  const bool gaussian = reader == Reader::Gaussian;
  if (gaussian || reader == Reader::Molpro) {
    for (int s = 1; s <= p.itrans; ++s) {
      if (p.geometryFound(s)) continue;
      // a Molpro file gives its geometry in the frequency section
      if (!gaussian) checkFrequencySection(p, hints, s);
      rejectInput(std::string(p.slabFileName(s)) + ": the file gives no geometry for its structure: " +
                  (gaussian ? (p.modesFound(s) ? "it holds no \"Coordinates (Angstroms)\" table before its "
                                                 "frequency section (a table after it belongs to a later job)"
                                               : "it holds no \"Coordinates (Angstroms)\" table")
                            : "it holds no geometry section (\"CALCULATION OF NORMAL MODES\" and the atomic "
                              "coordinates after it)") +
                  hintOf(hints, s));
    }
  }
  // The last structure of a Polyrate file is the transition state, so a
  // file short of one would project the transition state (or a slab never
  // loaded) on itself. A surface run projects no product: a product run of
  // one stops before its report, which two structures reach as well as
  // three.
  const bool surfaceProductRun = p.iprod == 1 && p.reactype.words().translations == Translations::Molecular;
  const int needed = p.iprod == 1 && !surfaceProductRun ? 3 : 2;
  if (reader == Reader::Polyrate && p.itrans < needed) {
    rejectInput(std::string(p.slabFileName(1)) + ": the file holds " + std::to_string(p.itrans) +
                " structure" + (p.itrans == 1 ? "" : "s") + " (\" Initial guess \" and \" Initial saddle \" "
                "sections), but a " + (needed == 3 ? "product" : surfaceProductRun ? "surface" : "reactant") +
                " run needs " + std::to_string(needed) +
                (needed == 3 ? ": the reactant, the product and then the transition state"
                             : ": the reactant and then the transition state"));
  }
}

// Two fragments that are separate molecules: in the structure that is
// projected, the nearest atoms on either side of the fragment boundary
// should not be bonded. They count as bonded when they lie closer than 1.2
// times the sum of their covalent radii. The elements are
// those the file gives, or else the element whose standard mass is nearest
// the atom's mass; a pair with an element that has no radius here is left
// out. Gaussian and VASP-derived geometries are in angstrom, Molpro and
// Polyrate geometries in bohr.
void noteBondAcrossFragments(const Projection& p, const Coor& coor, Console& console) {
  if (p.reactype.words().translations != Translations::Relative) return;
  const int n = p.natom;
  const int k = p.nreact1;
  const int s = p.projectedSlab();
  if (k < 1 || k > n - 1 || s >= p.itrans) return;
  const bool bohr = geometryInBohr(p);
  constexpr double kBondFactor = 1.2;

  std::vector<int> z(std::size_t(n) + 1, 0);
  for (int a = 1; a <= n; ++a) {
    z[std::size_t(a)] = p.element(a, s).z != 0 ? p.element(a, s).z : elementOfMass(p.amass(a));
  }
  int first = 0;
  int second = 0;
  double nearest = 0.0;  // squared, in the file's unit
  for (int i = 1; i <= k; ++i) {
    if (covalentRadius(z[std::size_t(i)]) == 0.0) continue;
    const int pi = n * (s - 1) + i;
    for (int j = k + 1; j <= n; ++j) {
      if (covalentRadius(z[std::size_t(j)]) == 0.0) continue;
      const int pj = n * (s - 1) + j;
      const double dx = coor.x(pi) - coor.x(pj);
      const double dy = coor.y(pi) - coor.y(pj);
      const double dz = coor.z(pi) - coor.z(pj);
      const double d2 = dx * dx + dy * dy + dz * dz;
      if (first == 0 || d2 < nearest) {
        first = i;
        second = j;
        nearest = d2;
      }
    }
  }
  if (first == 0) return;
  const double distance = std::sqrt(nearest);
  const double angstrom = bohr ? distance * kBohrInAngstrom : distance;
  const int zi = z[std::size_t(first)];
  const int zj = z[std::size_t(second)];
  const double limit = kBondFactor * (covalentRadius(zi) + covalentRadius(zj));
  if (!(angstrom < limit)) return;

  char apart[96];
  if (bohr) {
    std::snprintf(apart, sizeof apart, "%.2f bohr (%.2f angstrom)", distance, angstrom);
  } else {
    std::snprintf(apart, sizeof apart, "%.2f angstrom", angstrom);
  }
  char bound[32];
  std::snprintf(bound, sizeof bound, "%.2f", limit);
  writeNote(console, structureName(p, s) + ": in the " + (s == 2 ? "product" : "reactant") + ", atoms " +
                         std::to_string(first) + " (" + std::string(elementSymbol(zi)) + ") and " +
                         std::to_string(second) + " (" + std::string(elementSymbol(zj)) +
                         "), the nearest pair across the fragment boundary (nreact1 " + std::to_string(k) +
                         "), lie " + apart + " apart, within bonding distance (1.2 times the sum of their covalent "
                         "radii is " + bound + " angstrom): the boundary may cut a bond; fragment 1 (" +
                         atomRange(1, k) + ") and fragment 2 (" + atomRange(k + 1, n) +
                         ") should each be a whole molecule or a single atom");
}

}  // namespace kelmar
