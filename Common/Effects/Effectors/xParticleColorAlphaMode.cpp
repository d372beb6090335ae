// The colour-alpha mode's labels.
#include "Common/Effects/Effectors/xParticleColorAlphaMode.h"

namespace
{
// Indexed by the EType values, so the order must match them: 1 gives "Fade with life".
char const* const s_aszLabels[] = {"Opaque", "Fade with life", "Color ramp"};
} // namespace

char const* xSParticleColorAlphaMode::GetLabel(unsigned index)
{
    return index < sizeof(s_aszLabels) / sizeof(s_aszLabels[0]) ? s_aszLabels[index] : nullptr;
}
