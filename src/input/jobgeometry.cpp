/*
 * Holds the latest geometry table of one structure file and decides when it becomes slab s's
 * geometry. tableStart marks a table as held, the reader fills the rows with readRows, and
 * modesStart commits it when a mode section begins. fileEnd commits the last table of a file with
 * no mode section, or writes a note for a table found after the modes. commit raises a stored
 * short-table failure, writes any longer-table note once, and copies the rows into coor and p.
 */
#include "input/jobgeometry.h"

#include <string>

#include "shared/freeread.h"

namespace kelmar {

JobGeometry::JobGeometry(int natom) : natom_(natom), rows_(std::size_t(natom > 0 ? natom : 0)) {}

void JobGeometry::tableStart(long line) {
  // held_ is false only before the first table or after a commit, so this keeps the first table
  // since the last mode section for fileEnd's note.
  if (!held_) firstPassedLine_ = line;
  held_ = true;
  heldLine_ = line;
  shortMessage_.clear();
  longerNote_.clear();
}

void JobGeometry::commit(Projection& p, Coor& coor, int s, Console& console) {
  if (!shortMessage_.empty()) rejectInput(shortMessage_);
  if (!longerNote_.empty() && !longerNoted_) {
    writeNote(console, longerNote_);
    longerNoted_ = true;
  }
  for (int a = 1; a <= natom_; ++a) {
    const Row& t = rows_[std::size_t(a - 1)];
    const int pos = natom_ * (s - 1) + a;
    coor.x(pos) = t.x;
    coor.y(pos) = t.y;
    coor.z(pos) = t.z;
    p.element(a, s) = t.element;
  }
  p.geometryFound(s) = true;
  // The table that became the geometry, which fileEnd's note names.
  usedLine_ = heldLine_;
  held_ = false;
}

void JobGeometry::modesStart(Projection& p, Coor& coor, int s, Console& console) {
  if (held_) commit(p, coor, s, console);
  modesMet_ = true;
  p.modesFound(s) = true;
}

void JobGeometry::fileEnd(Projection& p, Coor& coor, int s, const InputStream& in, Console& console) {
  if (!held_) return;
  if (!modesMet_) {
    commit(p, coor, s, console);
    return;
  }
  std::string note = placeOf(in, firstPassedLine_) +
                     "a geometry table after the file's last frequency section is not used: it belongs to a "
                     "later job, and the geometry must be that of the modes";
  if (usedLine_ > 0) note += " (the structure's geometry is the table at line " + std::to_string(usedLine_) + ")";
  writeNote(console, note);
}

}  // namespace kelmar
