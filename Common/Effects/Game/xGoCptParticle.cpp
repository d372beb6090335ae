// The particle component: its reflected values and stored form by minor,
// the legacy emitter it builds while registered, and its punctual emission.
#include "Common/Effects/Game/xGoCptParticle.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effectors/Legacy/x3dParticleEffectorsOld.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeWithLife.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForceField.h"
#include "Common/Effects/Objects/xParticlesEmitterLegacy3dObject.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

#include <cmath>

// Keeps the values that describe a particle emission and mirrors them into a legacy emitter that
// exists from OnGameRegister to OnGameUnregister. Setters store a bounded value and call
// ApplyToEmitter, which rewrites the emitter's state and does nothing while there is no emitter.
// Emission is either continuous, through the emits-on-start flag, or punctual: Play opens the emit
// point and the scheduler's step, joined in GameStart, counts the duration down and closes it.
// Particles are born relative to a reference node, which is placed by the component's translation
// and rotation or moved by EmitInstantAt for a burst elsewhere.
xREGISTER_CLASS(xCGoCptParticle);

namespace
{
using xTParticleStep = xCTGameAtomStep<xCGoCptParticle, &xCGoCptParticle::ForceGameUpdate, xGameAtomSteps::GoCptParticle>;

constexpr char c_szTag[] = "xGoCptParticle";
// A floor above zero for the life mean, because ApplyToEmitter divides by the life: the inverse
// then stays at or below 1000.
constexpr float c_fMinLife = 0.001f;

// Not a number takes the floor too.
float _AtLeast(float value, float floor) { return value > floor ? value : floor; }

// 0 at or below 0 (and for not a number), else at most the ceiling.
float _PositiveUpTo(float value, float ceiling) { return value > 0.0f ? (value < ceiling ? value : ceiling) : 0.0f; }

bool _IsFinite(xCVec3 const& v) { return std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ); }

// Compares with each known mode instead of a range, so a stored integer is cast to the enum only
// when it names one of them.
bool _IsValidMaterialAlphaMode(int mode)
{
    return mode == xCMaterial::AlphaMode::Opaque || mode == xCMaterial::AlphaMode::Binary ||
           mode == xCMaterial::AlphaMode::Blend || mode == xCMaterial::AlphaMode::Additive;
}
} // namespace

