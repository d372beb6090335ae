// Animatics groups, external groups and probability sets: the alternates'
// lists, loading, the weighted choice and the stored forms.
#include "Common/Animation/Animatics/xAnimaticsGroup.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xRandom48.h"

#include <cmath>

// Keeps a list of owned alternates beside two weight lists that share its indexes, and draws one
// alternate at random by the current weights. Default weights are edited and stored; current
// weights steer the draw and are replaced by a reset or by an attached probability set. Once a
// group is marked loaded, alternates that are added, cloned or copied in are loaded on arrival.
// Reading a stored group replaces its alternates, and the oldest form gets its weights only in
// OnPostLoad, after Serialize.
xREGISTER_CLASS(xCAnimaticsGroup);
xREGISTER_CLASS(xCExternalAnimaticsGroup);
xREGISTER_CLASS(xCAnimaticsGroupProbabilities);

namespace
{
// Damaged data may leave a weight list shorter than the alternates: a missing weight counts as 0.
float _xWeight(xCTBuffer<float const> const& weights, unsigned i) { return i < weights.GetCount() ? weights[i] : 0.0f; }

// Inserting at the end appends. An index past the end is dropped without padding: with two
// weights, index 2 appends and index 3 changes nothing.
void _xInsertWeight(xCTVector<float>& weights, unsigned index, float value)
{
    if (index <= weights.GetCount())
        weights.InsertCopy(index, value);
}

// A short list may have no entry for the removed alternate; it then stays as it is.
void _xRemoveWeight(xCTVector<float>& weights, unsigned index)
{
    if (index < weights.GetCount())
        weights.Remove(index);
}
} // namespace

// Walks the weights, taking each from a point drawn within their sum, until the point is used up.
// Weights 1 and 3 give the sum 4: a draw of 100 puts x at 0.4, so index 0 uses it up; a draw of
// 500 puts x at 2, index 0 leaves 1, and index 1 is returned.
int _xChooseWeightedIndex(xCTBuffer<float const> const& weights, unsigned count)
{
    if (count == 0)
        return -1;
    // A single alternate is chosen even with weight 0, and the random sequence does not advance.
    if (count == 1)
        return 0;
    float fSum = 0.0f;
    // Runs over the alternates' count, not the list's length, so surplus weights have no
    // influence.
    for (unsigned i = 0; i < count; ++i)
        fSum += _xWeight(weights, i);
    unsigned long const uDraw = static_cast<unsigned long>(xRandom48());
    // An infinite or undefined sum cannot be walked: it chooses uniformly, as a zero sum does.
    if (std::isfinite(fSum) && fSum > 1e-7f)
    {
        // The factor runs from 0 to 0.999 in steps of a thousandth, so weight shares finer than
        // that are not resolved.
        float x = fSum * (float(uDraw % 1000u) * 0.001f);
        for (unsigned i = 0;; ++i)
        {
            float const w = _xWeight(weights, i);
            x -= w;
            // A draw of 0 must not land on a leading alternate of weight 0: those never play.
            if (x <= 0.0f && w > 0.0f)
                return int(i);
            // The last weight is never subtracted.
            if (i + 1 >= count - 1)
                return int(count - 1);
        }
    }
    // Reached when the sum is near zero or not finite. With three weights of 0, a draw of 7 gives
    // index 1.
    return int(unsigned(uDraw) % count);
}

void xCAnimaticsGroup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Serialize writes the form of minor version 2 and assumes that number while saving, so the
    // two must change together.
    oClass.Label("Animatic group"_xs).Version(1, 2).Icon(xIcons::Animatic);
    xMETA_ATTRIBUTE(oClass, 0x072519A6u, m_fBlendInDuration).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x072519A7u, m_vpAlternates);
}

// The new group starts unloaded, so CopyAlternates loads nothing here. Its set pointer and its
// list of attached probability sets stay empty.
xCAnimaticsGroup::xCAnimaticsGroup(xCAnimaticsGroup const& other)
    : xISerializable(other), m_sName(other.m_sName), m_fBlendInDuration(other.m_fBlendInDuration)
{
    CopyAlternates(other, xCRscRequest::Default);
}

