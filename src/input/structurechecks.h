// The checks of the structures that the readers loaded, before anything is
// projected: that every structure has its geometry and its frequency
// section, that the files list the same atoms, that a Polyrate file holds
// the structures the run needs, and the note on a fragment boundary that
// cuts a bond; with what their messages say of a structure.
#pragma once

#include <functional>
#include <string>

#include "shared/projection.h"
#include "shared/runend.h"

namespace kelmar {

// What the file of slab s looks like when it looks like another kind of
// file than the reader takes (see fileKindHint); empty otherwise, and for
// every slab when no hints are given. The stream that reads the file works
// it out from the file's first lines; the checks only ask.
using FileHints = std::function<std::string(int slab)>;

// "poly.out" for a file of one structure, "poly.out (structure 2)" when the
// file holds every structure of the run.
std::string structureName(const Projection& p, int s);
// "atom 4", "atoms 1-3".
std::string atomRange(int first, int last);
// Whether the reader's files give their geometries in bohr (Molpro,
// Polyrate) rather than in angstrom (Gaussian, VASP-derived).
bool geometryInBohr(const Projection& p);
inline constexpr double kBohrInAngstrom = 0.529177210903;  // CODATA 2018

// " (" and the hint of slab s, then ")"; empty when there is none.
std::string hintOf(const FileHints& hints, int s);

// Ends the run when slab s lists an element other than slab 1 for some
// atom, where both files give their atoms' elements: the projections would
// pair unlike atoms. Not for VASP-derived files, whose labels are free
// text. The files' masses are not compared: another isotope of the same
// element is a choice.
void checkSameAtoms(const Projection& p, int s);

// Whether the run uses the control file's masses as typed: the Molpro and
// VASP-derived readers do, while the Gaussian reader replaces them with its
// files' Thermochemistry masses and the Polyrate reader with its file's
// atomic information.
bool massesFromControlFile(const Projection& p);

// A note, in a run that uses the control file's masses, listing the atoms
// whose mass fits no isotope of the element that a structure file gives
// them (see massFitsElement): masses typed in another order than the files'
// atoms. Each atom is compared with the first slab that gives its element
// (slab 1 where the files' elements have been compared). A mass that is not
// positive is left to the loading tail, which ends the run on it.
void noteMassesUnlikeElements(const Projection& p, Console& console);

// Ends the run when the file of slab s holds no frequency section (its
// reader never met the marker of one), which gives the modes: the
// frequencies were not run on that structure, or the file was cut before
// them. Not for a file that looks like another program's, whose messages
// say that instead. This is the one place that decides it; it is asked
// where a missing section first shows: a Molpro file without its geometry
// (which the frequency section gives), and the modes of each slab.
void checkFrequencySection(const Projection& p, const FileHints& hints, int s);

// Every structure needs a geometry, and a Polyrate file the structures that
// the run projects.
void checkStructures(const Projection& p, const FileHints& hints);

// In a gas-phase run of two fragments, a note when the nearest atoms across
// the fragment boundary in the projected structure lie within bonding
// distance.
void noteBondAcrossFragments(const Projection& p, const Coor& coor, Console& console);

}  // namespace kelmar
