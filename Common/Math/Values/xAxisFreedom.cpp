// The named axis freedoms.
#include "Common/Math/Values/xAxisFreedom.h"

// Defines the shared constants; the flags are in the order x, y, z, and true leaves that axis
// free.
const xCAxisFreedom xCAxisFreedom::None(false, false, false);
const xCAxisFreedom xCAxisFreedom::All(true, true, true);
const xCAxisFreedom xCAxisFreedom::Y(false, true, false);
const xCAxisFreedom xCAxisFreedom::Z(false, false, true);
const xCAxisFreedom xCAxisFreedom::XY(true, true, false);
const xCAxisFreedom xCAxisFreedom::XZ(true, false, true);
