#pragma once
// xxssgqel (SEL_SEAGRP): the representative tags season groups on the
// tag-list form, over the list "_QEL0SEAGR" of the pick-list dictionary (a
// stored query over the season availability file: one row per group), the
// groups chosen so far tagged already. OK puts the
// tagged groups into gclstseason; Cancel leaves it as it was. Without any
// group to choose it says so and opens nothing. Answers whether
// gclstseason was set.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

inline constexpr const char* kSeasonGroupList = "_QEL0SEAGR";

bool pickSeasonGroups();

void registerPickSeasonGroups(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