// Values with bounds are registered as properties, so an edit goes through their setter, is
// clamped and reaches the emitter. The ramps and the particle setting are plain attributes, with
// no setter to call ApplyToEmitter. Raise c_uCurrentMinor when the stored form grows, and add the
// matching branch in Serialize.
void xCGoCptParticle::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Particle component"_xs).Icon(xIcons::Particle).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x04BC3804, m_oParticleSetting).SetLabel("Particle setting"_xs);
    oClass.Category("General"_xs);
    xMETA_PROPERTY(oClass, 0x00C66DE1, GetEmitsOnStart, SetEmitsOnStart).SetLabel("Emits on start"_xs);
    xMETA_PROPERTY(oClass, 0x00C66DE3, UIGetTextureRef, UISetTextureRef).SetLabel("Texture"_xs);
    xMETA_ATTRIBUTE(oClass, 0x020D86FB, m_oColorRamp).SetLabel("Color ramp"_xs);
    xMETA_PROPERTY(oClass, 0x0211A132, GetParticlePerSecond, SetParticlePerSecond).SetLabel("Particles per second"_xs);
    xMETA_PROPERTY(oClass, 0x04DDD239, GetParticleBatch, SetParticleBatch).SetLabel("Particles at each impulse"_xs);
    auto& rLifeMean = xMETA_PROPERTY(oClass, 0x00C66DE8, GetLifeMean, SetLifeMean);
    rLifeMean.SetLabel("Life mean"_xs);
    rLifeMean.SetUnit(xCUnit::S);
    auto& rLifeBias = xMETA_PROPERTY(oClass, 0x00C66DE9, GetLifeBias, SetLifeBias);
    rLifeBias.SetLabel("Life bias"_xs);
    rLifeBias.SetUnit(xCUnit::S);
    oClass.Category("Size"_xs);
    auto& rSizeMean = xMETA_PROPERTY(oClass, 0x00C66DE5, GetSizeMean, SetSizeMean);
    rSizeMean.SetLabel("Size mean"_xs);
    rSizeMean.SetHelp("Size from the particle center to an edge"_xs);
    rSizeMean.SetUnit(xCUnit::M);
    auto& rSizeBias = xMETA_PROPERTY(oClass, 0x00C66DE6, GetSizeBias, SetSizeBias);
    rSizeBias.SetLabel("Size bias"_xs);
    rSizeBias.SetUnit(xCUnit::M);
    xMETA_PROPERTY(oClass, 0x00C66DE7, GetSmallerWithLife, SetSmallerWithLife).SetLabel("Gets smaller"_xs);
    xMETA_PROPERTY(oClass, 0x031A3DDD, GetOrientWithSpeed, SetOrientWithSpeed).SetLabel("Orient with speed"_xs);
    xMETA_PROPERTY(oClass, 0x031A3E6C, GetAspectRatio, SetAspectRatio).SetLabel("Aspect ratio"_xs);
    xMETA_ATTRIBUTE(oClass, 0x022BF4DC, m_oSizeRamp).SetLabel("Size ramp"_xs);
    oClass.Category("Dynamic"_xs);
    auto& rRotMean = xMETA_PROPERTY(oClass, 0x02C5E65A, GetRotSpeedMean, SetRotSpeedMean);
    rRotMean.SetLabel("Rotation speed"_xs);
    rRotMean.SetUnit(xCUnit::Rad_S);
    auto& rRotBias = xMETA_PROPERTY(oClass, 0x02C5E681, GetRotSpeedBias, SetRotSpeedBias);
    rRotBias.SetLabel("Rotation speed bias"_xs);
    rRotBias.SetUnit(xCUnit::Rad_S);
    auto& rPosMean = xMETA_PROPERTY(oClass, 0x00C66DEF, GetPosMean, SetPosMean);
    rPosMean.SetLabel("Position mean"_xs);
    rPosMean.SetUnit(xCUnit::M);
    auto& rPosBias = xMETA_PROPERTY(oClass, 0x00C66DEE, GetPosBias, SetPosBias);
    rPosBias.SetLabel("Position bias"_xs);
    rPosBias.SetUnit(xCUnit::M);
    auto& rSpeedMean = xMETA_PROPERTY(oClass, 0x02757C37, GetSpeedMean, SetSpeedMean);
    rSpeedMean.SetLabel("Speed mean"_xs);
    rSpeedMean.SetUnit(xCUnit::M_S);
    auto& rSpeedBias = xMETA_PROPERTY(oClass, 0x00C66DEA, GetSpeedBias, SetSpeedBias);
    rSpeedBias.SetLabel("Speed bias"_xs);
    rSpeedBias.SetUnit(xCUnit::M_S);
    auto& rAccelMean = xMETA_PROPERTY(oClass, 0x00C66DEC, GetAccelMean, SetAccelMean);
    rAccelMean.SetLabel("Acceleration mean"_xs);
    rAccelMean.SetUnit(xCUnit::M_S2);
    auto& rAccelBias = xMETA_PROPERTY(oClass, 0x02757C23, GetAccelBias, SetAccelBias);
    rAccelBias.SetLabel("Acceleration bias"_xs);
    rAccelBias.SetUnit(xCUnit::M_S2);
    oClass.Category("Triggering"_xs);
    auto& rDuration = xMETA_PROPERTY(oClass, 0x00C66DF0, GetTotalDuration, SetTotalDuration);
    rDuration.SetLabel("Duration"_xs);
    rDuration.SetHelp("Emission duration for a punctual impulse"_xs);
    rDuration.SetUnit(xCUnit::S);
    oClass.Category(xCTStr<char>());
}

