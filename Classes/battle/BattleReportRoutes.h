#pragma once

#include <array>

#include "Helper/Routes.h"

namespace tarnox {

/// The report's buttons that lead to where the player can grow stronger, by their tags.
enum ReportRoute { ROUTE_MALL = 200, ROUTE_DECK, ROUTE_STAGES, ROUTE_GROWTH, ROUTE_TOWER, ROUTE_STARS };

/// Where each of them leads, in the same order.
inline constexpr std::array REPORT_ROUTES{TARGET_MALL,   TARGET_CARD,    TARGET_MAP,
                                          TARGET_STRENG, TARGET_UNFIGHT, TARGET_MAP};

}  // namespace tarnox
