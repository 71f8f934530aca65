#pragma once
// Reads numbers from a text file the way a list-directed read does: every
// read starts at the beginning of a new line, takes as many numbers as it
// needs (separated by blanks or tabs; a comma is part of a word, so "6,0" is
// no number), continues over following lines when a line holds too few, and
// ignores what remains on its last line. Lines may end in CR LF, LF or CR
// alone. Numbers are parsed locale-free.
//
// A line longer than kMaxLineLength characters, or a file longer than
// kMaxFileLength bytes, stops the reading at that line: memory stays bounded
// whatever the file holds.
//
// Every failure (end of file, a word that is no number, NaN or infinity, an
// integer outside 32 bits) throws ErrorStop with a message that names the
// file, the line and the item being read, e.g.
//   "ERROR STOP -- INPUT DATA: LINE 12, R5 STIFFNESS ROW 2: 'abc' IS NOT A NUMBER"
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace dorvik {

class FreeFormatReader {
 public:
  static constexpr std::size_t kMaxLineLength = 1024 * 1024;
  static constexpr std::size_t kMaxFileLength = 64 * 1024 * 1024;

  // `fileLabel` names the file in messages ("INPUT DATA").
  FreeFormatReader(std::istream& in, std::string fileLabel);
  // Reads `text` (which must outlive the reader) as the content of a file.
  FreeFormatReader(std::string_view text, std::string fileLabel);

  // For the files the engine writes and reads back itself: reals may carry
  // the three-digit exponent of a fixed-column field without its letter
  // ("0.534-320", "-0.572+306"), and messages name the item only, since the
  // line of a work file means nothing to the user.
  void readFixedColumnFields() { fixedColumnFields_ = true; }

  // Starts a new read: the rest of the current line is dropped, and the
  // items that follow are described as `item` in messages.
  void beginRead(const std::string& item);
  // The same for the item "`item``numbered``number`" ("SET 3 POINT 12"),
  // whose text is made only for a message.
  void beginRead(const std::string& item, const char* numbered, long number);
  int readInt();
  double readReal();

  // Reads the next line as text (without its line end).
  std::string readLine(const std::string& item);

  // Number of the line last read (1-based; 0 before the first).
  long lineNumber() const { return lineNumber_; }

 private:
  bool nextLine();
  bool nextLineFromStream();
  bool nextLineFromText();
  std::string_view nextWord();
  [[noreturn]] void fail(const std::string& what) const;
  std::string itemText() const;
  std::string endOfFileMessage() const;

  std::istream* in_ = nullptr;  // null when reading text_
  std::string_view text_;
  std::size_t textPosition_ = 0;
  std::string fileLabel_;
  std::string item_;
  const char* numbered_ = nullptr;  // with itemNumber_, completes item_ when set
  long itemNumber_ = 0;
  std::string lineBuffer_;  // the current line when read from a stream
  std::string_view line_;   // the current line
  std::size_t position_ = 0;
  long lineNumber_ = 0;
  std::size_t bytesRead_ = 0;
  bool fixedColumnFields_ = false;
  bool carriageReturns_ = false;  // text_ holds a CR, so its lines end at either character
};

// Whole-line helpers shared by the readers of text lines.
std::string withoutLineEnd(std::string line);
std::string withoutTrailingBlanks(std::string text);

}  // namespace dorvik
