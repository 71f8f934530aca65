#include "engine/run/Run.h"

namespace dorvik {

std::int32_t runEngine(std::int32_t interfaceNumber) {
  if (interfaceNumber != 10) return kWrongInterface;
  return kRunNotPerformed;  // the run sequence is not built yet
}

}  // namespace dorvik
