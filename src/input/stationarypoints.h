// The structures as stationary points: a reactant or product is a minimum,
// without imaginary modes, and a transition state a first-order saddle
// point, whose one imaginary mode is its reaction mode. The notes here say
// where the loaded frequencies disagree; they change nothing that is read
// or projected.
#pragma once

#include "shared/projection.h"
#include "shared/runend.h"

namespace kelmar {

// Whether mode m of slab s is an imaginary mode, as far as the way the
// file's program shows one is known: Gaussian prints its wavenumber
// negative, and a VASP-derived mode file gives it negated; a Molpro file
// lists it in its section of imaginary modes (its reader stores the
// low/zero wavenumbers negated too, so the sign does not tell); how
// Polyrate shows one is not known here.
enum class Imaginary { Yes, No, Unknown };
Imaginary imaginaryMode(const Projection& p, int m, int s);

// An imaginary wavenumber below this magnitude (cm-1) is taken for what it
// usually is: numerical noise or a loosely optimised structure, rather than
// a reaction mode, which is hundreds of cm-1.
inline constexpr double kSmallImaginary = 100.0;

// A note when the transition state's reaction mode is no imaginary mode
// (its wavenumber is not negative, is zero, or comes from a Molpro file's
// low/zero section); when the projected structure has a large imaginary
// mode at that place, the note says that the files may be given in the
// wrong order, and the slab of that structure is returned (0 otherwise),
// so that noteStationaryPoints says nothing more of it.
int noteReactionMode(const Projection& p, Console& console);

// A note on a reactant or product with imaginary modes, and on a transition
// state with more than one; slab `noted` has had its note already.
void noteStationaryPoints(const Projection& p, int noted, Console& console);

}  // namespace kelmar
