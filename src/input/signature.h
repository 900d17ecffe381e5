// What kind of file a structure file looks like, by the signature that an
// outside program writes in its first lines, for the messages about a file
// that the reader `software` names cannot read: a file of another program,
// or a VASP OUTCAR given for a VASP-derived mode file.
#pragma once

#include <string>
#include <string_view>

#include "shared/instream.h"
#include "shared/projection.h"

namespace kelmar {

enum class FileKind { Unknown, Gaussian, Molpro, Polyrate, VaspOutcar };

// The kind of file whose first bytes are `head`, by the banners that the
// programs write in their first kSignatureLines lines: a line that starts
// with "Entering Gaussian System" or Gaussian's copyright ("Copyright (c)"
// and "Gaussian, Inc.  All Rights Reserved." on one line or two) for
// Gaussian; a line "***  PROGRAM SYSTEM MOLPRO  ***" or one that starts
// with "Primary working directories" and a colon (Molpro's second line,
// before the input) for Molpro; a first line that starts with "vasp." for
// an OUTCAR. The banner that comes first in the file decides. A file with
// none of them that names Polyrate ("POLYRATE" or "Polyrate") is a
// Polyrate file.
inline constexpr int kSignatureLines = 100;
FileKind fileKindOf(std::string_view head);

// What a message about the structure file read by `in` adds when the file
// looks like another program's file than the reader that `software` names
// reads, or like an OUTCAR given to the VASP reader: which kind it looks
// like, why, and what software says. Empty otherwise, and when the file
// carries a banner of the reader's own program, wherever it stands among
// the others.
std::string fileKindHint(const Software& software, long softwareLine, const InputStream& in);

}  // namespace kelmar
