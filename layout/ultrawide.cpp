#include "layout/ultrawide.h"

namespace layout {

Settings CarrySettings(const Settings& settings) {
  Settings carry = settings;
  carry.kind = Kind::XofY;
  carry.exact_factors = true;
  // X(y) multiplies lengths by (W0 / H0) / (W1 / H1): W1 / H1 is the canvas's
  // shape over the factor.
  const core::Number factor = kWideAspect * settings.to.height / settings.to.width;
  carry.to = {settings.from.width / factor, settings.from.height};
  return carry;
}

StockMatch CarryPair(std::string base, std::string wide) {
  StockMatch pair{std::move(base), std::move(wide), 0};
  pair.anchors_only = true;
  return pair;
}

}  // namespace layout
