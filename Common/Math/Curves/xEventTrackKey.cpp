// The event track key's reflection, stored form and short name.
#include "Common/Math/Curves/xEventTrackKey.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Locale/xUnit.h"

// Gives event track keys their common part: a reflected time stored after the base content, a
// short name made of the time and a text, and deletion. A derived key calls this Serialize before
// its own fields.
xREGISTER_CLASS(xIEventTrackKey);

void xIEventTrackKey::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Event track key"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0681A029, m_fTime).SetUnit(xCUnit::S);
}

bool xIEventTrackKey::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_fTime, nullptr);
}

void xIEventTrackKey::BuildShortName(xCTString<char>& name) const
{
    xIMetaClass const* pMeta = GetMetaClass();
    // Without a meta class the text is empty and the name ends after the colon.
    _BuildShortName(name, pMeta ? pMeta->GetLabel() : xCTStr<char>());
}

void xIEventTrackKey::_BuildShortName(xCTString<char>& name, xCTStr<char> const& text) const
{
    name = xCTStr<char>();
    xStringBlindFormat(name, "{0}s : {1}", m_fTime, text);
}

void xIEventTrackKey::Destroy(xIEventTrackKey* key)
{
    if (!key)
        return;
    // The destructor is virtual from xISerializable on, so the derived key's members are released
    // too.
    delete key;
}
