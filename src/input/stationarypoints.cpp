#include "input/stationarypoints.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "input/structurechecks.h"
#include "shared/output.h"

namespace kelmar {

Imaginary imaginaryMode(const Projection& p, int m, int s) {
  switch (p.software.words().reader) {
    case Reader::Gaussian:
    case Reader::Vasp:
      return p.freq(m, s) < 0.0 ? Imaginary::Yes : Imaginary::No;
    case Reader::Molpro:
      // a mode that no section stored is none the file lists
      return p.modeSection(m, s) == ModeSection::Imaginary ? Imaginary::Yes
             : p.modeSection(m, s) == ModeSection::None    ? Imaginary::Unknown
                                                           : Imaginary::No;
    case Reader::Polyrate:
    case Reader::None:
      break;
  }
  return Imaginary::Unknown;
}

namespace {

bool isSmall(const Projection& p, int m, int s) { return std::fabs(p.freq(m, s)) < kSmallImaginary; }

// The imaginary modes of slab s: among the modes the run reads (1..nvibm),
// and in a Molpro file among all it may list (1..nmode), whose imaginary
// section follows the real modes.
std::vector<int> imaginaryModes(const Projection& p, int s) {
  const int last = p.software.words().reader == Reader::Molpro ? p.nmode : p.nvibm;
  std::vector<int> modes;
  for (int m = 1; m <= last; ++m) {
    if (imaginaryMode(p, m, s) == Imaginary::Yes) modes.push_back(m);
  }
  return modes;
}

// "mode 1 (-18.85)", "modes 1 (-444.62) and 2 (-55.78)": the modes with their
// stored wavenumbers, the first six of a longer list.
std::string modesWithWavenumbers(const Projection& p, const std::vector<int>& modes, int s) {
  std::string text = modes.size() == 1 ? "mode " : "modes ";
  const std::size_t shown = std::min<std::size_t>(modes.size(), 6);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += i + 1 == modes.size() ? " and " : ", ";
    text += std::to_string(modes[i]) + " (" + shortestNumber(p.freq(modes[i], s)) + ")";
  }
  if (shown < modes.size()) text += " and " + std::to_string(modes.size() - shown) + " more";
  return text;
}

// Whether the run reads all 3*natom modes (a surface run), which hold the
// translations and rotations too: their wavenumbers are near zero for a
// molecule that no surface holds, and may come out imaginary.
bool readsTranslations(const Projection& p) { return p.reactype.words().modes == ModeCount::AllCartesian; }

// What a small imaginary wavenumber says of a structure.
std::string looseOptimisation(const Projection& p) {
  std::string text =
      "usually comes from a loose optimisation or numerical noise, not from a reaction mode: the structure is "
      "probably not fully optimised (tighten the optimisation)";
  if (readsTranslations(p)) {
    text += ", unless such a mode is a translation or rotation of a molecule that no surface holds, which the "
            "3*natom modes of a surface run include";
  }
  return text;
}

// "; modes 10 (-0.75) and 11 (-1.87), below 100 cm-1, more likely come from
// ...": the small imaginary modes beside large ones.
std::string smallBesideLarge(const Projection& p, const std::vector<int>& small, int s) {
  std::string text = "; " + modesWithWavenumbers(p, small, s) + ", below 100 cm-1, more likely come" +
                     (small.size() == 1 ? "s" : "") + " from a loose optimisation or numerical noise";
  if (readsTranslations(p)) {
    text += ", or from a translation or rotation of a molecule that no surface holds";
  }
  return text;
}

// The modes of `modes` whose wavenumbers are small (`small` true) or not.
std::vector<int> bySize(const Projection& p, const std::vector<int>& modes, int s, bool small) {
  std::vector<int> chosen;
  for (int m : modes) {
    if (isSmall(p, m, s) == small) chosen.push_back(m);
  }
  return chosen;
}

// The note on a transition state with more than one imaginary mode. Its
// reaction mode (or, when that is none of them, the largest) is its own;
// a further one that is large makes a saddle point of higher order, a
// further one that is small is most likely noise.
std::string transitionStateNote(const Projection& p, const std::vector<int>& modes, const std::string& count) {
  const int s = p.itrans;
  int own = modes.front();
  for (int m : modes) {
    if (std::fabs(p.freq(m, s)) > std::fabs(p.freq(own, s))) own = m;
  }
  if (std::find(modes.begin(), modes.end(), p.nimag) != modes.end()) own = p.nimag;
  std::vector<int> further;
  for (int m : modes) {
    if (m != own) further.push_back(m);
  }
  const std::vector<int> small = bySize(p, further, s, true);
  const bool higherOrder = small.size() < further.size();
  std::string note = std::string(p.slabFileName(s)) + ": the transition state " +
                     (p.software.words().reader == Reader::Molpro ? "lists " : "has ") + count +
                     modesWithWavenumbers(p, modes, s) + ": a transition state has one, its reaction mode";
  if (higherOrder) {
    note += "; the file may hold a saddle point of higher order";
    if (!small.empty()) note += smallBesideLarge(p, small, s);
    return note;
  }
  return note + " (mode " + std::to_string(own) + "); " + modesWithWavenumbers(p, small, s) +
         (small.size() == 1 ? " lies" : " lie") + " below 100 cm-1, and an imaginary wavenumber that small " +
         looseOptimisation(p);
}

}  // namespace

