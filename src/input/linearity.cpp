/*
 * Checks whether atoms lie on a straight line and writes notes when the control file's linear
 * flags, or a mode count, disagree with the geometry. fitLine finds the line and the farthest atom
 * from it, and lineTolerance and lengthUnit adapt the check to a geometry in bohr or angstrom.
 * noteLinearFlags runs checkFlag for each fragment and for the whole system. noteModesLeftOut
 * reports modes past nvibm and, when the file's extra mode hints at a linear molecule, advises on
 * the linear flag.
 */
#include "input/linearity.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "input/structurechecks.h"
#include "shared/output.h"

namespace kelmar {
namespace {

// The geometry check's tolerance, in angstrom.
constexpr double kToleranceAngstrom = 0.01;

// Three decimals, in the unit of the geometry.
std::string distanceText(double d) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.3f", d);
  return shown;
}

// Three significant digits followed by the unit, as in "0.01 angstrom".
std::string toleranceText(const Projection& p) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.3g", lineTolerance(p));
  return std::string(shown) + " " + std::string(lengthUnit(p));
}

// One flag against atoms first..last: `flag` names it ("linear1"), `part`
// the atoms it describes ("fragment 1"), `linearEffect` what a flag of 1
// does.
struct FlagCheck {
  const char* flag;
  int value;
  const char* part;
  int first;
  int last;
  const char* linearEffect;
};

void checkFlag(const Projection& p, const Coor& coor, Console& console, const FlagCheck& c) {
  if (c.last - c.first + 1 < 3) return;  // two atoms count the same either way
  const double tolerance = lineTolerance(p);
  const int s = p.projectedSlab();
  const LineFit fit = fitLine(p, coor, s, c.first, c.last, tolerance);
  // Atoms that all lie within the tolerance of each other, or coordinates that overflow, give no
  // note.
  if (!fit.spread || !std::isfinite(fit.offset)) return;
  const bool onLine = fit.offset <= tolerance;
  const bool flagged = c.value == 1;
  // A note only when geometry and flag disagree; any value other than 1 counts as not linear.
  if (onLine == flagged) return;
  const std::string name = structureName(p, s);
  const std::string where = c.part + std::string(" (") + atomRange(c.first, c.last) + ")";
  const std::string line = "the line through atoms " + std::to_string(fit.end1) + " and " +
                           std::to_string(fit.end2) + ", the two farthest apart";
  std::string note = name + ": " + c.flag + " is " + std::to_string(c.value) + ", but " + where;
  if (flagged) {
    note += " does not lie on a line: atom " + std::to_string(fit.farthest) + " lies " + distanceText(fit.offset) +
            " " + std::string(lengthUnit(p)) + " from " + line + " (more than the " + toleranceText(p) +
            " allowed); " + c.flag + " 1 " + c.linearEffect;
  } else {
    note += " lies on a line (every atom within " + toleranceText(p) + " of " + line + "); a linear molecule needs " +
            c.flag + " 1, which " + c.linearEffect;
  }
  writeNote(console, note);
}

}  // namespace

bool countsVibrations(const Projection& p) { return p.reactype.words().modes == ModeCount::Vibrations; }

void noteModesLeftOut(const Projection& p, const Coor& coor, int s, Console& console, std::string_view place,
                      std::string_view what, int mode, double wavenumber) {
  std::string note = std::string(place) + std::string(what) + " go on past the " + std::to_string(p.nvibm) +
                     " that the run reads (nvibm = " + (p.linear == 1 ? "3*natom-5" : "3*natom-6") + "): mode " +
                     std::to_string(mode) + " (" + shortestNumber(wavenumber) + " cm-1) is left out";
  const int linearModes = 3 * p.natom - 5;
  // Advice is given only in a non-linear run whose first left-out mode is number 3*natom-5. For
  // example, with natom 3, nvibm is 3 and mode 4 equals 3*3-5.
  if (p.linear != 1 && mode == linearModes) {
    // what the file's own geometry says: a geometry that says nothing of a
    // line (none read) gets neither advice
    const double tolerance = lineTolerance(p);
    const LineFit fit = fitLine(p, coor, s, 1, p.natom, tolerance);
    if (fit.spread && fit.offset <= tolerance) {
      note += "; a linear molecule has 3*natom-5 = " + std::to_string(linearModes) +
              " modes and needs linear 1 in the control file";
    } else if (fit.spread && std::isfinite(fit.offset)) {
      note += "; the atoms do not lie on a line (atom " + std::to_string(fit.farthest) + " lies " +
              distanceText(fit.offset) + " " + std::string(lengthUnit(p)) + " from the line through atoms " +
              std::to_string(fit.end1) + " and " + std::to_string(fit.end2) +
              "), and a non-linear molecule has 3*natom-6 = " + std::to_string(p.nvibm) +
              " vibrations, so a further mode in the file is probably a translation or rotation";
    }
  }
  writeNote(console, note);
}

