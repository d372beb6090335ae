// The level links' stored form.
#include "Common/Game/Levels/xGameLevelLinks.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"

// Registers the link class and sends its three id lists through a single serializer routine.
xREGISTER_CLASS(xCGameLevelLinks);

void xCGameLevelLinks::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game level links"_xs).Version(1, 0);
}

bool xCGameLevelLinks::Serialize(xISerializer& serializer)
{
    using xTSerializeList = xSTSerialize<xCTVector<xCResourceUniqueId>>;
    // The call order is the stored order, so existing files depend on it; the first failure skips
    // the lists after it.
    return xISerializable::Serialize(serializer) && xTSerializeList::Serialize(serializer, m_voSiblings, nullptr) &&
           xTSerializeList::Serialize(serializer, m_voDependencies, nullptr) &&
           xTSerializeList::Serialize(serializer, m_voUnreadLinks, nullptr);
}

// Leaves m_pDatabase alone, since it is not part of the stored links.
void xCGameLevelLinks::Clear()
{
    m_voSiblings.Clear();
    m_voDependencies.Clear();
    m_voUnreadLinks.Clear();
}
