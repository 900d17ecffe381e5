// The loading tail, run after every reader: the fragment masses, the echo of
// the masses, geometries and frequencies, the unit mode vectors of Gaussian
// and Molpro files, the transition state's imaginary frequency and reaction
// mode, and the checks of what the readers left: the notes on a reactant or
// product that is no minimum, a transition state that is no first-order
// saddle point, and a fragment boundary that cuts a bond.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "input/input.h"
#include "input/stationarypoints.h"
#include "input/structurechecks.h"
#include "shared/output.h"

namespace kelmar {

namespace {

// The Polyrate and VASP-derived files carry unit mode vectors, which are
// projected as read: a mode without any component is one the file does not
// hold, and a norm far from 1 says that the file was not read as it was
// written.
void checkModesAsRead(const Projection& p, const FileHints& hints, Console& console) {
  double lightest = p.amass(1);
  double heaviest = p.amass(1);
  for (int a = 2; a <= p.natom; ++a) {
    lightest = std::min(lightest, p.amass(a));
    heaviest = std::max(heaviest, p.amass(a));
  }
  for (int s = 1; s <= p.itrans; ++s) {
    checkFrequencySection(p, hints, s);
    bool noted = false;
    for (int m = 1; m <= p.nvibm; ++m) {
      double sum = 0.0;
      for (int r = 1; r <= p.nmode; ++r) sum = sum + p.eigv(m, r, s) * p.eigv(m, r, s);
      double norm = std::sqrt(sum);
      if (norm == 0.0) {
        rejectInput(structureName(p, s) + ": mode " + std::to_string(m) +
                    " has no nonzero component (the file holds fewer than the " + std::to_string(p.nvibm) +
                    " modes (nvibm) that the run projects, or an empty mode)" + hintOf(hints, s));
      }
      if (!noted && !(std::fabs(norm - 1.0) <= 0.01)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.6g", norm);
        std::string note = structureName(p, s) + ": mode " + std::to_string(m) + " has the norm " + shown +
                           " as read, not 1; its modes are projected as read, so the file may not have the "
                           "expected layout (check natom and the file's lines)";
        // An OUTCAR prints every mode twice, the second time divided by the
        // square roots of the masses: a unit vector so divided has a norm
        // between 1/sqrt of the largest mass and 1/sqrt of the smallest.
        if (p.software.words().reader == Reader::Vasp && norm >= 0.99 / std::sqrt(heaviest) &&
            norm <= 1.01 / std::sqrt(lightest)) {
          note += ", or its vectors come from the OUTCAR's block \"after division by SQRT(mass)\", which are not "
                  "unit vectors: take them from the first \"Eigenvectors and eigenvalues of the dynamical matrix\" "
                  "block";
        }
        writeNote(console, note);
        noted = true;
      }
    }
  }
}

}  // namespace

void loadingtail(Projection& p, Coor& coor, Console& console, const FileHints& hints) {
  Output& out = console.out;
  const int n = p.natom;

  // Every mass weights a mode vector or a centre of mass later on.
  for (int a = 1; a <= n; ++a) {
    if (!(p.amass(a) > 0.0)) {
      rejectInput(p.placeOf(p.massOrigin(a)) + ": atom " + std::to_string(a) + " has the mass " +
                  shortestNumber(p.amass(a)) + "; every mass must be positive");
    }
  }
  checkStructures(p, hints);

  // fragment masses
  p.tmass1 = 0.0;
  for (int a = 1; a <= p.nreact1; ++a) p.tmass1 = p.tmass1 + p.amass(a);
  p.tmass2 = 0.0;
  for (int a = p.nreact1 + 1; a <= n; ++a) p.tmass2 = p.tmass2 + p.amass(a);
  p.tmass = p.tmass1 + p.tmass2;

  // masses and geometries, slab by slab
  out.free({});
  out.free({"atomic mass, cartesian coordinates"});
  out.free({});
  for (int s = 1; s <= p.itrans; ++s) {
    for (int a = 1; a <= n; ++a) {
      int pos = n * (s - 1) + a;
      out.fixed(layoutSixF15(), {p.amass(a), coor.x(pos), coor.y(pos), coor.z(pos)});
    }
    out.free({});
  }

  // frequencies, one column per slab
  out.free({"frequencies for stationary points"});
  out.free({});
  std::vector<OutItem> row;
  for (int m = 1; m <= p.nvibm; ++m) {
    row.clear();
    for (int s = 1; s <= p.itrans; ++s) row.emplace_back(p.freq(m, s));
    out.fixed(layoutHundredF15(), row);
  }
  out.free({});

  // Gaussian and Molpro modes become unit mode vectors (the test looks at
  // the software's words, not at the reader that ran); the other programs'
  // modes are projected as read, and only checked.
  if (!p.software.words().weightsModes) {
    checkModesAsRead(p, hints, console);
  } else {
    for (int s = 1; s <= p.itrans; ++s) {
      checkFrequencySection(p, hints, s);
      for (int m = 1; m <= p.nvibm; ++m) {
        for (int a = 1; a <= n; ++a) {
          double w = std::sqrt(p.amass(a));
          for (int r = 3 * a - 2; r <= 3 * a; ++r) p.eigv(m, r, s) = p.eigv(m, r, s) * w;
        }
        double sum = 0.0;
        for (int r = 1; r <= 3 * n; ++r) sum = sum + p.eigv(m, r, s) * p.eigv(m, r, s);
        double norm = std::sqrt(sum);
        if (norm == 0.0) {
          rejectInput(std::string(p.slabFileName(s)) + ": mode " + std::to_string(m) +
                      " has no nonzero component, so it cannot be normalised (the file holds fewer modes than "
                      "the control file's atom count needs)" + hintOf(hints, s));
        }
        double q = 1.0 / norm;
        for (int r = 1; r <= p.nmode; ++r) p.eigv(m, r, s) = p.eigv(m, r, s) * q;
      }
    }
  }

  out.free({"imaginary frequency at TS"});
  out.free({p.freq(p.nimag, p.itrans)});
  out.free({});
  noteStationaryPoints(p, noteReactionMode(p, console), console);
  noteBondAcrossFragments(p, coor, console);

  out.free({"normal mode vector for reaction mode"});
  for (int a = 1; a <= n; ++a) {
    out.fixed(layoutThreeF10(), {p.eigv(p.nimag, 3 * a - 2, p.itrans), p.eigv(p.nimag, 3 * a - 1, p.itrans),
                                 p.eigv(p.nimag, 3 * a, p.itrans)});
  }
  out.free({});
}

}  // namespace kelmar