// This group keeps its set, its attached probability sets and its loaded state; only name,
// blend-in and alternates are replaced.
xCAnimaticsGroup& xCAnimaticsGroup::operator=(xCAnimaticsGroup const& other)
{
    if (this != &other)
        CopyAnimaticsGroup(other, xCRscRequest::Default);
    return *this;
}

xCAnimaticsGroup::~xCAnimaticsGroup()
{
    _ClearAlternates();
    // Probability sets outlive no group they point to.
    for (xCAnimaticsGroupProbabilities* pSet : m_vpProbabilities)
        pSet->m_pGroup = nullptr;
}

void xCAnimaticsGroup::CopyAnimaticsGroup(xCAnimaticsGroup const& other, xCRscRequest const& request)
{
    if (this == &other)
        return;
    CopyAlternates(other, request);
    m_sName = other.m_sName;
    m_fBlendInDuration = other.m_fBlendInDuration;
}

// Copies the reference but not the loaded animation, so a target in a loaded group has to be
// loaded afterwards. The event track and the target's group pointer are left alone.
void xCAnimaticsGroup::_CopyAlternateContent(xCAlternateAnimatic& target, xCAlternateAnimatic const& source)
{
    target.m_rrAnimation = source.m_rrAnimation;
    target.m_oCinematic.CopyFrom(source.m_oCinematic);
    target.m_fPlaySpeed = source.m_fPlaySpeed;
    target.m_bRevertAnimation = source.m_bRevertAnimation;
    target.m_fProbability = source.m_fProbability;
}

void xCAnimaticsGroup::CopyAlternates(xCAnimaticsGroup const& other, xCRscRequest const& request)
{
    // Without this test, clearing would delete the very alternates that are about to be copied.
    if (this == &other)
        return;
    // Deletes the former alternates, so pointers to them held elsewhere end here.
    _ClearAlternates();
    for (xCAlternateAnimatic const* pSource : other.m_vpAlternates)
    {
        xCAlternateAnimatic* const pNew = new xCAlternateAnimatic();
        pNew->m_pGroup = this;
        m_vpAlternates.AddCopy(pNew);
        m_vfDefaultProbabilities.AddCopy(1.0f);
        m_vfCurrentProbabilities.AddCopy(1.0f);
        // Content comes before loading, because LoadIfNotNull works from the copied reference.
        _CopyAlternateContent(*pNew, *pSource);
        if (m_bLoaded)
            _LoadAlternate(*pNew, request);
    }
}

void xCAnimaticsGroup::_LoadAlternate(xCAlternateAnimatic& alternate, xCRscRequest const& request)
{
    alternate.LoadIfNotNull(request);
}

// The result for each alternate is not kept: a group counts as loaded even when some alternates
// have an empty reference.
void xCAnimaticsGroup::Load(xCRscRequest const& request)
{
    m_bLoaded = true;
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
        _LoadAlternate(*pAlternate, request);
}

// The alternates and their weights remain, so a later Load brings the same group back.
void xCAnimaticsGroup::Unload()
{
    m_bLoaded = false;
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
        pAlternate->Unload();
}

// The alternate and both weights are appended together, which keeps index i meaning the same
// alternate in all three lists.
xCAlternateAnimatic* xCAnimaticsGroup::AddAlternate()
{
    xCAlternateAnimatic* const pNew = new xCAlternateAnimatic();
    pNew->m_pGroup = this;
    m_vpAlternates.AddCopy(pNew);
    m_vfDefaultProbabilities.AddCopy(1.0f);
    m_vfCurrentProbabilities.AddCopy(1.0f);
    if (m_bLoaded)
        _LoadAlternate(*pNew, xCRscRequest::Default);
    return pNew;
}

