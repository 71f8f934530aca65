#include "engine/output/ReportLines.h"

namespace dorvik {

void writeLine(std::ostream& out, const std::string& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.put('\n');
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
