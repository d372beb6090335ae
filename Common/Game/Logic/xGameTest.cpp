// The game test base: its stored form.
#include "Common/Game/Logic/xGameTest.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameProbe.h"

// Stores the negate flag and applies it to the raw answer that a derived test gives in _Call;
// owner and registered state come from the probe, so a test without one has neither.
xREGISTER_CLASS(xIGameTest);

void xIGameTest::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x2010, m_bNegate);
}

bool xIGameTest::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // Older data ends before the flag, which then keeps the value it had.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
        return true;
    return serializer.Serialize(m_bNegate, "");
}

bool xIGameTest::Call(bool& answer)
{
    // Starts at false, so if _Call leaves it unset, the answer equals the negate flag.
    bool bRaw = false;
    bool const bAnswered = _Call(bRaw);
    answer = bRaw != m_bNegate;
    return bAnswered;
}

bool xIGameTest::IsGameRegistered() const { return m_pProbe && m_pProbe->IsGameRegistered(); }

xIGoPtrOwner* xIGameTest::GetActualOwner() const { return m_pProbe ? m_pProbe->GetOwner() : nullptr; }