xCGoCptParticle::xCGoCptParticle()
{
    // Ramp keys at 0 and 1 span one whole life: by default the color stays white while its alpha
    // falls from 1 to 0, and the size stays at its full scale.
    m_oColorRamp.SetOrInsertAt(0.0f, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    m_oColorRamp.SetOrInsertAt(1.0f, xCColor(1.0f, 1.0f, 1.0f, 0.0f));
    m_oSizeRamp.SetOrInsertAt(0.0f, 1.0f);
    m_oSizeRamp.SetOrInsertAt(1.0f, 1.0f);
}

// Copies settings, placement and the remaining emit time. The emitter, its nodes, the modifier
// pointers and the step flag are left out on purpose: they belong to one component, and a copy
// gets its own by registering and starting. A new stored member must be added to this list by
// hand.
xCGoCptParticle::xCGoCptParticle(xCGoCptParticle const& other)
    : xCGoComponent(other), m_oColorRamp(other.m_oColorRamp), m_oSizeRamp(other.m_oSizeRamp),
      m_bEmitsOnStart(other.m_bEmitsOnStart), m_rrTexture(other.m_rrTexture),
      m_fParticlePerSecond(other.m_fParticlePerSecond), m_uParticleBatch(other.m_uParticleBatch),
      m_fLifeMean(other.m_fLifeMean), m_fLifeBias(other.m_fLifeBias), m_fSizeMean(other.m_fSizeMean),
      m_fSizeBias(other.m_fSizeBias), m_bSmallerWithLife(other.m_bSmallerWithLife),
      m_bOrientWithSpeed(other.m_bOrientWithSpeed), m_fAspectRatio(other.m_fAspectRatio),
      m_fRotSpeedMean(other.m_fRotSpeedMean), m_fRotSpeedBias(other.m_fRotSpeedBias), m_v3PosMean(other.m_v3PosMean),
      m_v3PosBias(other.m_v3PosBias), m_v3SpeedMean(other.m_v3SpeedMean), m_v3SpeedBias(other.m_v3SpeedBias),
      m_v3AccelMean(other.m_v3AccelMean), m_v3AccelBias(other.m_v3AccelBias), m_fTotalDuration(other.m_fTotalDuration),
      m_cColor(other.m_cColor), m_eMaterialAlphaMode(other.m_eMaterialAlphaMode),
      m_eColorAlphaMode(other.m_eColorAlphaMode), m_pTexture(other.m_pTexture), m_v3Translation(other.m_v3Translation),
      m_qRotation(other.m_qRotation), m_fRemainingEmitTime(other.m_fRemainingEmitTime)
{
    // The particle setting is copied by value through its serialization, which can fail; the
    // failure is logged and the copy goes on living with its other values.
    if (!xISerializable::CopyValues(m_oParticleSetting, other.m_oParticleSetting))
        xLog(xSLogLevel::Error, c_szTag, "the particle setting could not be copied");
}

xCGoCptParticle::~xCGoCptParticle()
{
    // The scheduler must let go of the component before it dies, or the next step would call
    // ForceGameUpdate on freed memory.
    _LeaveStep();
    _DestroyEmitter();
}

// Reads and writes one fixed sequence of fields, where a field's place and the minor that
// introduced it are both part of the format. Saving writes the current minor in full; loading
// skips what an older minor lacks, so those members keep the values they had before the call. The
// first failing read ends the load with false, leaving earlier fields changed and _SanitizeLoaded
// not run.
bool xCGoCptParticle::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // True when the field is in the stream: on each save, and on a load whose minor is at least
    // the given one.
    auto const From = [&](xUInt32 minor) { return bSaving || uMinor >= minor; };
    if (!xCGoComponent::Serialize(serializer) || !m_rrTexture.Serialize(serializer, nullptr) ||
        !xSTSerialize<xCColor>::Serialize(serializer, m_cColor, nullptr) || !serializer.Serialize(m_fSizeMean, "") ||
        !serializer.Serialize(m_fSizeBias, "") || !serializer.Serialize(m_fLifeMean, "") ||
        !serializer.Serialize(m_fLifeBias, "") || !m_v3SpeedMean.Serialize(serializer, "") ||
        !m_v3AccelMean.Serialize(serializer, ""))
        return false;
    // Two flags held the material mode up to minor 5. They are still read, to keep the stream in
    // step, and are turned into a mode further down: the first gives Additive, otherwise the
    // second gives Binary, otherwise Blend.
    bool bRetiredA = false;
    if (!bSaving && uMinor <= 5 && !serializer.Serialize(bRetiredA, ""))
        return false;
    if (!serializer.Serialize(m_bSmallerWithLife, "") || !serializer.Serialize(m_bEmitsOnStart, "") ||
        !serializer.Serialize(m_fTotalDuration, ""))
        return false;
    if (From(1) && (!m_v3PosBias.Serialize(serializer, "") || !m_v3PosMean.Serialize(serializer, "") ||
                    !m_v3SpeedBias.Serialize(serializer, "") || !m_v3AccelBias.Serialize(serializer, "")))
        return false;
    // The second flag is present in minors 3 to 5 only. A minor 2 stream therefore leaves it false
    // and can only become Additive or Blend; a minor 4 stream with the flags false and true
    // becomes Binary.
    bool bRetiredB = false;
    if (!bSaving && uMinor >= 3 && uMinor <= 5 && !serializer.Serialize(bRetiredB, ""))
        return false;
    if (From(4) && !m_oColorRamp.Serialize(serializer, ""))
        return false;
    if (From(5) && !serializer.Serialize(m_fParticlePerSecond, ""))
        return false;
    if (From(6))
    {
        // The modes travel as integers, so that a load can check them before they become enum
        // values.
        int iMaterialMode = int(m_eMaterialAlphaMode);
        int iColorMode = int(m_eColorAlphaMode);
        if (!serializer.Serialize(iMaterialMode, "") || !serializer.Serialize(iColorMode, ""))
            return false;
        if (!bSaving)
        {
            m_eMaterialAlphaMode = _IsValidMaterialAlphaMode(iMaterialMode) ? xCMaterial::AlphaMode::Type(iMaterialMode)
                                                                            : xCMaterial::AlphaMode::Additive;
            m_eColorAlphaMode = iColorMode >= 0 && iColorMode <= int(xSParticleColorAlphaMode::eColorRamp)
                                    ? xSParticleColorAlphaMode::EType(iColorMode)
                                    : xSParticleColorAlphaMode::eFadeWithLife;
            // A color mode that differs from the integer read means the fallback was taken, so
            // this catches either mode being unknown.
            if (!_IsValidMaterialAlphaMode(iMaterialMode) || m_eColorAlphaMode != xSParticleColorAlphaMode::EType(iColorMode))
                xLog(xSLogLevel::Error, c_szTag, "alpha modes %d and %d are not known: defaults taken", iMaterialMode,
                     iColorMode);
        }
    }
    else
        m_eMaterialAlphaMode = bRetiredA   ? xCMaterial::AlphaMode::Additive
                               : bRetiredB ? xCMaterial::AlphaMode::Binary
                                           : xCMaterial::AlphaMode::Blend;
    if (From(7) && !m_oSizeRamp.Serialize(serializer, ""))
        return false;
    if (From(8) && (!serializer.Serialize(m_fRotSpeedMean, "") || !serializer.Serialize(m_fRotSpeedBias, "")))
        return false;
    if (From(9) && (!serializer.Serialize(m_bOrientWithSpeed, "") || !serializer.Serialize(m_fAspectRatio, "")))
        return false;
    // Minor 10 alone stored the three parts of the particle setting one after another; from minor
    // 11 the setting is stored as one object. The exact match keeps a newer stream from reading
    // them twice.
    if (!bSaving && uMinor == 10 &&
        (!serializer.Serialize(m_oParticleSetting.m_oEffectorSettings, "") ||
         !serializer.Serialize(m_oParticleSetting.m_oEmitSettings, "") ||
         !serializer.Serialize(m_oParticleSetting.m_oRenderSettings, "")))
        return false;
    if (From(11) && !serializer.Serialize(m_oParticleSetting, ""))
        return false;
    if (From(12) && !serializer.Serialize(m_uParticleBatch, ""))
        return false;
    // Runs last, once every bounded pair has been read, since a mean is checked against its bias.
    if (!bSaving)
        _SanitizeLoaded();
    return true;
}

