// The geometry of a structure file's frequency job.
//
// A log may go on after its frequencies with another job (an IRC, or a
// single point after --Link1--) whose geometry tables belong to another
// structure or orientation. A reader reads each table into a JobGeometry;
// the table held when the file's mode section starts becomes the slab's
// geometry, so that the geometry, the modes and the masses come from one
// job. A table after the file's last mode section is passed over, with one
// note per file; a file without a mode section keeps its last table.
//
// Every table is read to its end, whatever its length; a table of another
// number of atoms than natom says that natom does not fit the files only
// when it becomes the geometry: a later job may be run on another system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/tablerows.h"
#include "shared/instream.h"
#include "shared/projection.h"
#include "shared/runend.h"

namespace kelmar {

class JobGeometry {
 public:
  explicit JobGeometry(int natom);

  // The row of atom a of a table: x, y and z, and the atom's element with
  // the line of its row.
  struct Row {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    AtomElement element;
  };

  // A table starts at `line` (its marker line); call before reading its
  // rows with readRows.
  void tableStart(long line);

  // Reads the rows of the table (`what`, "the geometry table", whose rows
  // have the columns `columns` of isTableRow): readRow(a, row, end) reads
  // the row of atom a into `row`, or returns false with the line where the
  // table ends when it ends before atom a (see readTableRow). A table that
  // ends before natom rows stops the run, and one that goes on past them
  // gets a note (once per file), when it becomes the geometry.
  template <class ReadRow>
  void readRows(InputStream& in, std::string_view what, std::string_view columns, ReadRow readRow) {
    for (int a = 1; a <= natom_; ++a) {
      long end = 0;
      if (!readRow(a, rows_[std::size_t(a - 1)], end)) {
        shortMessage_ = shortTableMessage(in, what, 0, end, a - 1, natom_);
        return;
      }
    }
    longerNote_ = longerTableNote(in, natom_, columns);
  }

  // The file's mode section starts (modesFound(s) is set): the table held,
  // if any, becomes the geometry of slab s.
  void modesStart(Projection& p, Coor& coor, int s, Console& console);

  // The file has ended: a table held after the last mode section is noted
  // as passed over; in a file without a mode section the last table becomes
  // the geometry of slab s. `in` names the file.
  void fileEnd(Projection& p, Coor& coor, int s, const InputStream& in, Console& console);

 private:
  void commit(Projection& p, Coor& coor, int s, Console& console);

  int natom_;
  std::vector<Row> rows_;
  bool held_ = false;        // a table has been read since the last mode section
  bool modesMet_ = false;    // this file has a mode section
  long heldLine_ = 0;        // where the table held starts
  long firstPassedLine_ = 0; // the first table after the latest mode section
  long usedLine_ = 0;        // where the table that became the geometry starts
  std::string shortMessage_; // the table held ends before natom rows: why
  std::string longerNote_;   // the table held goes on past natom rows: the note
  bool longerNoted_ = false; // the file has had that note
};

}  // namespace kelmar