xCAlternateAnimatic* xCAnimaticsGroup::CloneAlternate(unsigned i)
{
    if (i >= m_vpAlternates.GetCount())
        return nullptr;
    xCAlternateAnimatic* const pNew = new xCAlternateAnimatic();
    pNew->m_pGroup = this;
    _CopyAlternateContent(*pNew, *m_vpAlternates[i]);
    m_vpAlternates.InsertCopy(i + 1, pNew);
    // The clone gets the same weight as its source, so the pair together is drawn more often than
    // the source was. Weights 1 and 1 with the first cloned become 1, 1, 1: its content rises from
    // a half to two thirds.
    _xInsertWeight(m_vfDefaultProbabilities, i + 1, _xWeight(m_vfDefaultProbabilities, i));
    _xInsertWeight(m_vfCurrentProbabilities, i + 1, _xWeight(m_vfCurrentProbabilities, i));
    if (m_bLoaded)
        _LoadAlternate(*pNew, xCRscRequest::Default);
    return pNew;
}

// Deletes the alternate, and those behind it move down one index, together with their weights. An
// index out of range changes nothing.
void xCAnimaticsGroup::RemoveAlternate(unsigned i)
{
    if (i >= m_vpAlternates.GetCount())
        return;
    xCAlternateAnimatic* const pAlternate = m_vpAlternates[i];
    if (m_bLoaded)
        pAlternate->Unload();
    delete pAlternate;
    m_vpAlternates.Remove(i);
    _xRemoveWeight(m_vfDefaultProbabilities, i);
    _xRemoveWeight(m_vfCurrentProbabilities, i);
}

// The loaded mark is left as it is, so alternates added after this are loaded again in a loaded
// group. Attached probability sets keep their values.
void xCAnimaticsGroup::_ClearAlternates()
{
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
    {
        if (m_bLoaded)
            pAlternate->Unload();
        delete pAlternate;
    }
    m_vpAlternates.Clear();
    m_vfDefaultProbabilities.Clear();
    m_vfCurrentProbabilities.Clear();
}

// Compares addresses: an alternate with equal content in another group gives -1.
int xCAnimaticsGroup::GetAlternateIndex(xCAlternateAnimatic const& alternate) const
{
    for (unsigned i = 0; i < m_vpAlternates.GetCount(); ++i)
        if (m_vpAlternates[i] == &alternate)
            return int(i);
    return -1;
}

// Finds the owner by the cinematic's address, since each cinematic is a member of its alternate.
xCAlternateAnimatic* xCAnimaticsGroup::FindAnimaticFromCinematic(xCCinematic const& cinematic) const
{
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
        if (&pAlternate->m_oCinematic == &cinematic)
            return pAlternate;
    return nullptr;
}

// Finds only alternates whose animation is loaded; where several share it, the first one wins.
xCAlternateAnimatic* xCAnimaticsGroup::FindAnimaticFromAnimation(xCAnimation const& animation) const
{
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
        if (pAlternate->m_pAnimation.Get() == &animation)
            return pAlternate;
    return nullptr;
}

// Compares the stored references, so this also works on a group that is not loaded.
xCAlternateAnimatic* xCAnimaticsGroup::FindAnimaticFromAnimation(xCResourceRef const& reference) const
{
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
        if (pAlternate->m_rrAnimation == reference)
            return pAlternate;
    return nullptr;
}

// False means that the call saw every cinematic, or that there were none.
bool xCAnimaticsGroup::IterateCinematics(xTCinematicCall const& call) const
{
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
        if (call(pAlternate->m_oCinematic) == xIteration::eStop)
            return true;
    return false;
}

void xCAnimaticsGroup::SetAllCinematicsContext(xCGameScene* scene, xCGameLevel* level)
{
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
    {
        pAlternate->m_oCinematic.m_oContext.m_pScene = scene;
        pAlternate->m_oCinematic.m_oContext.m_pLevel = level;
    }
}

// Every cinematic of the group gets the same list; scene and level stay as they were.
void xCAnimaticsGroup::SetAllCinematicsContext(xCTBuffer<xCCinematic*> const& siblings)
{
    for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
        pAlternate->m_oCinematic.m_oContext.m_oContextCinematics = siblings;
}