// Brings loaded values under the same limits as the setters, without going through them: a setter
// clamps against the partner value of the moment, which during a load may be half of a pair.
// Values that are not finite are replaced first, then the bounds are applied.
void xCGoCptParticle::_SanitizeLoaded()
{
    bool bDamaged = false;
    auto const Fix = [&](float& value, float fallback) {
        // This has to come before the bounds: _AtLeast would let positive infinity through and
        // would turn a value that is not a number into the floor instead of the default.
        if (!std::isfinite(value))
        {
            value = fallback;
            bDamaged = true;
        }
    };
    auto const FixVec = [&](xCVec3& value, xCVec3 const& fallback) {
        if (!_IsFinite(value))
        {
            value = fallback;
            bDamaged = true;
        }
    };
    Fix(m_fParticlePerSecond, 10.0f);
    Fix(m_fLifeMean, 1.0f);
    Fix(m_fLifeBias, 0.0f);
    Fix(m_fSizeMean, 0.2f);
    Fix(m_fSizeBias, 0.0f);
    Fix(m_fAspectRatio, 1.0f);
    Fix(m_fRotSpeedMean, 0.0f);
    Fix(m_fRotSpeedBias, 0.0f);
    Fix(m_fTotalDuration, 1.0f);
    FixVec(m_v3PosMean, xCVec3(0.0f, 0.0f, 0.0f));
    FixVec(m_v3PosBias, xCVec3(1.0f, 1.0f, 1.0f));
    FixVec(m_v3SpeedMean, xCVec3(0.0f, 5.0f, 0.0f));
    FixVec(m_v3SpeedBias, xCVec3(0.0f, 0.0f, 0.0f));
    FixVec(m_v3AccelMean, xCVec3(0.0f, 0.0f, 0.0f));
    FixVec(m_v3AccelBias, xCVec3(0.0f, 0.0f, 0.0f));
    if (bDamaged)
        xLog(xSLogLevel::Error, c_szTag, "values that are not numbers were read: defaults taken");
    // The setters' bounds hold for stored values too.
    m_fParticlePerSecond = _AtLeast(m_fParticlePerSecond, 0.0f);
    m_fTotalDuration = _AtLeast(m_fTotalDuration, 0.0f);
    m_fLifeBias = _AtLeast(m_fLifeBias, 0.0f);
    // The bias is settled first and the mean is then raised to it, so mean minus bias cannot fall
    // below zero. A stored mean of 0.2 with a bias of 0.5 becomes a mean of 0.5, which gives lives
    // from 0 to 1.
    m_fLifeMean = _AtLeast(m_fLifeMean, _AtLeast(m_fLifeBias, c_fMinLife));
    m_fSizeBias = _AtLeast(m_fSizeBias, 0.0f);
    m_fSizeMean = _AtLeast(m_fSizeMean, m_fSizeBias);
}

