/*
 * Turns reals, integers and texts into the program's free-format and fixed-layout lines and writes
 * each one to the output stream, flushed. free and fixed build a line in a string and pass it to
 * endLine, which adds the line end and hands it to send. send counts the lines written and the
 * columns of a line left open, and fixed uses both to place a value written as asterisks. Reals
 * that are not finite or do not fit their field set unfit_. The ones that do not fit are gathered
 * per field in tooWide_ until writeFieldWarnings reports them on err_.
 */
#include "shared/output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "shared/descriptorbuf.h"
#include "shared/runend.h"

namespace kelmar {
namespace {

constexpr std::size_t kLineLimit = 80;
constexpr std::size_t kRealWidth = 24;
constexpr std::size_t kIntegerWidth = 12;

std::string rightAligned(std::string_view s, std::size_t width) {
  if (s.size() >= width) return std::string(s);
  std::string r(width - s.size(), ' ');
  r.append(s);
  return r;
}

// |x| with `decimals` decimal places, rounded to the nearest with ties to
// even on the exact binary value (the C library's conversion does exactly
// that).
std::string fixedDigits(double a, int decimals) {
  // %.*f writes every integer digit, up to 309 for the largest double, so 400 bytes hold it with
  // the few decimals the layouts ask for.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
  std::string s(buf);
  if (decimals == 0) s += '.';
  return s;
}

// The number of digits before the point of |x| rounded to 15 decimals; 0 for
// 0.1 <= y < 1, -1 for 0.01 <= y < 0.1 and so on; very negative for y = 0.
int digitsBeforePoint(double a) {
  // A value of 17 or more integer digits only has to return more than 15, which sends
  // formatFreeReal to the exponent form.
  if (a >= 1e16) return 17;
  char buf[64];
  // Rounding decides the count first: 0.9999999999999999 prints as 1.000000000000000 and counts 1
  // digit, while 0.05 prints as 0.050000000000000 and the loop below returns -1.
  std::snprintf(buf, sizeof buf, "%.15f", a);
  const char* dot = std::strchr(buf, '.');
  std::size_t intLen = std::size_t(dot - buf);
  if (!(intLen == 1 && buf[0] == '0')) return int(intLen);
  for (int k = 0; dot[1 + k] != '\0'; ++k) {
    if (dot[1 + k] != '0') return -k;
  }
  return -100;
}

std::string nonFinite(double x) {
  if (std::isnan(x)) return "NaN";
  return x < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string formatFreeReal(double x) {
  if (!std::isfinite(x)) return rightAligned(nonFinite(x), kRealWidth);
  // Negative zero compares equal to 0.0, so it takes this unsigned form too.
  if (x == 0.0) return "  0.000000000000000E+000";
  double a = std::fabs(x);
  int f = digitsBeforePoint(a);
  // This writes 16 significant digits in fixed form. For 123.456, f = 3 and it gets 12 decimals,
  // "123.456000000000", then 5 blanks to reach 24 columns.
  if (f >= 0 && f <= 15) {
    std::string s = fixedDigits(a, 15 - f);
    if (x < 0) s.insert(s.begin(), '-');
    return rightAligned(s, 19) + "     ";
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15E", x);
  // The C library writes at least two exponent digits; the field takes three.
  std::string s(buf);
  std::size_t e = s.find('E');
  // "%.15E" of 1.5e20 gives 1.500000000000000E+20; the digits after the E and its sign are padded
  // to 020.
  std::string exponent = s.substr(e + 2);
  while (exponent.size() < 3) exponent.insert(exponent.begin(), '0');
  s = s.substr(0, e + 2) + exponent;
  return rightAligned(s, kRealWidth);
}

std::string shortestNumber(double x) {
  char buf[64];
  auto written = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, std::size_t(written.ptr - buf));
}

std::string formatFreeInteger(int i) { return rightAligned(std::to_string(i), kIntegerWidth); }

std::string formatFixed(double x, int width, int decimals, bool& tooWide) {
  tooWide = false;
  std::size_t w = std::size_t(width);
  if (std::isnan(x)) {
    if (w >= 3) return rightAligned("NaN", w);
  } else if (std::isinf(x)) {
    std::string full = nonFinite(x);
    if (full.size() <= w) return rightAligned(full, w);
    std::string shortForm = x < 0 ? "-Inf" : "Inf";
    if (shortForm.size() <= w) return rightAligned(shortForm, w);
  } else {
    std::string digits = fixedDigits(std::fabs(x), decimals);
    std::string sign = x < 0 ? "-" : "";  // negative zero has no sign
    std::string s = sign + digits;
    // When the value is too wide, the leading zero is dropped before giving up: 0.123 in F4.3 is
    // "0.123", five columns, and ".123" fits.
    if (s.size() > w && digits.size() > 1 && digits[0] == '0' && digits[1] == '.') {
      s = sign + digits.substr(1);
    }
    if (s.size() <= w) return rightAligned(s, w);
  }
  // This is reached by a NaN in fewer than 3 columns, an infinity too wide even as Inf, or a
  // finite value too wide; the field is then all asterisks.
  tooWide = true;
  return std::string(w, '*');
}

const Layout& layoutTextF10() {
  static const Layout l{Field::text(), Field::fixed(10, 3)};
  return l;
}
const Layout& layoutThreeF10() {
  static const Layout l(3, Field::fixed(10, 3));
  return l;
}
const Layout& layoutModeLine() {
  static const Layout l{Field::text(), Field::integer(), Field::fixed(10, 3), Field::fixed(10, 3)};
  return l;
}
const Layout& layoutSixF15() {
  static const Layout l(6, Field::fixed(15, 8));
  return l;
}
const Layout& layoutHundredF15() {
  static const Layout l(100, Field::fixed(15, 8));
  return l;
}

// Writes and flushes `text`; a stream that did not take all of it ends the
// run, since a report cut short must not pass for a whole one.
void Output::send(std::string_view text) {
  out_.write(text.data(), std::streamsize(text.size()));
  out_.flush();
  // where the next byte lands: a prompt leaves its line open
  const std::size_t lastEnd = text.rfind('\n');
  if (lastEnd == std::string_view::npos) {
    openColumns_ += text.size();
  } else {
    linesWritten_ += long(std::count(text.begin(), text.end(), '\n'));
    openColumns_ = text.size() - lastEnd - 1;
  }
  // The check comes after the flush, so a failure of either the write or the flush ends the run;
  // the counters have already been updated.
  if (!out_) {
    const auto* buf = dynamic_cast<const DescriptorBuf*>(out_.rdbuf());
    throw reportLost(buf != nullptr ? buf->error() : 0);
  }
}

void Output::endLine(std::string& line) {
  line += '\n';
  send(line);
  line.clear();
}

void Output::free(std::span<const OutItem> items) {
  std::string line;
  if (items.empty()) {
    line = " ";
    endLine(line);
    return;
  }
  bool lastWasNumber = false;
  for (const OutItem& item : items) {
    std::string piece;
    std::size_t width = 0;
    switch (item.kind) {
      case OutItem::Kind::Text:
        width = item.text.size();
        break;
      case OutItem::Kind::Integer:
        piece = formatFreeInteger(item.integer);
        width = kIntegerWidth;
        break;
      case OutItem::Kind::Real:
        piece = formatFreeReal(item.real);
        width = kRealWidth;
        if (!std::isfinite(item.real)) unfit_ = true;
        break;
    }
    bool isText = item.kind == OutItem::Kind::Text;
    // A text after a number is separated by one blank; that blank counts
    // against the line's 80 columns too.
    std::size_t needed = width + (isText && lastWasNumber && !line.empty() ? 1 : 0);
    // An item that does not fit the rest of the line starts a new one. On an empty line it always
    // goes in, so a text wider than 80 columns stands alone.
    if (!line.empty() && needed > kLineLimit - line.size()) endLine(line);
    if (isText) {
      // A text gets one leading blank at the start of a line and after a number; a text after a
      // text follows it directly.
      if (line.empty() || lastWasNumber) line += ' ';
      line.append(item.text);
    } else {
      line += piece;
    }
    lastWasNumber = !isText;
  }
  endLine(line);
}

void Output::fixed(const Layout& layout, std::span<const OutItem> items) {
  std::string line;
  std::size_t f = 0;
  for (const OutItem& item : items) {
    // The layout repeats, so 200 values in layoutHundredF15 make two lines, and no items writes an
    // empty line.
    if (f == layout.size()) {
      endLine(line);
      f = 0;
    }
    const Field& field = layout[f++];
    if (field.kind != item.kind) throw std::logic_error("output item does not match its field");
    switch (item.kind) {
      case OutItem::Kind::Text:
        line.append(item.text);
        break;
      case OutItem::Kind::Integer:
        line += formatFreeInteger(item.integer);
        break;
      case OutItem::Kind::Real: {
        bool tooWide = false;
        // This is the 1-based column of the field's first character, counting what an open prompt
        // line already holds.
        const std::size_t column = openColumns_ + line.size() + 1;
        line += formatFixed(item.real, field.width, field.decimals, tooWide);
        if (tooWide || !std::isfinite(item.real)) unfit_ = true;
        if (tooWide) {
          // There is one record per width and decimals: a second too-wide F15.8 value only raises
          // the count of the first one's record.
          auto kept = std::find_if(tooWide_.begin(), tooWide_.end(), [&](const TooWide& t) {
            return t.width == field.width && t.decimals == field.decimals;
          });
          if (kept == tooWide_.end()) {
            // The line is linesWritten_ + 1 because the current line has not been sent yet; the
            // count starts at 0 and is raised below.
            tooWide_.push_back({field.width, field.decimals, 0, item.real, linesWritten_ + 1, column});
            kept = tooWide_.end() - 1;
          }
          ++kept->count;
        }
        break;
      }
    }
  }
  endLine(line);
}

void Output::raw(std::string_view text) { send(text); }

void Output::note(std::string_view message) {
  if (!notes_.emplace(message).second) return;
  err_ << "kelmar: note: " << message << '\n';
  err_.flush();
}

void Output::writeFieldWarnings() {
  for (const TooWide& t : tooWide_) {
    const std::string field = "the output field F" + std::to_string(t.width) + "." + std::to_string(t.decimals);
    const std::string where = "standard output, line " + std::to_string(t.line) + ", columns " +
                              std::to_string(t.column) + "-" + std::to_string(t.column + std::size_t(t.width) - 1);
    err_ << "kelmar: warning: ";
    if (t.count == 1) {
      err_ << shortestNumber(t.first) << " does not fit " << field << "; written as asterisks (" << where << ")\n";
    } else {
      err_ << t.count << " values do not fit " << field << "; written as asterisks, the first of them, "
           << shortestNumber(t.first) << ", on " << where << "\n";
    }
  }
  err_.flush();
  tooWide_.clear();
}

}  // namespace kelmar
