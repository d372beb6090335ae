// The shader variant key: 64 bits of feature flags and small fields that say
// how a shader is compiled for one kind of draw, and the "-DSH_" define list
// the back end compiles it with. As one number (the program uid) the key is
// high word × 2^32 + low word; that number also names variant files.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <compare>

class xCShaderCompileParamOut;

class xCShaderCompileParam
{
public:
    // Flags as bits of the 64-bit key (bits 32-63 are the high word).
    enum EFlag : xUInt64
    {
        eShadow0 = 1ull << 0,
        eShadow1 = 1ull << 1,
        eShadow2 = 1ull << 2,
        eShadow3 = 1ull << 3,
        eSkinning = 1ull << 7,
        // Part of the key; no define.
        eSpare8 = 1ull << 8,
        eNormalMap = 1ull << 9,
        // Part of the key; no define.
        eSpare10 = 1ull << 10,
        eLinearFog = 1ull << 11,
        eAdditiveFog = 1ull << 12,
        eOffsetMap = 1ull << 13,
        eCustomizeOutColor = 1ull << 14,
        eUserFlag1 = 1ull << 15,
        eUserFlag2 = 1ull << 16,
        eUserFlag3 = 1ull << 17,
        eUserFlag4 = 1ull << 18,
        eParticle = 1ull << 19,
        eNoVxTransform = 1ull << 20,
        eSpecular0 = 1ull << 27,
        eSpecular1 = 1ull << 31,
        eSpecular2 = 1ull << 35,
        eSpecular3 = 1ull << 39,
        eTransDiscard = 1ull << 40,
        eFixedPipelineInputs = 1ull << 41,
    };

    // The small fields: first bit and width.
    static constexpr unsigned c_uShadowQualityShift = 4;
    static constexpr unsigned c_uLightsShift = 21;
    static constexpr unsigned c_auLightTypeShift[4] = {24, 28, 32, 36};
    static constexpr unsigned c_uFieldMask = 7;
    // The highest values that have define texts.
    static constexpr unsigned c_uMaxShadowQuality = 3;
    static constexpr unsigned c_uMaxLights = 7;
    static constexpr unsigned c_uMaxLightType = 5;

    // 0x30 and 0: every flag clear, shadow quality 3, lights 0, every light kind 0.
    static xCShaderCompileParam const Default;

    constexpr xCShaderCompileParam() = default;
    constexpr xCShaderCompileParam(xUInt32 low, xUInt32 high) : m_u32Low(low), m_u32High(high) {}

    void SetFromProgramUid(unsigned long long uid)
    {
        m_u32Low = xUInt32(uid);
        m_u32High = xUInt32(uid >> 32);
    }
    constexpr unsigned long long GetProgramUid() const { return (xUInt64(m_u32High) << 32) | m_u32Low; }
    constexpr xUInt32 GetLow() const { return m_u32Low; }
    constexpr xUInt32 GetHigh() const { return m_u32High; }

    // Light 1 to 3 have their own bit; any other value means light 0. Every
    // other bit is left as it is.
    void SetLightSpecular(unsigned int light, bool on) { SetFlags(_LightFlag(light, eSpecular0, eSpecular1, eSpecular2, eSpecular3), on); }
    // Stores kind & 7 in the light's field.
    void SetLightType(unsigned int light, unsigned int kind) { _SetField(c_auLightTypeShift[_LightIndex(light)], kind); }
    void SetShadow(unsigned int light, bool on) { SetFlags(_LightFlag(light, eShadow0, eShadow1, eShadow2, eShadow3), on); }

    // Sets or clears every bit of the mask.
    void SetFlags(xUInt64 mask, bool on)
    {
        xUInt64 const u64Key = on ? (GetProgramUid() | mask) : (GetProgramUid() & ~mask);
        SetFromProgramUid(u64Key);
    }
    // Whether every bit of the mask is set.
    constexpr bool HasFlags(xUInt64 mask) const { return (GetProgramUid() & mask) == mask; }

    // Values above 3 are stored as 3, the best quality with a define.
    void SetShadowQuality(unsigned int quality) { _SetField(c_uShadowQualityShift, quality < c_uMaxShadowQuality ? quality : c_uMaxShadowQuality); }
    constexpr unsigned GetShadowQuality() const { return _GetField(c_uShadowQualityShift); }
    // The light configuration code, & 7.
    void SetLights(unsigned int code) { _SetField(c_uLightsShift, code); }
    constexpr unsigned GetLights() const { return _GetField(c_uLightsShift); }
    unsigned GetLightType(unsigned int light) const { return _GetField(c_auLightTypeShift[_LightIndex(light)]); }

    // Appends the key's defines (10 to 28 of them), constant texts that stay valid.
    void BuildCompileParams(xCShaderCompileParamOut& out) const;
    // The defines without "=0" ones, each "-DSH_" turned into "/": the default
    // key gives "/SHADOWQUALITY=3".
    void BuildParamsDebugString(xCTString<char>& out) const;

    friend constexpr bool operator==(xCShaderCompileParam const& a, xCShaderCompileParam const& b)
    {
        return a.m_u32Low == b.m_u32Low && a.m_u32High == b.m_u32High;
    }
    // The high word first, then the low word.
    friend constexpr std::strong_ordering operator<=>(xCShaderCompileParam const& a, xCShaderCompileParam const& b)
    {
        return a.GetProgramUid() <=> b.GetProgramUid();
    }

private:
    static constexpr unsigned _LightIndex(unsigned light) { return light >= 1 && light <= 3 ? light : 0; }
    static constexpr xUInt64 _LightFlag(unsigned light, xUInt64 f0, xUInt64 f1, xUInt64 f2, xUInt64 f3)
    {
        xUInt64 const au64Flags[4] = {f0, f1, f2, f3};
        return au64Flags[_LightIndex(light)];
    }
    constexpr unsigned _GetField(unsigned shift) const { return unsigned(GetProgramUid() >> shift) & c_uFieldMask; }
    void _SetField(unsigned shift, unsigned value)
    {
        xUInt64 const u64Mask = xUInt64(c_uFieldMask) << shift;
        SetFromProgramUid((GetProgramUid() & ~u64Mask) | ((xUInt64(value) & c_uFieldMask) << shift));
    }

    xUInt32 m_u32Low = 0x30;
    xUInt32 m_u32High = 0;
};

// The define list handed to the back end: a count and null-terminated text
// pointers to constant texts.
class xCShaderCompileParamOut
{
public:
    // The 28 defines of a key, the back end's two and the terminating null.
    static constexpr unsigned c_uCapacity = 31;

    xCShaderCompileParamOut() { m_apszTexts[0] = nullptr; }

    // Stores the text in the next slot and null after it. A full list logs an
    // error and keeps its texts.
    void Add(char const* text);
    void Clear()
    {
        m_u32Count = 0;
        m_apszTexts[0] = nullptr;
    }

    xUInt32 GetCount() const { return m_u32Count; }
    // Null-terminated.
    char const* const* GetTexts() const { return m_apszTexts; }
    char const* operator[](unsigned index) const { return index < m_u32Count ? m_apszTexts[index] : nullptr; }

private:
    xUInt32 m_u32Count = 0;
    char const* m_apszTexts[c_uCapacity];
};
