// The sprite animation definition: its reflected fields, stored form and frames.
#include "Common/Effects/Sprites/xSpriteAnimDef.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"

// Stores a named frame range with its rate, loop and flip settings, and turns a play time into a
// frame number. The settings are reflected for editing and read or written in a fixed order behind
// a version number. Playback holds no state here: both time queries work from the fields and the
// time passed in.
xREGISTER_CLASS(xCSpriteAnimDef);

namespace
{
constexpr char c_szTag[] = "xSpriteAnimDef";
} // namespace

void xCSpriteAnimDef::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x02816012, m_sName).SetLabel("Name"_xs);
    auto& rFps = xMETA_ATTRIBUTE(oClass, 0x023A5B77, m_fFps);
    rFps.SetLabel("FPS"_xs);
    rFps.SetUnit(xCUnit::FPS);
    xMETA_ATTRIBUTE(oClass, 0x023A5B79, m_iStart).SetLabel("Start frame"_xs);
    xMETA_ATTRIBUTE(oClass, 0x023A5B7A, m_iEnd).SetLabel("End frame"_xs);
    xMETA_ATTRIBUTE(oClass, 0x023A5B7B, m_bLoop).SetLabel("Loop"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0287F9EA, m_bHorizontalFlip).SetLabel("Horizontal Flip"_xs);
}

bool xCSpriteAnimDef::Serialize(xISerializer& serializer, char const*)
{
    bool const bSaving = serializer.IsSaving();
    // Preset to the current version, so saving writes 3 and loading overwrites it with the stored
    // number.
    int iVersion = c_iVersion;
    if (!serializer.Serialize(iVersion, "") || !serializer.Serialize(m_fFps, "") ||
        !serializer.Serialize(m_iStart, "") || !serializer.Serialize(m_iEnd, "") || !serializer.Serialize(m_bLoop, ""))
        return false;
    if (!bSaving && (iVersion < 1 || iVersion > c_iVersion))
        // A later version may add fields after these: read what is known.
        xLog(xSLogLevel::Warn, c_szTag, "a sprite animation of version %d is read as version %d", iVersion,
             iVersion < 1 ? 1 : c_iVersion);
    if ((bSaving || iVersion > 1) && !serializer.Serialize(m_sName, ""))
        return false;
    // A version 2 file ends after the name: loading it succeeds and leaves the flip as it was.
    return !(bSaving || iVersion >= 3) || serializer.Serialize(m_bHorizontalFlip, "");
}

bool xCSpriteAnimDef::IsFinished(float time) const
{
    if (m_bLoop)
        return false;
    // The end frame counts too: frames 0 to 9 at 25 FPS last 10 / 25 = 0.4 seconds, and at exactly
    // 0.4 this is still false.
    return float(m_iEnd + 1 - m_iStart) / m_fFps < time;
}

float xCSpriteAnimDef::ComputeOffset(float time) const
{
    xInt32 const iCount = m_iEnd + 1 - m_iStart;
    // An end below the start would divide by zero.
    if (iCount < 1)
        return float(m_iStart);
    if (!m_bLoop && float(iCount) / m_fFps < time)
        return float(m_iEnd);
    // Frames 0 to 9 looping at 25 FPS: 0.5 seconds gives 12.5, cut to 12, and 12 % 10 shows frame
    // 2. Converting a float beyond the range of unsigned is undefined in C++, hence the upper
    // limit in the next test.
    float const fFrames = m_fFps * time;
    // Before the start, and for rates that are not numbers, the first frame.
    unsigned const uFrame = fFrames > 0.0f && fFrames < 4294967040.0f ? unsigned(fFrames) : 0u;
    return float(m_iStart + xInt32(uFrame % unsigned(iCount)));
}
