/*
 * Registers the planner's part, part-list and controller classes with the class system, then its
 * option editors.
 */
#include "planner/register.h"

#include "planner/option_editors.h"
#include "planner/part_list.h"
#include "planner/planner_controller.h"

namespace zor {

void registerPlannerModule() {
  registerClasses<TPart, TPartList, TBaseZorPlannerController, TZorPlannerController2>();
  registerOptionEditors();
}

}  // namespace zor
