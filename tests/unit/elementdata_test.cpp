// Covalent radii, standard masses, the element nearest a mass, and whether
// a mass fits an element.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shared/elements.h"

namespace kelmar {
namespace {

TEST(ElementData, RadiiAndMassesOfKnownElements) {
  const struct {
    int z;
    double radius;
    double mass;
  } cases[] = {
      {1, 0.31, 1.008},    {6, 0.76, 12.011},   {8, 0.66, 15.999},  {16, 1.05, 32.06},
      {26, 1.32, 55.845},  {53, 1.39, 126.90},  {79, 1.36, 196.97}, {92, 1.96, 238.03},
      {96, 1.69, 247.0},
      // no data outside 1..96
      {0, 0.0, 0.0},       {97, 0.0, 0.0},      {-1, 0.0, 0.0},     {kMaxElement + 1, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(covalentRadius(c.z), c.radius) << "Z " << c.z;
    EXPECT_EQ(standardMass(c.z), c.mass) << "Z " << c.z;
  }
}

TEST(ElementData, EveryElementHasARadiusAndIsTheNearestToItsOwnMass) {
  for (int z = 1; z <= kMaxElementData; ++z) {
    EXPECT_GT(covalentRadius(z), 0.2) << "Z " << z;
    EXPECT_LT(covalentRadius(z), 3.0) << "Z " << z;
    EXPECT_EQ(elementOfMass(standardMass(z)), z) << "Z " << z;
  }
}

TEST(ElementData, NearestMassFindsTheElementOfAnIsotopeMass) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double mass;
    int z;
  } cases[] = {
      {1.00783, 1},    // 1H, as Gaussian prints it
      {2.01410, 1},    // D: nearer H than He
      {12.0, 6},       {15.99491, 8},  {31.97207, 16}, {126.90447, 53},
      {39.96238, 18},  // 40Ar, heavier than potassium's standard mass
      {1.0e6, 96},     // past the table: its heaviest element
      {0.0, 0},        {-12.0, 0},     {inf, 0},       {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(elementOfMass(c.mass), c.z) << c.mass;
}

// The masses of the isotopes found in nature fit their element, those at
// either end of an element's range included; the mass of another element
// typed in an atom's place does not.
TEST(ElementData, MassFitsTheIsotopesOfItsElement) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    int z;
    double mass;
    bool fits;
  } cases[] = {
      {"1H", 1, 1.00783, true},
      {"D", 1, 2.014, true},
      {"T", 1, 3.016, true},
      {"H: lower edge", 1, 0.5, true},
      {"H: upper edge", 1, 3.5, true},
      {"H: past the upper edge", 1, 3.51, false},
      {"H: below the lower edge", 1, 0.49, false},
      {"3He", 2, 3.016, true},
      {"6Li", 3, 6.015, true},
      {"13C", 6, 13.003, true},
      {"12C", 6, 12.0, true},
      {"15N", 7, 15.000, true},
      {"18O", 8, 17.999, true},
      {"36S", 16, 35.967, true},
      {"37Cl", 17, 36.966, true},
      {"40K", 19, 39.964, true},
      {"48Ca", 20, 47.953, true},
      {"50V", 23, 49.947, true},
      {"82Se", 34, 81.917, true},
      {"124Sn", 50, 123.905, true},
      {"136Xe", 54, 135.907, true},
      {"180Ta", 73, 179.947, true},
      {"190Pt", 78, 189.960, true},
      {"198Pt", 78, 197.968, true},
      {"204Hg", 80, 203.973, true},
      {"204Pb", 82, 203.973, true},
      {"208Pb", 82, 207.977, true},
      // masses of NH3 typed in another order than the atoms H H H N
      {"N's mass on H", 1, 14.007, false},
      {"H's mass on N", 7, 1.008, false},
      // masses of H2CO typed with C and O swapped
      {"O's mass on C", 6, 15.99491, false},
      {"C's mass on O", 8, 12.0, false},
      {"14C, not found in nature", 6, 14.003, false},
      {"Pt's mass on H", 1, 195.08, false},
      {"H's mass on Pt", 78, 1.008, false},
      {"209 on Pb", 82, 208.98, false},
      {"Cl on S", 16, 35.45, true},  // within sulfur's range: a swap that passes
      {"infinity", 6, inf, false},
      {"not a number", 6, std::nan(""), false},
      // no stable isotope: nothing to contradict a mass
      {"Tc", 43, 1.0, true},
      {"Pm", 61, 1.0, true},
      {"Bi", 83, 1.0, true},
      {"U", 92, 1.0, true},
      {"no element", 0, 1.0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(massFitsElement(c.z, c.mass), c.fits) << c.what;
}

TEST(ElementData, EveryStandardMassFitsItsElement) {
  for (int z = 1; z <= kMaxNaturalElement; ++z) {
    const MassNumbers numbers = naturalMassNumbers(z);
    if (z == 43 || z == 61) {  // Tc, Pm
      EXPECT_EQ(numbers.lightest, 0) << "Z " << z;
      EXPECT_EQ(numbers.heaviest, 0) << "Z " << z;
      continue;
    }
    // a nucleus holds at least as many nucleons as protons
    EXPECT_GE(numbers.lightest, z) << "Z " << z;
    EXPECT_LE(numbers.lightest, numbers.heaviest) << "Z " << z;
    EXPECT_TRUE(massFitsElement(z, standardMass(z))) << "Z " << z;
  }
  EXPECT_EQ(naturalMassNumbers(kMaxNaturalElement + 1).lightest, 0);
  EXPECT_EQ(naturalMassNumbers(0).heaviest, 0);
}

}  // namespace
}  // namespace kelmar
