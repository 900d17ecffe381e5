/*
 * Builds the ways a run ends early and the operator pause. stopRun, rejectInput and reportLost put
 * an exit status and a message into a RunEnd, and the first two throw it. quoteForMessage makes
 * input text fit to quote in those messages. pausePrompt writes the prompt, then reads a reply
 * line when standard input is interactive; otherwise it blocks, catches and waits for SIGTERM
 * through a scoped guard that puts the signal's mask and handler back when it ends.
 */
#include "shared/runend.h"

#include <cctype>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmar {

void stopRun(std::string_view message, std::string_view detail) {
  std::string text(message);
  // With an empty message and a detail, the text is only "kelmar: " and the detail, with no
  // leading line break.
  if (!detail.empty()) {
    if (!text.empty()) text += '\n';
    text += "kelmar: " + std::string(detail);
  }
  throw RunEnd{kStatusStop, text};
}

void rejectInput(std::string_view message) {
  throw RunEnd{kStatusBadInput, "kelmar: " + std::string(message)};
}

RunEnd reportLost(int reason) {
  std::string message = "kelmar: standard output: cannot write the report";
  // A reason of 0 adds no system text, so the message goes straight on to "; the report is
  // incomplete".
  if (reason != 0) message += ": " + std::string(std::strerror(reason));
  message += "; the report is incomplete";
  return RunEnd{kStatusReportLost, message};
}

std::string quoteForMessage(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  // substr clamps to the text's length, so a limit past the end shows the whole text and adds no
  // length note.
  std::string_view shown = text.substr(0, limit);
  for (char ch : shown) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c > 0x7e) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
  // For example, a 46-byte text with the default limit of 40 shows its first 40 bytes, then "...
  // (46 characters)".
  if (text.size() > shown.size()) out += "... (" + std::to_string(text.size()) + " characters)";
  return out;
}

void writeNote(Console& console, std::string_view message) { console.out.note(message); }

bool standardInputTerminal() { return ::isatty(0) != 0; }

bool standardInputInteractive() {
  if (standardInputTerminal()) return true;
  struct stat st {};
  // If fstat fails, the input counts as not interactive.
  return ::fstat(0, &st) == 0 && S_ISSOCK(st.st_mode);
}

namespace {

// Set only by the handler and cleared by the guard's constructor. It is a volatile sig_atomic_t,
// so the handler can write it and the wait loop can read it.
volatile std::sig_atomic_t gTerminationSeen = 0;

void onTermination(int) { gTerminationSeen = 1; }

// Signal 15 blocked and caught for as long as it lives; the signal's former
// handling comes back at its end, also when the prompt cannot be written.
struct TerminationCaught {
  // The mask from before the block. waitForTermination builds its sigsuspend mask from it.
  sigset_t previous;
  struct sigaction oldAction {};

  TerminationCaught() {
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGTERM);
    sigprocmask(SIG_BLOCK, &block, &previous);
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &oldAction);
    // The flag is cleared after the handler is installed. SIGTERM is already blocked by then, so
    // no delivery can fall between the two steps and be forgotten.
    gTerminationSeen = 0;
  }
  ~TerminationCaught() {
    sigaction(SIGTERM, &oldAction, nullptr);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  // Copying is deleted so that the saved mask and action are put back exactly once.
  TerminationCaught(const TerminationCaught&) = delete;
  TerminationCaught& operator=(const TerminationCaught&) = delete;
};

// Waits until signal 15 arrives; the signal is caught, so the run goes on.
// The signal is blocked before the prompt is written, so that one sent at
// once is not lost.
void waitForTermination(Output& out, std::string_view instruction) {
  TerminationCaught caught;
  out.raw(instruction);

  // sigsuspend unblocks SIGTERM and sleeps as one step. A signal held pending since the block is
  // delivered at the first call. The loop goes on after any other caught signal until the flag is
  // set.
  sigset_t waitMask = caught.previous;
  sigdelset(&waitMask, SIGTERM);
  while (!gTerminationSeen) sigsuspend(&waitMask);
}

bool asksToContinue(std::string_view reply) {
  std::size_t b = reply.find_first_not_of(' ');
  // An all-blank or empty reply counts as CONTINUE.
  if (b == std::string_view::npos) return true;
  std::size_t e = reply.find_last_not_of(' ');
  std::string_view word = reply.substr(b, e - b + 1);
  static constexpr std::string_view kContinue = "CONTINUE";
  // Any leading part of CONTINUE, in any letter case, is accepted. For example, "  co " gives
  // "co", which matches, while "CONTINUED" is longer than eight letters and is refused.
  if (word.size() > kContinue.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != kContinue[i]) return false;
  }
  return true;
}

}  // namespace

void pausePrompt(Console& console, std::string_view message) {
  std::string text(message);
  text += "\nPAUSE prompt> ";
  console.out.raw(text);
  // Without a terminal or socket there is no reply to read. The prompt names this process's id for
  // the kill command, and the call returns once the signal has been caught.
  if (!console.interactive) {
    waitForTermination(console.out, "To continue from background, execute 'kill -15 " +
                                        std::to_string(::getpid()) + "'\n");
    return;
  }
  std::string_view reply;
  // Only the first 79 characters of the reply are looked at.
  if (!console.in.nextLinePart(reply, 79)) stopRun();
  // End of input or a refused reply ends the run with status 1 and an empty message.
  if (!asksToContinue(reply)) stopRun();
}

}  // namespace kelmar
