// Virtual sticks: direction from keys, a pad stick or a set position, strike
// detection with hysteresis, and the stored form.
#include "Common/Input/xInputVirtualStick.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"

namespace
{
bool _xAnyPressed(unsigned const (&keys)[2])
{
    for (unsigned uKey : keys)
        if (uKey != 0 && xSInputKey::IsValidKey(uKey) && xCInputModule::GetKeyState(uKey).IsPressed())
            return true;
    return false;
}

bool _xAnyStrikes(unsigned const (&keys)[2])
{
    for (unsigned uKey : keys)
        if (uKey != 0 && xSInputKey::IsValidKey(uKey) && xCInputModule::GetKeyState(uKey).IsJustStroke())
            return true;
    return false;
}

bool _xSerializeKey(xISerializer& serializer, unsigned& key)
{
    int iKey = int(key);
    if (!serializer.Serialize(iKey, nullptr))
        return false;
    if (serializer.IsSaving())
        return true;
    if (iKey < 0 || !xSInputKey::IsValidKey(unsigned(iKey)))
    {
        xLog(xSLogLevel::Warn, "xInputVirtualStick", "Input: virtual stick key %d is not a key, the slot is left empty",
             iKey);
        iKey = 0;
    }
    key = unsigned(iKey);
    return true;
}
} // namespace

xCInputVirtualStickState::xCInputVirtualStickState(bool leftStick)
    : m_pStick(nullptr), m_aUpKeys{xSInputKey::KEY_Up, 0}, m_aDownKeys{xSInputKey::KEY_Down, 0},
      m_aLeftKeys{xSInputKey::KEY_Left, 0}, m_aRightKeys{xSInputKey::KEY_Right, 0}
{
    SetLeftStick(leftStick);
}

void xCInputVirtualStickState::SetLeftStick(bool leftStick)
{
    xCInputPadState const& rPad = xCInputModule::GetFirstPadState();
    m_pStick = leftStick ? &rPad.m_oLeftStick : &rPad.m_oRightStick;
}

bool xCInputVirtualStickState::IsLeftStick() const
{
    return m_pStick == &xCInputModule::GetFirstPadState().m_oLeftStick;
}

xCVec2 xCInputVirtualStickState::GetPosition() const
{
    if (m_bPositionSet)
        return m_vPosition;
    float fX = 0.0f;
    float fY = 0.0f;
    bool bAny = false;
    if (_xAnyPressed(m_aUpKeys))
    {
        fY = -1.0f;
        bAny = true;
    }
    if (_xAnyPressed(m_aDownKeys))
    {
        fY += 1.0f;
        bAny = true;
    }
    if (_xAnyPressed(m_aLeftKeys))
    {
        fX = -1.0f;
        bAny = true;
    }
    if (_xAnyPressed(m_aRightKeys))
    {
        fX += 1.0f;
        bAny = true;
    }
    if (!bAny)
        return m_pStick->m_vPosition;
    xCVec2 v(fX, fY);
    float const fSqr = v.GetSquareNorm();
    if (fSqr > 1.0f)
        v /= std::sqrt(fSqr);
    return v;
}

xCVec2 xCInputVirtualStickState::ComputeStrikeDirection()
{
    if (_xAnyStrikes(m_aUpKeys))
        return xCVec2::NegUnitY;
    if (_xAnyStrikes(m_aDownKeys))
        return xCVec2::UnitY;
    if (_xAnyStrikes(m_aLeftKeys))
        return xCVec2::NegUnitX;
    if (_xAnyStrikes(m_aRightKeys))
        return xCVec2::UnitX;
    xCVec2 const& v = m_pStick->m_vPosition;
    float const fSqr = v.GetSquareNorm();
    if (m_bStruck)
    {
        if (fSqr < 0.04f)
            m_bStruck = false;
        return xCVec2(0.0f, 0.0f);
    }
    if (fSqr > 0.36f)
    {
        m_bStruck = true;
        return v / std::sqrt(fSqr);
    }
    return xCVec2(0.0f, 0.0f);
}

bool xCInputVirtualStickState::Serialize(xISerializer& serializer, char const*)
{
    bool bLeft = serializer.IsSaving() ? IsLeftStick() : true;
    if (!serializer.Serialize(bLeft, nullptr))
        return false;
    for (unsigned uSlot = 0; uSlot < 2; ++uSlot)
    {
        if (!_xSerializeKey(serializer, m_aUpKeys[uSlot]) || !_xSerializeKey(serializer, m_aDownKeys[uSlot]) ||
            !_xSerializeKey(serializer, m_aLeftKeys[uSlot]) || !_xSerializeKey(serializer, m_aRightKeys[uSlot]))
            return false;
    }
    if (!serializer.IsSaving())
        SetLeftStick(bLeft);
    return true;
}
