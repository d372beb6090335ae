// The locator's registration and stored form.
#include "Common/Render/Scene/xLocator.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"

// Registers the locator and stores its matrix and two names through one serializer.
xREGISTER_CLASS(xCLocator);

void xCLocator::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }

bool xCLocator::Serialize(xISerializer& serializer, char const*)
{
    // The order of these calls is the stored order. A failure skips the fields after it, but those
    // before it have already been processed.
    return m_m4Matrix.Serialize(serializer, nullptr) && serializer.Serialize(m_sName, nullptr) &&
           serializer.Serialize(m_sBoneName, nullptr);
}
