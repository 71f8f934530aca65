#pragma once
// A value per station of the wall, indexed by station number from -3 (three
// fictitious stations above the top) to incrementCount + 3 (three below the
// tip).
#include <vector>

namespace dorvik {

template <class Value>
class StationValues {
 public:
  static constexpr int kFictitious = 3;

  // Sizes the array for stations -3 to incrementCount + 3, all zero.
  void reset(int incrementCount) {
    incrementCount_ = incrementCount;
    values_.assign(static_cast<std::size_t>(incrementCount) + 2 * kFictitious + 1, Value{});
  }
  // Sizes the array for a new wall and keeps the values of the stations both
  // walls share; the others become zero.
  void resizeKeeping(int incrementCount) {
    std::vector<Value> kept(static_cast<std::size_t>(incrementCount) + 2 * kFictitious + 1, Value{});
    for (int s = -kFictitious; s <= incrementCount + kFictitious && s <= last(); ++s)
      if (contains(s)) kept[static_cast<std::size_t>(s + kFictitious)] = (*this)[s];
    values_.swap(kept);
    incrementCount_ = incrementCount;
  }
  void fill(Value value) { values_.assign(values_.size(), value); }

  Value& operator[](int station) { return values_[static_cast<std::size_t>(station + kFictitious)]; }
  const Value& operator[](int station) const { return values_[static_cast<std::size_t>(station + kFictitious)]; }

  int first() const { return -kFictitious; }
  int last() const { return incrementCount_ + kFictitious; }
  bool contains(long long station) const { return !values_.empty() && station >= first() && station <= last(); }
  int incrementCount() const { return incrementCount_; }

 private:
  std::vector<Value> values_;
  int incrementCount_ = -2 * kFictitious - 1;
};

using StationArray = StationValues<double>;

}  // namespace dorvik