// The draw does not change until ResetProbabilitiesToDefault copies the default weights to the
// current ones.
void xCAnimaticsGroup::SetDefaultProbability(unsigned i, float probability)
{
    if (i < m_vfDefaultProbabilities.GetCount())
        m_vfDefaultProbabilities[i] = probability;
}

void xCAnimaticsGroup::SetCurrentProbability(unsigned i, float probability)
{
    if (i < m_vfCurrentProbabilities.GetCount())
        m_vfCurrentProbabilities[i] = probability;
}

// Replaces the whole list, whatever its length. With three alternates and the values 1 and 1, the
// third counts as 0 and is not drawn.
void xCAnimaticsGroup::SetCurrentProbabilities(xCTBuffer<float const> const& probabilities)
{
    m_vfCurrentProbabilities.CopyFrom(probabilities.GetData(), probabilities.GetCount());
}

// The count comes from the alternates, so an empty or short weight list still gives a valid index.
int xCAnimaticsGroup::GetRandomAlternateIndex() const
{
    return _xChooseWeightedIndex(m_vfCurrentProbabilities, m_vpAlternates.GetCount());
}

xCAlternateAnimatic* xCAnimaticsGroup::GetRandomAlternate() const
{
    int const i = GetRandomAlternateIndex();
    return i < 0 ? nullptr : m_vpAlternates[unsigned(i)];
}

// Fields are read and written in one fixed order, and a change to it breaks stored data. A load
// first drops the present alternates and weights.
bool xCAnimaticsGroup::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    if (!bSaving)
        _ClearAlternates();
    // An external group reads under the group's own recorded version.
    xUInt32 const uMinor = bSaving ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!serializer.Serialize(m_sName, "m_sName"))
        return false;
    // The result is held back until the alternates read so far are taken over and know their
    // group; a failed read would otherwise leave entries unprepared for the destructor, which
    // dereferences each one.
    bool const bAlternates =
        xSTSerialize<xCTVector<xCAlternateAnimatic*>>::Serialize(serializer, m_vpAlternates, "m_vpAlternates");
    if (!bSaving)
    {
        xRemoveNullObjects(m_vpAlternates);
        bool const bTaken = xTakeLoadedObjects(serializer, m_vpAlternates);
        for (xCAlternateAnimatic* pAlternate : m_vpAlternates)
            pAlternate->m_pGroup = this;
        if (!bTaken)
            return false;
    }
    if (!bAlternates || !serializer.Serialize(m_fBlendInDuration, "m_fBlendInDuration"))
        return false;
    // Minor version 0 has no weight list at this place, so reading one would consume the data that
    // follows.
    if ((bSaving || uMinor != 0) &&
        !xSTSerialize<xCTVector<float>>::Serialize(serializer, m_vfDefaultProbabilities, "m_vfDefaultProbabilities"))
        return false;
    if (bSaving)
        return true;
    // The alternates' own fields may be read after this object: their weights are taken after the load.
    m_bWeightsFromAlternates = uMinor == 0;
    // For minor version 0 both lists are still empty here, and a draw before OnPostLoad would be
    // uniform.
    ResetProbabilitiesToDefault();
    return true;
}

void xCAnimaticsGroup::OnPostLoad(xISerializerPostLoad&)
{
    if (!m_bWeightsFromAlternates)
        return;
    // Cleared before the work, so that a further call does not overwrite weights edited since.
    m_bWeightsFromAlternates = false;
    m_vfDefaultProbabilities.Clear();
    // Alternates that read 1 and 3 give default weights 1 and 3, in list order.
    for (xCAlternateAnimatic const* pAlternate : m_vpAlternates)
        m_vfDefaultProbabilities.AddCopy(pAlternate->m_fProbability);
    ResetProbabilitiesToDefault();
}

// ---------------------------------------------------------------------------

void xCExternalAnimaticsGroup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("External Animatic group"_xs).Icon(xIcons::Animatic);
}

