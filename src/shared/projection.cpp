/*
 * Holds the out-of-line parts of the shared stores: the 1-based index check that every accessor
 * calls and the calloc-backed block. It also has text helpers for control-file texts and file
 * names, and the Projection lookups that map a slab to the control-file name that fills it.
 */
#include "shared/projection.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace kelmar {

void checkIndex(const char* store, int index, int limit) {
  // The range is 1-based and inclusive: 0 and limit + 1 both throw.
  if (index < 1 || index > limit) {
    throw std::logic_error(std::string(store) + " index " + std::to_string(index) +
                           " outside 1.." + std::to_string(limit));
  }
}

ZeroBlock::ZeroBlock(std::size_t count)
    : data_(static_cast<double*>(std::calloc(count, sizeof(double)))) {
  // A null result from calloc becomes bad_alloc, and Free releases the block with std::free to
  // match calloc.
  if (!data_) throw std::bad_alloc();
}

void ZeroBlock::Free::operator()(double* p) const { std::free(p); }

std::string blankText(std::size_t length) { return std::string(length, ' '); }

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

std::string_view trimmedName(std::string_view text) {
  // Only spaces are trimmed; a text of nothing but spaces gives an empty view.
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::size_t Projection::nameIndex(int s) const {
  checkIndex("file name slab", s, kMaxSlabs);
  // a Polyrate file holds every structure
  return software.words().names == FileNames::One ? 0 : std::size_t(s - 1);
}

std::string_view Projection::slabFileName(int s) const {
  // The array order matches nameIndex: index 0 is fname for every slab of a one-file run.
  const std::string* names[kMaxSlabs] = {&fname, &fname2, &fname3};
  return trimmedName(*names[nameIndex(s)]);
}

long Projection::fnameLine(int s) const { return fnameLines[nameIndex(s)]; }

bool Projection::fnameWasCut(int s) const { return fnameCut[nameIndex(s)]; }

std::string_view Projection::unquotedPath(int s) const { return fnameUnquotedPath[nameIndex(s)]; }

std::string Projection::placeOf(const Origin& o) const {
  std::string name = o.slab == 0 ? std::string("standard input") : std::string(slabFileName(o.slab));
  return name + ", line " + std::to_string(o.line);
}

double& Coor::axis(int c, int pos) {
  // pos is checked by x, y or z.
  checkIndex("coor axis", c, 3);
  return c == 1 ? x(pos) : c == 2 ? y(pos) : z(pos);
}

double Coor::axis(int c, int pos) const {
  checkIndex("coor axis", c, 3);
  return c == 1 ? x(pos) : c == 2 ? y(pos) : z(pos);
}

}  // namespace kelmar
