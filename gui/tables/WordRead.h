#pragma once
// Reads a whole text file into memory and hands it out as blank-separated
// words with line-and-item positions, for the project data file, stage files
// and the plot data file.
//
// Numbers are read with "." as the decimal separator whatever the locale.
// Every failure (missing file, a word that is no number, reading past the end,
// a blank line where an item is expected) raises EInOutError; nothing else is
// thrown for bad file content.
//
//   TWordReader reader("wall.dv5d");
//   std::string title = reader.ReadLine();
//   int count = reader.ReadInteger();
//   double depth = reader.ReadFloat();
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gui/tables/RegularFile.h"

namespace dorvik {

// The reader's input/output error; the message is shown to the user as is.
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TWordReader {
 public:
  // Reads the whole file; a file that cannot be opened or read, anything but
  // a regular file, a file over kMaxFileBytes and a line over kMaxLineBytes
  // raise EInOutError naming the file (and the line for the limits).
  explicit TWordReader(const std::string& fileName);

  static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxFileBytes = kMaxDataFileBytes;

  // A reader over text already in memory (lines end in CR LF, LF or CR);
  // the line and size limits apply.
  static TWordReader FromText(std::string_view text);

  // The full text of the current line, including any part already read as
  // items; the next line becomes current. Past the last line: EInOutError.
  std::string ReadLine();

  // The next item as a real number ("." separator, exponent allowed).
  double ReadFloat();

  // The next item as a 32-bit integer; 12, 12.0 and 1.2E1 all give 12.
  int ReadInteger();

  // The next item as text.
  std::string ReadWord();

  // The number of words of the current line (0 past the end).
  int WordsInLine() const;

  // True when the current line is past the last line.
  bool AtEnd() const;

  // The current line (from 0) and the number of items already read from it.
  int CurrentLine() const { return line_; }
  int ItemsRead() const { return item_; }

  // An error for the item read last, worded as the reader's own number
  // errors: "Error on Line <n> Item <m>" CR reason.
  EInOutError ErrorAtLastItem(const std::string& reason) const;

  // The number of words not read yet, from the current position to the end
  // (a bound for counts read from the file).
  std::size_t RemainingWords() const;

  // Words by their place in the whole text (from 0): the place of the next
  // item, the word at a place (empty past the end), and an error naming a
  // place's line and item as ErrorAtLastItem does.
  std::size_t NextWordPlace() const;
  std::string_view WordAt(std::size_t place) const;
  EInOutError ErrorAtWord(std::size_t place, const std::string& reason) const;

  // The lines of the text (an empty text has one empty line), each as read
  // and as its words.
  std::size_t LineCount() const { return lines_.size() - 1; }
  std::string_view LineText(std::size_t line) const;
  std::vector<std::string> LineWords(std::size_t line) const;

  // Message used when the file ends before the data does.
  static constexpr const char* kIncompleteMessage = "This file either invalid or incomplete.";

 private:
  // The text is held once; lines and words are places in it. Places are
  // offsets, not views, so that a moved reader stays valid.
  using Offset = std::uint32_t;
  static_assert(kMaxFileBytes < (std::size_t{1} << 32), "a place in the text fits in an Offset");
  struct Span {
    Offset from = 0;
    Offset size = 0;
  };
  struct Line {
    Span text;
    Offset firstWord = 0;  // into words_; the words of the line end where the next line's begin
  };

  TWordReader() = default;
  void SplitText(std::string text, const std::string& fileName);
  std::string_view NextItem(const char* expected);
  std::string_view At(Span span) const { return std::string_view(text_).substr(span.from, span.size); }
  std::size_t WordCount(std::size_t line) const { return lines_[line + 1].firstWord - lines_[line].firstWord; }

  std::string text_;
  std::vector<Line> lines_;  // one more than there are lines: the last marks the end of the words
  std::vector<Span> words_;
  int line_ = 0;
  int item_ = 0;
  int lastLine_ = 0;  // 1-based position of the item read last
  int lastItem_ = 0;
};

}  // namespace dorvik