// Builds the emitter in dependency order: the nodes, the emitter that refers to them, its
// modifiers and emit point, then the values. Without a scene nothing is built, and with an emitter
// already there a second registration adds nothing.
void xCGoCptParticle::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    xCGameScene* const pScene = GetScene();
    if (!pScene || m_pEmitter)
        return;
    xI3dGraphNode& rRoot = pScene->GrabSceneGraph().GrabRootNode();
    m_pEmitterNode = new xCBasic3dGraphNode();
    rRoot.AttachChild(*m_pEmitterNode);
    m_pReferenceNode = new xCBasic3dGraphNode();
    rRoot.AttachChild(*m_pReferenceNode);
    // The reference node has to be placed before the emitter uses it, because SetTranslation and
    // SetRotation calls made before registration only stored their values.
    _PlaceReferenceNode();
    m_pEmitter = new xCParticlesEmitterLegacy3dObject();
    m_pEmitter->m_pReferenceNode = m_pReferenceNode;
    m_pEmitter->m_pScene = pScene;
    float const fLife = m_fLifeMean;
    // The references returned are kept as plain pointers into the emitter; _DestroyEmitter clears
    // them without deleting them. ApplyToEmitter uses the modifiers without testing them, so each
    // must be set before it is called.
    m_pFadeWithLife = &m_pEmitter->AddModifierFadeWithLife(fLife);
    // The ramps are handed over by address here and nowhere else; ApplyToEmitter only updates the
    // life, the scale and the flags of their modifiers.
    m_pColorRampModifier = &m_pEmitter->AddModifierColorRamp(fLife, &m_oColorRamp);
    m_pSizeRampModifier = &m_pEmitter->AddModifierSizeRamp(fLife, &m_oSizeRamp);
    m_pSizeWithLife = &m_pEmitter->AddModifierSizeWithLife(fLife, m_fSizeMean + m_fSizeBias);
    m_pAccelModifier = &m_pEmitter->AddModifierForceField(xCVec3(0.0f, 0.0f, 0.0f));
    m_pEmitPoint = &m_pEmitter->AddEmitPoint(xCVec3(0.0f, 0.0f, 0.0f), m_v3SpeedMean, true);
    m_pEmitPoint->m_bTransformDir = true;
    m_pEmitPoint->m_bTransformPos = true;
    m_pEmitPoint->m_bOrient = true;
    m_oParticleSetting.SynchronizeRuntimePool(m_pEmitter->GrabEffect());
    // Replaces the provisional values given above, such as a life taken from the mean alone, with
    // the full set.
    ApplyToEmitter();
    m_pEmitterNode->AttachObject(*m_pEmitter);
    if (m_bEmitsOnStart)
        m_pEmitPoint->m_bActive = true;
    // The legacy object emits whatever its flag says; the flag keeps it in
    // its graph's update step while the component lives.
    m_pEmitter->SetAllowAutoEmit(true);
}

void xCGoCptParticle::OnGameUnregister()
{
    // The step is left while the base is still registered, since leaving needs the scene's
    // scheduler.
    _LeaveStep();
    _DestroyEmitter();
    xCGoComponent::OnGameUnregister();
}

// Undoes registration in reverse and clears each pointer, so the destructor can call it again
// after an unregister, or on a component that was never registered.
void xCGoCptParticle::_DestroyEmitter()
{
    if (m_pEmitter)
    {
        // A node destroys the objects attached to it. Detaching first leaves the emitter to the
        // delete below, so it is freed once.
        if (m_pEmitterNode && m_pEmitter->GetNode() == m_pEmitterNode)
            m_pEmitterNode->DetachObject(*m_pEmitter);
        delete m_pEmitter;
        m_pEmitter = nullptr;
    }
    m_pEmitPoint = nullptr;
    m_pSizeWithLife = nullptr;
    m_pFadeWithLife = nullptr;
    m_pColorRampModifier = nullptr;
    m_pSizeRampModifier = nullptr;
    m_pAccelModifier = nullptr;
    // Goes after the emitter, which holds a pointer to this node.
    if (m_pReferenceNode)
    {
        // Reparent may have put the node under another parent, so it is detached from whichever
        // one it has now.
        m_pReferenceNode->DetachFromParent();
        delete m_pReferenceNode;
        m_pReferenceNode = nullptr;
    }
    delete m_pEmitterNode;
    m_pEmitterNode = nullptr;
}

