// The engine library's only exports.
#include "engine/run/Run.h"

#include <cstdint>

extern "C" {
// Both exported names pass the interface number to runEngine and return its result code unchanged.
__attribute__((visibility("default"))) std::int32_t IDORVIK(std::int32_t interfaceNumber) {
  return dorvik::runEngine(interfaceNumber);
}
__attribute__((visibility("default"))) std::int32_t _IDORVIK(std::int32_t interfaceNumber) {
  return dorvik::runEngine(interfaceNumber);
}
}