int noteReactionMode(const Projection& p, Console& console) {
  const Reader reader = p.software.words().reader;
  const double reaction = p.freq(p.nimag, p.itrans);
  const bool zero = reaction == 0.0;
  const bool lowZero = reader == Reader::Molpro && p.modeSection(p.nimag, p.itrans) == ModeSection::LowZero;
  const bool notImaginary = imaginaryMode(p, p.nimag, p.itrans) == Imaginary::No;  // a NaN included
  if (!zero && !lowZero && !notImaginary) return 0;
  // The Molpro reader stores a zero wavenumber negated: it is 0 all the same.
  std::string note = structureName(p, p.itrans) + ": the reaction mode of the transition state (mode " +
                     std::to_string(p.nimag) + ") has the wavenumber " + shortestNumber(zero ? 0.0 : reaction);
  if (zero) {
    note += ": a zero wavenumber belongs to a translation or rotation, not to a reaction mode";
  } else if (lowZero) {
    note += ", a mode of the file's \"Normal Modes of low/zero frequencies\" section (printed " +
            shortestNumber(-reaction) +
            ", stored negated): a low/zero mode belongs to a translation or rotation, not to a reaction mode";
    const std::vector<int> imaginary = imaginaryModes(p, p.itrans);
    if (imaginary.empty()) {
      note += "; the file lists no imaginary mode";
    } else {
      note += imaginary.size() == 1 ? "; the file's imaginary mode is " : "; the file's imaginary modes are ";
      note += modesWithWavenumbers(p, imaginary, p.itrans);
    }
  } else {
    note += reaction < 0.0 ? ", which the file lists among its real modes" : ", which is not negative";
    note += ": the file may hold a minimum, not a transition state";
  }
  // A large imaginary mode at that place in the projected structure says
  // that the two files have probably been given in each other's place; a
  // small one says nothing of the kind.
  const int s = p.projectedSlab();
  const double projected = p.freq(p.nimag, s);
  const bool swapped = imaginaryMode(p, p.nimag, s) == Imaginary::Yes && !isSmall(p, p.nimag, s);
  if (swapped) {
    const char* role = p.iprod == 1 ? "product" : "reactant";
    note += "; mode " + std::to_string(p.nimag) + " of " + std::string(p.slabFileName(s)) + ", the " + role +
            " file, has the wavenumber " + shortestNumber(projected) + ": the files may be given in the wrong order (lines " +
            std::to_string(p.fnameLine(s)) + " and " + std::to_string(p.fnameLine(p.itrans)) +
            " of the control file name the " + role + " and then the transition state)";
  }
  writeNote(console, note);
  return swapped ? s : 0;
}

void noteStationaryPoints(const Projection& p, int noted, Console& console) {
  const Reader reader = p.software.words().reader;
  const bool molpro = reader == Reader::Molpro;
  const std::string section = " in its \"Normal Modes of imaginary frequencies\" section";
  for (int s = 1; s <= p.itrans; ++s) {
    const std::vector<int> modes = imaginaryModes(p, s);
    const std::string how = molpro               ? section
                            : modes.size() == 1 ? " (a negative wavenumber)"
                                                : " (negative wavenumbers)";
    const std::string count = std::to_string(modes.size()) + " imaginary modes" + how + ", ";
    if (s == p.itrans) {
      if (modes.size() >= 2) writeNote(console, transitionStateNote(p, modes, count));
      continue;
    }
    if (modes.empty() || s == noted) continue;
    const std::string role = s == 2 ? "product" : "reactant";
    std::string note = std::string(p.slabFileName(s)) + ": the " + role + " " + (molpro ? "lists " : "has ") +
                       (modes.size() == 1 ? "an imaginary mode" + how + ", " : count) +
                       modesWithWavenumbers(p, modes, s) + ": a " + role + " is a minimum, without imaginary modes; ";
    const std::vector<int> large = bySize(p, modes, s, false);
    const std::vector<int> small = bySize(p, modes, s, true);
    if (p.slabFileName(s) == p.slabFileName(p.itrans)) {
      note += "lines " + std::to_string(p.fnameLine(s)) + " and " + std::to_string(p.fnameLine(p.itrans)) +
              " of the control file name this file for the " + role + " and for the transition state";
    } else if (large.empty()) {
      note += "an imaginary wavenumber below 100 cm-1 " + looseOptimisation(p);
    } else {
      note += "the file may hold a transition state";
      if (!small.empty()) {
        note += (large.size() == 1 ? ", whose reaction mode would be " + modesWithWavenumbers(p, large, s)
                                   : " (" + modesWithWavenumbers(p, large, s) + ")") +
                smallBesideLarge(p, small, s);
      }
    }
    writeNote(console, note);
  }
}

}  // namespace kelmar
