// The linearity flags against what the structure files hold: the modes that
// a gas-phase run leaves unread when a file has more than nvibm, and the
// flags against the geometry of the structure that is projected, whose
// modes they count and label. Both only write notes: a
// linear reactant complex with a bent transition state holds different mode
// counts, and a flag may be set on purpose.
#pragma once

#include <string>
#include <string_view>

#include "shared/projection.h"
#include "shared/runend.h"

namespace kelmar {

// Whether the run counts the vibrations of a molecule (a gas-phase run,
// nvibm 3*natom-6, or 3*natom-5 by the linear flag): the only kind of run
// in which a file's modes can go on past nvibm without a word, and in which
// the linear flag decides nvibm.
bool countsVibrations(const Projection& p);

// The note on the file of slab s whose modes go on past nvibm: `place`
// ("name, line N: " or "name: "), what goes on (`what`, "the file's
// modes"), and the first mode left out with its wavenumber. When that mode
// is mode 3*natom-5 of a run with linear 0, it adds what the structure's
// geometry says of it: a linear molecule has that mode and needs linear 1;
// a non-linear one has 3*natom-6 vibrations, so the file's further mode is
// probably a translation or rotation.
void noteModesLeftOut(const Projection& p, const Coor& coor, int s, Console& console, std::string_view place,
                      std::string_view what, int mode, double wavenumber);

// How far atoms first..last of slab s lie from a line: the largest distance
// of an atom from the line through the two atoms farthest apart. `spread`
// is false when every atom lies within `tolerance` of another (a geometry
// of one point, or none read), which says nothing about a line.
struct LineFit {
  bool spread = false;
  int end1 = 0;  // the two atoms farthest apart
  int end2 = 0;
  int farthest = 0;     // the atom farthest from their line (0 when all lie on it)
  double offset = 0.0;  // its distance from the line
};
LineFit fitLine(const Projection& p, const Coor& coor, int s, int first, int last, double tolerance);

// The tolerance of the geometry check in the length unit of the reader's
// files (0.01 angstrom; bohr for Molpro and Polyrate), and that unit.
double lineTolerance(const Projection& p);
std::string_view lengthUnit(const Projection& p);

// Compares linear1, linear2 and (in a gas-phase run) linear with the
// geometry of the projected structure, for the fragments and the system of
// three atoms or more, and notes a flag of 1 on atoms that do not lie on a
// line within the tolerance, and a flag of another value on atoms that do.
void noteLinearFlags(const Projection& p, const Coor& coor, Console& console);

}  // namespace kelmar
