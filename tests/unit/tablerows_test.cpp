// The rows of the tables that the readers read natom rows of: where a table
// ends before natom rows.
#include "input/tablerows.h"

#include <gtest/gtest.h>

#include <string>

#include "testconsole.h"

namespace kelmar {
namespace {

// A table of natom atom rows that ends before natom rows: the read of the
// next row fails on its first value, at a dashed line or after an empty
// line, and the message says after which atom the table ends; the line that
// held that value is read next. Any other failure keeps the message of what
// was found.
TEST(TableRows, ATableThatEndsEarlySaysAfterWhichAtom) {
  const std::string natom = ", but natom is 3 (natom in the control file must be the number of atoms in the "
                            "structure files)";
  const struct {
    const char* what;
    std::string text;
    int structure;
    const char* fileHint;
    std::string message;
    const char* next;  // the line read after a table that ended
  } cases[] = {
      {"a dashed line", "1 0.5\n2 0.5\n ---------\n", 0, "",
       "kelmar: t, line 3: the geometry table ends after atom 2" + natom, " ---------"},
      {"an empty line, then the next section", "1 0.5\n\n Frequencies\n", 2, "",
       "kelmar: t, line 2: the geometry table of structure 2 ends after atom 1" + natom, " Frequencies"},
      {"a dashed line before the first row", "-----\n", 0, "",
       "kelmar: t, line 1: expected an integer, found \"-----\" (the geometry table of atoms 1-3, natom 3)", ""},
      {"a word on the next line", "1 0.5\n2 0.5\nSum 1.0\n", 0, "",
       "kelmar: t, line 3: expected an integer, found \"Sum\" (the geometry table of atoms 1-3, natom 3)", ""},
      {"a row without its real", "1 0.5\n2\n\nx\n", 0, "",
       "kelmar: t, line 4: expected a real number, found \"x\" (the geometry table of atoms 1-3, natom 3)", ""},
      {"a file that looks like another kind", "1 0.5\n2 0.5\n ---------\n", 0, "it looks like X",
       "kelmar: t, line 3: expected an integer, found \"---------\" (the geometry table of atoms 1-3, natom 3; "
       "it looks like X)",
       ""},
  };
  for (const auto& c : cases) {
    InputStream in(c.text, "t");
    const std::string hint = c.fileHint;
    if (!hint.empty()) in.setFileHint([hint](const InputStream&) { return hint; });
    SectionScope section(in, Section::rowsOfAtoms("the geometry table", 3, c.structure));
    double x = 0.0;
    std::string_view next;
    EXPECT_EQ(runEndMessage([&] {
                for (int a = 1; a <= 3; ++a) {
                  long end = 0;
                  if (!readTableRow(in, {ReadItem::anyInteger(), ReadItem::real(x)}, a, end)) {
                    ASSERT_TRUE(in.nextLine(next));
                    rejectInput(shortTableMessage(in, "the geometry table", c.structure, end, a - 1, 3));
                  }
                }
              }),
              c.message)
        << c.what;
    EXPECT_EQ(next, c.next) << c.what;
  }
}

}  // namespace
}  // namespace kelmar
