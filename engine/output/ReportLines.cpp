/*
 * Writes whole lines ending in LF, long gathered texts in pieces through the stream's buffer, and
 * starred section banners, and gives an integer its free-format text.
 */
#include "engine/output/ReportLines.h"

namespace dorvik {

void writeLine(std::ostream& out, const std::string& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.put('\n');
}

void writeText(std::ostream& out, std::string_view text) {
  constexpr std::size_t kPiece = 512;  // below the size a file buffer writes through directly
  // Each pass writes at most 512 characters: a 1200-character text goes out as 512, 512 and 176,
  // and an empty text writes nothing.
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    const std::string_view piece = text.substr(at, kPiece);
    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  }
}

void writeBanner(std::ostream& out, const std::string& title50, bool emptyLineAfter) {
  writeLine(out);
  writeLine(out);
  writeLine(out, std::string(6, ' ') + std::string(50, '*'));
  writeLine(out, std::string(6, ' ') + title50);
  writeLine(out, std::string(6, ' ') + std::string(50, '*'));
  if (emptyLineAfter) writeLine(out);
}

std::string freeInt(long long value) { return std::to_string(value); }

}  // namespace dorvik