LineFit fitLine(const Projection& p, const Coor& coor, int s, int first, int last, double tolerance) {
  // atom a of slab s sits at position natom*(s-1)+a
  const int o = p.natom * (s - 1);
  LineFit fit;
  double widest = 0.0;
  for (int i = first; i <= last; ++i) {
    for (int j = i + 1; j <= last; ++j) {
      const double dx = coor.x(o + j) - coor.x(o + i);
      const double dy = coor.y(o + j) - coor.y(o + i);
      const double dz = coor.z(o + j) - coor.z(o + i);
      const double d2 = dx * dx + dy * dy + dz * dz;
      if (d2 > widest) {
        widest = d2;
        fit.end1 = i;
        fit.end2 = j;
      }
    }
  }
  // Coordinates so large that a distance overflows say nothing of a line.
  const double length = std::sqrt(widest);
  // The negated comparison also returns on a NaN length, leaving spread false.
  if (!(length > tolerance) || !std::isfinite(length)) return fit;
  fit.spread = true;
  // unit vector along the line
  const double ux = (coor.x(o + fit.end2) - coor.x(o + fit.end1)) / length;
  const double uy = (coor.y(o + fit.end2) - coor.y(o + fit.end1)) / length;
  const double uz = (coor.z(o + fit.end2) - coor.z(o + fit.end1)) / length;
  for (int a = first; a <= last; ++a) {
    const double rx = coor.x(o + a) - coor.x(o + fit.end1);
    const double ry = coor.y(o + a) - coor.y(o + fit.end1);
    const double rz = coor.z(o + a) - coor.z(o + fit.end1);
    // the length of r x u is the distance of atom a from the line
    const double cx = ry * uz - rz * uy;
    const double cy = rz * ux - rx * uz;
    const double cz = rx * uy - ry * ux;
    // Example: ends (0,0,0) and (2,0,0) give u = (1,0,0). An atom at (1,0.5,0) has r = (1,0.5,0)
    // and r x u = (0,0,-0.5), so d is 0.5.
    const double d = std::sqrt(cx * cx + cy * cy + cz * cz);
    // Once a NaN distance is stored, no later finite distance replaces it (comparison with NaN is
    // false), so callers detect it with isfinite.
    if (d > fit.offset || std::isnan(d)) {
      fit.offset = d;
      fit.farthest = a;
    }
  }
  return fit;
}

double lineTolerance(const Projection& p) {
  // The tolerance is kept in angstrom and converted when the geometry is read in bohr.
  return geometryInBohr(p) ? kToleranceAngstrom / kBohrInAngstrom : kToleranceAngstrom;
}

std::string_view lengthUnit(const Projection& p) {
  return geometryInBohr(p) ? "bohr" : "angstrom";
}

void noteLinearFlags(const Projection& p, const Coor& coor, Console& console) {
  const char* labels =
      "counts 3n-5 vibrations for it (3n-6 for a non-linear one) in ninit, the count that labels the report's mode "
      "lines";
  // Fragment 1 is atoms 1 to nreact1, and fragment 2 is the rest of the system.
  checkFlag(p, coor, console, {"linear1", p.linear1, "fragment 1", 1, p.nreact1, labels});
  checkFlag(p, coor, console, {"linear2", p.linear2, "fragment 2", p.nreact1 + 1, p.natom, labels});
  // linear decides nvibm only in a gas-phase run
  if (countsVibrations(p)) {
    checkFlag(p, coor, console,
              {"linear", p.linear, "the system", 1, p.natom,
               "reads and projects 3*natom-5 modes (nvibm; 3*natom-6 for a non-linear system)"});
  }
}

}  // namespace kelmar
