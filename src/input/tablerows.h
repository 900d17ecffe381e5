// The tables of which the readers read natom rows: the geometry tables and
// the rows of every mode block. A table that ends before natom rows, or a
// row for an atom past natom, is the sign that natom does not fit the
// files, which the values read would not show. The line after the rows is
// looked at and stepped back over, so that these checks read nothing: the
// reading goes on from the same line whatever they find.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "shared/freeread.h"
#include "shared/instream.h"
#include "shared/runend.h"

namespace kelmar {

// Whether the blank-separated tokens of `line` are the columns, one letter
// per token: i an integer (digits ending at a blank or the line's end), r a
// real number, w any token. A last letter followed by + stands for one or
// more tokens.
bool isTableRow(std::string_view line, std::string_view columns);

// A table of atom rows (a geometry table, Polyrate's atomic information)
// ends at a dashed line (Gaussian) or an empty line (Molpro, Polyrate).
// Reads the row of atom `atom` (1..natom) with one free-format read of
// `items`. When the table ends before it, the read fails on its first value,
// at a dashed line or after an empty line that it passed over: then returns
// false, with `end` the line where the table ends and the line that held
// that value stepped back over, so that the scan looks at it next. Any other
// malformed value, and any in a file that looks like another program's
// (whose tables are not the ones the reader expects), ends the run with its
// read error.
bool readTableRow(InputStream& in, std::span<const ReadItem> items, int atom, long& end);
inline bool readTableRow(InputStream& in, std::initializer_list<ReadItem> items, int atom, long& end) {
  return readTableRow(in, std::span(items.begin(), items.size()), atom, end);
}

// The message that ends the run on a table (`what`, "the geometry table",
// of structure `structure` when above 0) that ends at line `end` after
// `rows` rows, fewer than natom.
std::string shortTableMessage(const InputStream& in, std::string_view what, int structure, long end, int rows,
                              int natom);

// After the natom rows of a geometry table: the note it gets when the next
// line is a row for one more atom, or empty; the line is looked at and
// stepped back over.
std::string longerTableNote(InputStream& in, int natom, std::string_view columns);

// After the rows of a mode block (`block` names it): ends the run when the
// next line is a row for an atom past natom, whose values would otherwise
// be left out of every mode.
void rejectRowPastNatom(InputStream& in, int natom, std::string_view columns, const Section& block);

}  // namespace kelmar