// Lets a record of the plain class be read as this one. A record of 1.1 makes the base Serialize
// see minor 1 and read the weight list; one of 1.0 makes it take the weights from the alternates.
// Other records go to the base class.
bool xCExternalAnimaticsGroup::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    xSClassInfo const oRecorded = info.m_roRecordedVersion;
    if (info.m_rsRecordedName == xCTStr<char>("xCAnimaticsGroup") &&
        info.m_rsCurrentName == xCTStr<char>("xCExternalAnimaticsGroup") && oRecorded.GetMajorVersion() == 1 &&
        oRecorded.GetMinorVersion() <= 1)
    {
        // The plain group's record stands for both classes: the group reads
        // under its recorded version, the external part as 1.0.
        info.m_rSerializer.AddLoadedClassInfo(xCAnimaticsGroup::c_u32MetaClassId, "xCAnimaticsGroup"_xs, oRecorded);
        info.m_rsRecordedName = "xCExternalAnimaticsGroup";
        info.m_roRecordedVersion = xSClassInfo(1, 0);
        info.m_u32RecordedId = c_u32MetaClassId;
        ++info.m_riSkipCount;
        return true;
    }
    return xCAnimaticsGroup::OnLoadingChangedClassHierarchy(info);
}

// ---------------------------------------------------------------------------

void xCAnimaticsGroupProbabilities::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x07883D1Bu, m_vfValues).SetLabel("Probabilities"_xs);
}

// The values start as a copy of the default weights; the group's draw is unaffected until Apply.
void xCAnimaticsGroupProbabilities::Initialize(xCAnimaticsGroup& group)
{
    Attach(group);
    m_vfValues = group.m_vfDefaultProbabilities;
}

// Links both ways: the group's list lets its destructor reset m_pGroup. A set that is attached
// elsewhere needs Detach first.
void xCAnimaticsGroupProbabilities::Attach(xCAnimaticsGroup& group)
{
    m_pGroup = &group;
    group.m_vpProbabilities.AddCopy(this);
}

// Unlinks both sides and keeps the values. The group's current weights also stay as the last Apply
// left them.
void xCAnimaticsGroupProbabilities::Detach()
{
    if (!m_pGroup)
        return;
    unsigned const uAt = m_pGroup->m_vpProbabilities.Find(this);
    if (uAt < m_pGroup->m_vpProbabilities.GetCount())
        m_pGroup->m_vpProbabilities.Remove(uAt);
    m_pGroup = nullptr;
}

void xCAnimaticsGroupProbabilities::Apply() const
{
    if (m_pGroup)
        m_pGroup->SetCurrentProbabilities(m_vfValues);
}

float xCAnimaticsGroupProbabilities::GetValuesSum() const
{
    float fSum = 0.0f;
    for (float f : m_vfValues)
        fSum += f;
    return fSum;
}

// Values 1 and 3 give 0.25 and 0.75. The near-zero case mirrors the uniform choice made by
// _xChooseWeightedIndex.
float xCAnimaticsGroupProbabilities::GetValueProbability(unsigned i) const
{
    float const fSum = GetValuesSum();
    if (fSum < 1e-7f)
        return 1.0f / float(m_vfValues.GetCount());
    return i < m_vfValues.GetCount() ? m_vfValues[i] / fSum : 0.0f;
}

// The group pointer is not stored, so a set that was read must be attached before Apply has an
// effect.
bool xCAnimaticsGroupProbabilities::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) &&
           xSTSerialize<xCTVector<float>>::Serialize(serializer, m_vfValues, "m_vfValues") &&
           xSerializeVectorWith(serializer, m_vrrReferences,
                                [](xISerializer& rSerializer, xCResourceRef& rReference, char const* name) {
                                    return rReference.Serialize(rSerializer, name);
                                });
}

// Answers continue so that IterateCinematics reaches every cinematic of the group.
xIteration::EType _xSAnimaticsCineSetup::Call(xCCinematic& cinematic)
{
    cinematic.m_oContext.m_pScene = m_pScene;
    cinematic.m_oContext.m_pLevel = m_pLevel;
    return xIteration::eContinue;
}
