#include "input/signature.h"

#include <algorithm>
#include <vector>

#include "shared/runend.h"

namespace kelmar {
namespace {

// The blanks that may stand before and after the text of a line, with the
// carriage return of a line that ends in CR LF.
constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view line) {
  const std::size_t b = line.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  return line.substr(b, line.find_last_not_of(kBlanks) - b + 1);
}

bool startsWith(std::string_view line, std::string_view text) { return trimmed(line).starts_with(text); }

bool holds(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The banners that each program writes at the top of its output, as the
// bundled files show them:
//  Entering Gaussian System, Link 0=g09
//  Copyright (c) 1988-2019, Gaussian, Inc.  All Rights Reserved.
//  Primary working directories    : /tmp
//                                          ***  PROGRAM SYSTEM MOLPRO  ***
//  vasp.5.4.1 24Jun15 (build Sep 07 2018 14:08:39) complex
// Each rule looks at one line and the line after it (empty after the last
// line searched). A line that merely names a program, such as a comment in
// the input echoed by another program, is no banner.

bool entersGaussian(std::string_view line, std::string_view) { return startsWith(line, "Entering Gaussian System"); }

// Gaussian's copyright, on one line or two:
//  Copyright (c) 1988-2019, Gaussian, Inc.  All Rights Reserved.
//  Copyright (c) 1988,1990,...,2013,
//             Gaussian, Inc.  All Rights Reserved.
//  Copyright (c) 1988,1990,...,2004, Gaussian, Inc.
//                   All Rights Reserved.
bool gaussianCopyright(std::string_view line, std::string_view next) {
  if (!startsWith(line, "Copyright (c)")) return false;
  if (holds(line, "Gaussian, Inc.")) {
    return holds(line, "All Rights Reserved.") || startsWith(next, "All Rights Reserved.");
  }
  return startsWith(next, "Gaussian, Inc.") && holds(next, "All Rights Reserved.");
}

bool molproBanner(std::string_view line, std::string_view) {
  const std::string_view text = trimmed(line);
  return text.starts_with("***") && text.ends_with("***") && holds(text, "PROGRAM SYSTEM MOLPRO");
}

// Molpro's second line, before the input: the name, blanks and a colon.
bool molproDirectories(std::string_view line, std::string_view) {
  const std::string_view name = "Primary working directories";
  const std::string_view text = trimmed(line);
  return text.starts_with(name) && trimmed(text.substr(name.size())).starts_with(':');
}

bool vaspVersion(std::string_view line, std::string_view) { return startsWith(line, "vasp."); }

struct Banner {
  FileKind kind;
  std::string_view quoted;  // what a message quotes of it
  bool (*matches)(std::string_view line, std::string_view next);
  bool firstLineOnly;
};

// A kind's banners in the order in which a message prefers to quote them.
constexpr Banner kBanners[] = {
    {FileKind::Gaussian, " Entering Gaussian System", entersGaussian, false},
    {FileKind::Gaussian, "Gaussian, Inc.", gaussianCopyright, false},
    {FileKind::Molpro, "PROGRAM SYSTEM MOLPRO", molproBanner, false},
    {FileKind::Molpro, " Primary working directories", molproDirectories, false},
    {FileKind::VaspOutcar, "vasp.", vaspVersion, true},
};

// Polyrate's banner is not known here (no real Polyrate output was at hand),
// so a line that names the program stands in for it. That rule is weaker
// than a banner: any program's file may name Polyrate (an input made for
// it, a comment, a path), while only the program itself writes its banner.
// So the name counts only when no other program's banner stands in the
// lines searched, and it is never the reader's own banner that would keep
// another program's banner from counting.
constexpr std::string_view kPolyrateNames[] = {"POLYRATE", "Polyrate"};

// The first kSignatureLines lines of the head (fewer when the head ends
// first), without their line ends.
std::vector<std::string_view> firstLines(std::string_view head) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (static_cast<int>(lines.size()) < kSignatureLines && at < head.size()) {
    const std::size_t nl = head.find('\n', at);
    const std::size_t end = nl == std::string_view::npos ? head.size() : nl;
    lines.push_back(head.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// What the lines searched hold: for each kind, the first line of any of its
// banners and the banner a message quotes; and the name of Polyrate that a
// message quotes, empty when the lines do not name it.
struct Signatures {
  struct Found {
    std::size_t line = std::string_view::npos;
    std::string_view quoted;
  };
  Found banner[static_cast<int>(FileKind::VaspOutcar) + 1];  // by FileKind
  std::string_view polyrateName;

  Found& of(FileKind kind) { return banner[static_cast<int>(kind)]; }
  const Found& of(FileKind kind) const { return banner[static_cast<int>(kind)]; }
  std::string_view quoted(FileKind kind) const { return kind == FileKind::Polyrate ? polyrateName : of(kind).quoted; }
};

Signatures signaturesIn(std::string_view head) {
  const std::vector<std::string_view> lines = firstLines(head);
  Signatures found;
  for (const Banner& b : kBanners) {
    const std::size_t count = b.firstLineOnly ? std::min<std::size_t>(lines.size(), 1) : lines.size();
    for (std::size_t n = 0; n < count; ++n) {
      const std::string_view next = n + 1 < lines.size() ? lines[n + 1] : std::string_view();
      if (!b.matches(lines[n], next)) continue;
      Signatures::Found& f = found.of(b.kind);
      if (f.quoted.empty()) f.quoted = b.quoted;
      f.line = std::min(f.line, n);
      break;
    }
  }
  for (const std::string_view name : kPolyrateNames) {
    for (const std::string_view line : lines) {
      if (found.polyrateName.empty() && holds(line, name)) found.polyrateName = name;
    }
  }
  return found;
}

// The kind of file that the signatures show to a reader of `own` files
// (Unknown for none): `own` when its banner stands there; otherwise the kind
// whose banner comes first in the file; otherwise Polyrate when the file
// names it.
FileKind kindShown(const Signatures& s, FileKind own) {
  if (own != FileKind::Unknown && s.of(own).line != std::string_view::npos) return own;
  FileKind first = FileKind::Unknown;
  for (const FileKind kind : {FileKind::Gaussian, FileKind::Molpro, FileKind::VaspOutcar}) {
    const std::size_t line = s.of(kind).line;
    if (line != std::string_view::npos && (first == FileKind::Unknown || line < s.of(first).line)) first = kind;
  }
  if (first != FileKind::Unknown) return first;
  return s.polyrateName.empty() ? FileKind::Unknown : FileKind::Polyrate;
}

// "a Gaussian output", and the reader's files
const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::Gaussian:
      return "a Gaussian output";
    case FileKind::Molpro:
      return "a Molpro output";
    case FileKind::Polyrate:
      return "a Polyrate output";
    case FileKind::VaspOutcar:
      return "a VASP OUTCAR";
    case FileKind::Unknown:
      break;
  }
  return "";
}

const char* readerFiles(Reader reader) {
  switch (reader) {
    case Reader::Gaussian:
      return "Gaussian output files";
    case Reader::Molpro:
      return "Molpro output files";
    case Reader::Polyrate:
      return "a Polyrate output file";
    case Reader::Vasp:
      return "VASP-derived mode files";
    case Reader::None:
      break;
  }
  return "";
}

// The kind of file each reader reads.
FileKind kindRead(Reader reader) {
  switch (reader) {
    case Reader::Gaussian:
      return FileKind::Gaussian;
    case Reader::Molpro:
      return FileKind::Molpro;
    case Reader::Polyrate:
      return FileKind::Polyrate;
    case Reader::Vasp:
    case Reader::None:
      break;
  }
  return FileKind::Unknown;
}

// How the files of a kind are read.
const char* howRead(FileKind kind) {
  switch (kind) {
    case FileKind::Gaussian:
      return "Gaussian files are read with software gaussian";
    case FileKind::Molpro:
      return "Molpro files are read with software molpro";
    case FileKind::Polyrate:
      return "Polyrate files are read with software polyrate";
    case FileKind::VaspOutcar:
      return "a VASP run is read with software vasp, from mode files made from its OUTCARs (see \"The "
             "VASP-derived mode file\" in the README)";
    case FileKind::Unknown:
      break;
  }
  return "";
}

}  // namespace

FileKind fileKindOf(std::string_view head) { return kindShown(signaturesIn(head), FileKind::Unknown); }

std::string fileKindHint(const Software& software, long softwareLine, const InputStream& in) {
  const Reader reader = software.words().reader;
  const FileKind own = kindRead(reader);
  const Signatures signatures = signaturesIn(in.head());
  const FileKind kind = kindShown(signatures, own);
  if (kind == FileKind::Unknown || kind == own) return {};
  if (kind == FileKind::VaspOutcar && reader == Reader::Vasp) {
    return "the file looks like an OUTCAR (its first line starts with \"vasp.\"), but the VASP reader takes a mode "
           "file made from the OUTCAR: see \"The VASP-derived mode file\" in the README";
  }
  const std::string why = kind == FileKind::VaspOutcar
                              ? "its first line starts with \"vasp.\""
                              : "its first lines hold " + quoteForMessage(signatures.quoted(kind));
  std::string hint = std::string("the file looks like ") + kindName(kind) + " (" + why + "), but software " +
                     quoteForMessage(trimmedName(software.text())) + " (standard input, line " +
                     std::to_string(softwareLine) + ") reads " + readerFiles(reader) + "; " + howRead(kind);
  return hint;
}

}  // namespace kelmar
