#include "planner/register.h"

namespace zor {

void registerPlannerModule() {}

}  // namespace zor
