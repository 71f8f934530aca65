#pragma once
// Fixed-column fields of the report, the run notes and the fixed-layout
// records of the plot data file, written the way a Fortran edit descriptor
// writes them:
//
//   fieldI(v, w)       Iw      integer right-aligned in w columns
//   fieldF(v, w, d)    Fw.d    fixed point, d decimals
//   fieldE(v, w, d)    Ew.d    0.ddddE+xx (the leading 0 is dropped when only it is missing)
//   field1PE(v, w, d)  1PEw.d  d.dddE+xx
//   fieldD(v, w, d)    Dw.d    as Ew.d with the letter D
//   fieldL(b, w)       Lw      T or F right-aligned
//   fieldA(s, w)       Aw      the first w characters, or s right-aligned
//   blanks(n)          nX
//
// A value too wide for its field is written as w asterisks. Rounding is to
// nearest on the exact binary value (ties to even), as printf rounds.
// A negative value that rounds to zero keeps its minus sign; negative zero
// itself is written without a sign. An exponent above 99 in magnitude is
// written in three digits without the letter (0.100+101).
#include <cstring>
#include <string>
#include <string_view>

namespace dorvik {

std::string fieldI(long long value, int width);
std::string fieldF(double value, int width, int decimals);
std::string fieldE(double value, int width, int decimals);
std::string field1PE(double value, int width, int decimals);
std::string fieldD(double value, int width, int decimals);
std::string fieldL(bool value, int width);
std::string fieldA(const std::string& text, int width);
std::string blanks(int count);

// Free-format real: the shortest text that reads back as the same double,
// "." as separator whatever the locale.
std::string freeReal(double value);

// The same texts appended to `out`, for lines built field by field without
// a string per field.
void appendFieldI(std::string& out, long long value, int width);
void appendFieldF(std::string& out, double value, int width, int decimals);
void appendFieldE(std::string& out, double value, int width, int decimals);
void appendFieldD(std::string& out, double value, int width, int decimals);
void appendBlanks(std::string& out, int count);
void appendFreeReal(std::string& out, double value);

// Fields gathered in a buffer and appended to `out` in large pieces: the
// same texts as the append functions, for the long runs of rows of the
// report and the work files. The text reaches `out` by flush() (and
// whenever the buffer fills), in the order written.
class FieldWriter {
 public:
  explicit FieldWriter(std::string& out) : out_(out) {}
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;

  void blanks(int count) {
    if (count <= 0) return;
    char* at = room(count);
    if (!at) return wideBlanks(count);
    std::memset(at, ' ', kRoom);
    length_ += count;
  }
  void text(std::string_view text);
  void character(char c) {
    if (length_ == kCapacity) flush();
    buffer_[length_++] = c;
  }
  void fieldI(long long value, int width);
  void fieldF(double value, int width, int decimals);
  void fieldE(double value, int width, int decimals);
  void fieldD(double value, int width, int decimals);
  void flush();

 private:
  static constexpr int kCapacity = 4096;
  static constexpr int kRoom = 64;  // a field or a run of blanks at most this wide is written in place
  // Where a field of `width` characters is written, with kRoom characters
  // of room; null when the field is wider.
  char* room(int width) {
    if (length_ + kRoom > kCapacity) flush();
    return width <= kRoom ? buffer_ + length_ : nullptr;
  }
  void wideBlanks(int count);

  std::string& out_;
  int length_ = 0;
  char buffer_[kCapacity];
};

}  // namespace dorvik