void xCGoCptParticle::GameStart()
{
    xCGoComponent::GameStart();
    // The flag records whether Join succeeded. It prevents joining twice when GameStart is
    // repeated and lets a failed join be tried again at the next start.
    if (!m_bInStep && GetScene())
        m_bInStep = xTParticleStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCGoCptParticle::GameStop()
{
    _LeaveStep();
    xCGoComponent::GameStop();
}

// Called from GameStop, unregistering and the destructor, so it must bear repetition: after the
// first call the flag is false and the rest is skipped. When there is no scene any more, only the
// flag is cleared.
void xCGoCptParticle::_LeaveStep()
{
    if (!m_bInStep)
        return;
    if (GetScene())
        xTParticleStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
}

void xCGoCptParticle::SetEmitsOnStart(bool emits)
{
    if (emits == m_bEmitsOnStart)
        return;
    m_bEmitsOnStart = emits;
    ApplyToEmitter();
}

void xCGoCptParticle::UISetTextureRef(xCResourceRef const& reference)
{
    // The old texture is dropped at once. If the new reference is empty ApplyToEmitter requests
    // nothing, and the pointer would otherwise keep the old one.
    m_pTexture = xCTResourcePtr<xCTexture>();
    m_rrTexture = reference;
    ApplyToEmitter();
}

// Stores and applies a value only when it changes. The comparison is with the clamped value: a
// rate of -5 becomes 0, and if the rate is 0 already nothing is applied. The value expression is
// evaluated twice and must have no side effects; the return leaves the setter itself.
#define xPARTICLE_SETTER(member, value)                                                                                \
    do                                                                                                                 \
    {                                                                                                                  \
        if ((member) == (value))                                                                                       \
            return;                                                                                                    \
        (member) = (value);                                                                                            \
        ApplyToEmitter();                                                                                              \
    } while (false)

void xCGoCptParticle::SetParticlePerSecond(float rate) { xPARTICLE_SETTER(m_fParticlePerSecond, _AtLeast(rate, 0.0f)); }
void xCGoCptParticle::SetParticleBatch(unsigned batch) { xPARTICLE_SETTER(m_uParticleBatch, batch); }

void xCGoCptParticle::SetLifeMean(float mean)
{
    // Compared before the clamp.
    if (mean == m_fLifeMean)
        return;
    // With a bias of 0.5, a mean of 0.2 is stored as 0.5; with no bias, a mean of 0 is stored as
    // c_fMinLife.
    m_fLifeMean = _AtLeast(mean, _AtLeast(m_fLifeBias, c_fMinLife));
    ApplyToEmitter();
}

// A bias is capped by the current mean, so the order of calls matters when both change. From a
// mean of 1, reaching a mean of 3 with a bias of 2 takes the mean first; the other way round the
// bias is cut to 1. When both shrink, the bias goes first.
void xCGoCptParticle::SetLifeBias(float bias) { xPARTICLE_SETTER(m_fLifeBias, _PositiveUpTo(bias, m_fLifeMean)); }
void xCGoCptParticle::SetSizeMean(float mean) { xPARTICLE_SETTER(m_fSizeMean, _AtLeast(mean, m_fSizeBias)); }
void xCGoCptParticle::SetSizeBias(float bias) { xPARTICLE_SETTER(m_fSizeBias, _PositiveUpTo(bias, m_fSizeMean)); }
void xCGoCptParticle::SetSmallerWithLife(bool smaller) { xPARTICLE_SETTER(m_bSmallerWithLife, smaller); }
void xCGoCptParticle::SetOrientWithSpeed(bool orient) { xPARTICLE_SETTER(m_bOrientWithSpeed, orient); }

void xCGoCptParticle::SetAspectRatio(float ratio)
{
    m_fAspectRatio = ratio;
    ApplyToEmitter();
}

void xCGoCptParticle::SetRotSpeedMean(float mean) { xPARTICLE_SETTER(m_fRotSpeedMean, mean); }
void xCGoCptParticle::SetRotSpeedBias(float bias) { xPARTICLE_SETTER(m_fRotSpeedBias, bias); }
void xCGoCptParticle::SetPosMean(xCVec3 const& mean) { xPARTICLE_SETTER(m_v3PosMean, mean); }
void xCGoCptParticle::SetPosBias(xCVec3 const& bias) { xPARTICLE_SETTER(m_v3PosBias, bias); }
void xCGoCptParticle::SetSpeedMean(xCVec3 const& mean) { xPARTICLE_SETTER(m_v3SpeedMean, mean); }
void xCGoCptParticle::SetSpeedBias(xCVec3 const& bias) { xPARTICLE_SETTER(m_v3SpeedBias, bias); }
void xCGoCptParticle::SetAccelMean(xCVec3 const& mean) { xPARTICLE_SETTER(m_v3AccelMean, mean); }
void xCGoCptParticle::SetAccelBias(xCVec3 const& bias) { xPARTICLE_SETTER(m_v3AccelBias, bias); }
void xCGoCptParticle::SetTotalDuration(float duration) { xPARTICLE_SETTER(m_fTotalDuration, _AtLeast(duration, 0.0f)); }
void xCGoCptParticle::SetColor(xCColor const& color) { xPARTICLE_SETTER(m_cColor, color); }
void xCGoCptParticle::SetMaterialAlphaMode(xCMaterial::AlphaMode::Type mode) { xPARTICLE_SETTER(m_eMaterialAlphaMode, mode); }
void xCGoCptParticle::SetColorAlphaMode(xSParticleColorAlphaMode::EType mode) { xPARTICLE_SETTER(m_eColorAlphaMode, mode); }

#undef xPARTICLE_SETTER

// Rewrites the emitter from the stored values in one pass, so that a setter need not know what
// depends on it. The order matters in places: the material must exist before its alpha mode is
// set, and the turned acceleration must be in the emit point before the force field reads it.
void xCGoCptParticle::ApplyToEmitter()
{
    if (!m_pEmitter || !m_pEmitPoint)
        return;
    // The longest life and the largest size a particle can get. The ramps are scaled by these
    // upper ends, not by the means.
    float const fLife = m_fLifeMean + m_fLifeBias;
    float const fSize = m_fSizeMean + m_fSizeBias;
    xCQuaternion const qTurn = m_pEmitterNode ? m_pEmitterNode->GetRotation() : xCQuaternion::Identity;
    xSParticlesEmitterEmitPoint& rPoint = *m_pEmitPoint;
    // The emit point follows the emits-on-start flag at each apply, which replaces the state left
    // by Play or Stop.
    rPoint.m_bActive = m_bEmitsOnStart;
    rPoint.m_v3PosSpread = m_v3PosBias;
    // The mean position is added by _PlaceReferenceNode; setting it here as well would count it
    // twice.
    rPoint.m_v3Pos = xCVec3(0.0f, 0.0f, 0.0f);
    rPoint.m_fRotSpeedMean = m_fRotSpeedMean;
    // The setter stores a negative bias as given; only the emitter's copy is held at zero or
    // above.
    rPoint.m_fRotSpeedBias = _AtLeast(m_fRotSpeedBias, 0.0f);
    rPoint.m_bOrient = m_bOrientWithSpeed;
    rPoint.m_fAspect = m_fAspectRatio;
    rPoint.m_v3Dir = qTurn.TransformVector(m_v3SpeedMean);
    rPoint.m_v3DirSpread = qTurn.TransformVector(m_v3SpeedBias);
    rPoint.m_v3AccelMean = qTurn.TransformVector(m_v3AccelMean);
    rPoint.m_v3AccelBias = qTurn.TransformVector(m_v3AccelBias);

    if (m_rrTexture.IsEmpty())
        m_pEmitter->CreateOrSetDefaultMaterial(xCTResourcePtr<xCTexture>());
    else
    {
        m_pTexture = xCTexture::Request(m_rrTexture, xCRscRequest::Default);
        m_pEmitter->CreateOrSetDefaultMaterial(m_pTexture);
    }
    // If no material came out of the request, the untextured default is taken, so that the emitter
    // has something to draw with.
    if (m_pEmitter->GetMaterial().IsNull())
        m_pEmitter->CreateOrSetDefaultMaterial(xCTResourcePtr<xCTexture>());

    // Mean and bias become the ends of a range: a mean of 0.2 with a bias of 0.05 gives sizes from
    // 0.15 to 0.25, and 0.25 is the maximum told to the emitter.
    m_pEmitter->m_oParticleSize = xCFloatInterval(m_fSizeMean - m_fSizeBias, fSize);
    m_pEmitter->SetMaxParticleSize(fSize);
    m_pEmitter->m_oParticleLifeTime = xCFloatInterval(m_fLifeMean - m_fLifeBias, fLife);
    m_pEmitter->m_cColor = m_cColor;
    // Both ends are equal, so the rate does not vary.
    m_pEmitter->m_oParticlePerSecond = xCFloatInterval(m_fParticlePerSecond, m_fParticlePerSecond);

    if (xCMaterial* const pMaterial = m_pEmitter->GetMaterial().Get())
    {
        pMaterial->Lock();
        pMaterial->SetAlphaMode(m_eMaterialAlphaMode);
        pMaterial->Unlock();
    }

    // Turns an age into a fraction of the longest life: a mean of 1 with a bias of 0.25 gives 1 /
    // 1.25 = 0.8, so an age of 1.25 s reaches the ramp's end at 1.
    float const fInvLife = 1.0f / fLife;
    m_pFadeWithLife->SetActive(m_eColorAlphaMode == xSParticleColorAlphaMode::eFadeWithLife);
    m_pColorRampModifier->m_bWithAlpha = m_eColorAlphaMode == xSParticleColorAlphaMode::eColorRamp;
    m_pColorRampModifier->m_fInvLife = fInvLife;
    m_pSizeRampModifier->m_fInvLife = fInvLife;
    m_pSizeRampModifier->m_fAspectRatio = m_fAspectRatio;
    m_pSizeRampModifier->m_fScale = fSize;
    m_pSizeWithLife->SetActive(m_bSmallerWithLife);
    m_pSizeWithLife->m_fAspectRatio = m_fAspectRatio;
    if (m_bSmallerWithLife)
    {
        m_pSizeWithLife->m_fInvLife = fInvLife;
        m_pSizeWithLife->m_fScale = fSize;
    }
    // A zero mean acceleration switches the force field off, sparing a modifier that would add
    // nothing.
    bool const bAccel = !(rPoint.m_v3AccelMean == xCVec3(0.0f, 0.0f, 0.0f));
    m_pAccelModifier->SetActive(bAccel);
    m_pAccelModifier->m_v3ForceInUse = rPoint.m_v3AccelMean;
}

void xCGoCptParticle::Play()
{
    // Restarts the countdown, so a second Play during an emission extends it. With a duration of 0
    // ForceGameUpdate does not count at all, and the point stays open until something else closes
    // it.
    m_fRemainingEmitTime = m_fTotalDuration;
    if (m_pEmitPoint)
        m_pEmitPoint->m_bActive = true;
}

void xCGoCptParticle::Stop()
{
    if (m_pEmitPoint)
        m_pEmitPoint->m_bActive = false;
}

void xCGoCptParticle::StopImmediate()
{
    // Closing the point ends new births; clearing then removes the particles still alive, which
    // Stop leaves to finish their lives.
    Stop();
    if (m_pEmitter)
        m_pEmitter->ClearParticles();
}

// Emits once at a given place without needing Play. It is const because it changes only the
// emitter and nodes behind the pointers, and it does nothing before registration.
void xCGoCptParticle::EmitInstantAt(xCVec3 const& pos, xCQuaternion const& rot, xSTime const& time) const
{
    if (!m_pEmitter || !m_pEmitPoint || !m_pReferenceNode)
        return;
    // The point must be open for the emission, but the caller's state is put back, so a burst
    // neither starts nor stops a running emission.
    bool const bWasActive = m_pEmitPoint->m_bActive;
    m_pEmitPoint->m_bActive = true;
    // The node stays here afterwards, until SetTranslation, SetRotation or another burst moves it.
    // The position is used as given, without the mean position.
    m_pReferenceNode->SetTranslation(pos);
    m_pReferenceNode->SetRotation(rot);
    m_pReferenceNode->ForceUpdateWorldTransformRec();
    m_pEmitter->StartEmit(time);
    m_pEmitter->Emit(time);
    m_pEmitPoint->m_bActive = bWasActive;
}

void xCGoCptParticle::EmitInstantAt(xCVec3 const& pos, xSTime const& time) const
{
    EmitInstantAt(pos, xCQuaternion::Identity, time);
}

void xCGoCptParticle::SetTranslation(xCVec3 const& translation)
{
    m_v3Translation = translation;
    _PlaceReferenceNode();
}

void xCGoCptParticle::SetRotation(xCQuaternion const& rotation)
{
    m_qRotation = rotation;
    _PlaceReferenceNode();
}

void xCGoCptParticle::_PlaceReferenceNode()
{
    if (!m_pReferenceNode)
        return;
    // The mean position is turned with the component. With a translation of (10, 0, 0), a mean of
    // (1, 0, 0) and a half turn about Y, the node lands at (9, 0, 0).
    m_pReferenceNode->SetTranslation(m_v3Translation + m_qRotation.TransformVector(m_v3PosMean));
    m_pReferenceNode->SetRotation(m_qRotation);
    // Emission reads the node's world matrix before the graph's next update.
    m_pReferenceNode->ForceUpdateWorldTransformRec();
}

// Moves only the reference node, so births follow the new parent while the emitter's own node
// stays under the root. A null parent leaves the node detached, still owned by this component.
void xCGoCptParticle::Reparent(xI3dGraphNode* parent)
{
    if (!m_pReferenceNode)
        return;
    m_pReferenceNode->DetachFromParent();
    if (parent)
        parent->AttachChild(*m_pReferenceNode);
}

void xCGoCptParticle::SetVisible(bool visible)
{
    if (m_pEmitterNode)
        m_pEmitterNode->SetVisible(visible);
}

void xCGoCptParticle::GetWorldBox(xCBox3& box) const
{
    // Size is measured from the center to an edge, so the corner of a turned square lies at the
    // square root of 2 times that: 0.2 gives about 0.283. The position bias counts as a full
    // width, hence the half below; a bias of 1 then gives a half extent of about 0.783.
    float const fTurned = 2.0f * 0.70710677f * m_fSizeMean;
    xCVec3 const v3Half = m_v3PosBias * 0.5f + xCVec3(fTurned, fTurned, fTurned);
    xCMatrix4 m4;
    m4.SetOrientation(m_qRotation);
    m4.SetTranslation(m_v3Translation);
    box.Transform(m4, xCVec3(0.0f, 0.0f, 0.0f) - v3Half, v3Half);
}

// The scheduler's step, which ends a punctual emission. A component that emits on start is
// continuous and has no countdown.
void xCGoCptParticle::ForceGameUpdate(xSTime const& time)
{
    if (m_bEmitsOnStart)
        return;
    if (m_fTotalDuration > 0.0f && m_fRemainingEmitTime > 0.0f)
    {
        // A duration of 1 s with steps of 0.4 s leaves 0.6, 0.2 and then -0.2, so the third step
        // closes the point. After that the remaining time is no longer positive and the branch is
        // skipped until the next Play.
        m_fRemainingEmitTime -= time.m_fDelta;
        if (m_fRemainingEmitTime <= 0.0f && m_pEmitPoint)
            m_pEmitPoint->m_bActive = false;
    }
}
