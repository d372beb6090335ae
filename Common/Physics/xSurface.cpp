// The sphere-physics surface: its stored form.
#include "Common/Physics/xSurface.h"

#include "Common/Basis/Serialization/xSerializer.h"

bool xCSurface::Serialize(xISerializer& serializer, char const*)
{
    return serializer.Serialize(m_fBounce, "") && serializer.Serialize(m_fAdhesion, "");
}
