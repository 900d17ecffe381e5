// The chemical elements by atomic number: their symbols, for the files that
// name an atom by its symbol, and the element data that the checks of a
// structure use.
#pragma once

#include <string_view>

namespace kelmar {

// The highest atomic number known here.
inline constexpr int kMaxElement = 118;

// The symbol of element z ("H", "He", ...); empty outside 1..kMaxElement.
std::string_view elementSymbol(int z);

// The atomic number of an element symbol, its letters in any case ("CL" and
// "cl" are chlorine); 0 for a text that is no element symbol.
int elementOfSymbol(std::string_view symbol);

// The atomic number of a text that is an element symbol exactly as it is
// written, with a capital and a small letter ("H", "Pt"); 0 for any other
// text ("h", "PT", "H1", "X").
int elementOfExactSymbol(std::string_view symbol);

// The highest atomic number with a covalent radius and a standard mass here.
inline constexpr int kMaxElementData = 96;

// The single-bond covalent radius of element z in angstrom; 0 outside
// 1..kMaxElementData, where none is known here.
double covalentRadius(int z);

// The standard atomic weight of element z (the mass number of its
// longest-lived isotope for an element without a stable one); 0 outside
// 1..kMaxElementData.
double standardMass(int z);

// The heaviest element whose isotopes found in nature are known here (lead).
inline constexpr int kMaxNaturalElement = 82;

// The lightest and the heaviest mass number of the isotopes of an element
// found in nature.
struct MassNumbers {
  int lightest = 0;
  int heaviest = 0;
};

// The mass numbers of element z's isotopes found in nature (its stable
// isotopes and the primordial ones such as 40K, tritium for hydrogen);
// {0, 0} for an element without a stable isotope (Tc, Pm, and from Z 83 on)
// and outside 1..kMaxNaturalElement.
MassNumbers naturalMassNumbers(int z);

// Whether an atom of element z may have the mass `mass` (in u): the mass
// lies within 0.5 of the element's natural mass numbers, so that every
// isotope found in nature fits (D and T as well as 1H) and the mass of
// another element mostly does not; a mass that is not a finite number lies
// within no range. An element without natural mass numbers here has
// nothing to contradict a mass with: every mass fits it.
bool massFitsElement(int z, double mass);

// The element 1..kMaxElementData whose standard mass is nearest `mass` (the
// lighter one of two equally near); 0 for a mass that is not a finite
// positive number.
int elementOfMass(double mass);

}  // namespace kelmar
