// The reader test object.
#include "Common/Samples/xGoReaderTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Samples/xSamples.h"

// Hosts a reader that is bound to this object with float as its value type on construction, is
// edited and stored as a single attribute, and is terminated on destruction.
void xCGoReaderTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 0);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x000026E4u, m_oReader);
}

xCGoReaderTestGo::xCGoReaderTestGo() { m_oReader.Initialize(*this, *xTGetValueMetaTypeOf<float>()); }

// Terminate runs while the object the reader was bound to still exists.
xCGoReaderTestGo::~xCGoReaderTestGo() { m_oReader.Terminate(); }

bool xCGoReaderTestGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) && m_oReader.Serialize(serializer, "m_oReader");
}
