/*
 * Parses a project data file as text records read in order. Lines loads every line up front,
 * dropping any trailing carriage return, and hands lines out one at a time, either whole or as a
 * required count of numbers. readBlock reads one block's records in a fixed order. The header's
 * counts decide how many restraint, stiffness, tieback and curve-set rows follow, while loads,
 * springs and pressure points each begin with their own count line. readExampleProject keeps
 * reading blocks until the integer after a block says to stop.
 */
#include "ExampleProject.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

class Lines {
 public:
  explicit Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
    }
  }
  std::string text() { return next(); }
  std::vector<double> numbers(std::size_t count) {
    std::istringstream words(next());
    std::vector<double> values;
    std::string word;
    // Words after the first count are ignored. Each word must parse completely, so "1.5x" or "1,5"
    // throws instead of being read partly.
    while (values.size() < count && words >> word) {
      double v = 0;
      auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
      if (ec != std::errc() || end != word.data() + word.size()) throw std::runtime_error("not a number: " + word);
      values.push_back(v);
    }
    // at_ has already moved past this record, so it equals the 1-based number of the line just
    // read.
    if (values.size() < count) throw std::runtime_error("short record at line " + std::to_string(at_));
    return values;
  }
  // The cast truncates toward zero, so "3.7" gives 3.
  int integer() { return static_cast<int>(numbers(1)[0]); }
  bool done() const { return at_ >= lines_.size(); }

 private:
  std::string next() {
    if (done()) throw std::runtime_error("unexpected end of file");
    return lines_[at_++];
  }
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
};

ProjectBlock readBlock(Lines& in) {
  ProjectBlock b;
  b.title = in.text();
  const auto h = in.numbers(10);
  b.units = static_cast<int>(h[0]);
  const int nbc = static_cast<int>(h[1]), nsect = static_cast<int>(h[2]), npymod = static_cast<int>(h[3]);
  b.earthPressureCode = static_cast<int>(h[4]);
  b.pyCode = static_cast<int>(h[5]);
  b.stageCount = static_cast<int>(h[7]);
  const int nset = static_cast<int>(h[6]), nmei = static_cast<int>(h[8]), ntie = static_cast<int>(h[9]);
  // Blocks with modification rows, a nonzero h[8], or either code above 1 are refused, so they are
  // never read wrongly.
  if (npymod != 0 || nmei != 0 || b.earthPressureCode > 1 || b.pyCode > 1)
    throw std::runtime_error("record not handled by the test reader");
  const auto r3 = in.numbers(6);
  b.incrementCount = static_cast<int>(r3[0]);
  b.incrementLength = r3[1];
  b.maxDeflection = r3[2];
  b.closureTolerance = r3[3];
  b.freeHeight = r3[4];
  b.activeWidth = r3[5];
  for (int i = 0; i < nbc; ++i) {
    const auto v = in.numbers(4);
    b.restraints.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), v[2], v[3]});
  }
  for (int i = 0; i < nsect; ++i) {
    const auto v = in.numbers(4);
    b.stiffness.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), v[3]});
  }
  for (int i = 0, n = in.integer(); i < n; ++i) {
    const auto v = in.numbers(6);
    b.loads.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), v[3], v[4], v[5]});
  }
  for (int i = 0, n = in.integer(); i < n; ++i) {
    const auto v = in.numbers(5);
    b.springs.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), v[3], v[4]});
  }
  for (int i = 0; i < ntie; ++i) {
    const auto v = in.numbers(7);
    b.tiebacks.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
  }
  // Pressure points, with their count line, are present only when the earth-pressure code is 1.
  if (b.earthPressureCode == 1)
    for (int i = 0, n = in.integer(); i < n; ++i) {
      const auto v = in.numbers(2);
      b.pressure.push_back({v[0], v[1]});
    }
  for (int i = 0; i < nset; ++i) {
    const auto v = in.numbers(4);
    // The four header values are node, point count, p multiplier and y multiplier; the point count
    // is only used in the loop below.
    CurveSet set{static_cast<int>(v[0]), v[2], v[3], {}, {}};
    // Each point is one line holding y and then p.
    for (int k = 0; k < static_cast<int>(v[1]); ++k) {
      const auto point = in.numbers(2);
      set.y.push_back(point[0]);
      set.p.push_back(point[1]);
    }
    b.curves.push_back(set);
  }
  return b;
}

}  // namespace

std::vector<ProjectBlock> readExampleProject(const std::string& path) {
  Lines in(path);
  std::vector<ProjectBlock> blocks;
  for (;;) {
    blocks.push_back(readBlock(in));
    // After each block, one integer decides what happens. 0 stops. When the last block's stage
    // count is above 1, a value equal to that count also stops. 9, or the number of blocks read so
    // far, continues. Any other value throws. Example: with stageCount 3, the markers 1 and 2
    // continue and 3 stops.
    const int marker = in.integer();
    const int stageCount = blocks.back().stageCount;
    if (marker == 0 || (stageCount > 1 && marker == stageCount)) break;
    if (marker != 9 && marker != static_cast<int>(blocks.size()))
      throw std::runtime_error("unexpected end code " + std::to_string(marker));
  }
  return blocks;
}

}  // namespace e2e
