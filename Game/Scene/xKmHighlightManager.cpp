// Highlights: entries kept by object address, each with its own override of
// the highlight material, fading from the colour's alpha to nothing.
#include "Game/Scene/xKmHighlightManager.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

xCKmHighlightManager::xCKmHighlightManager()
{
    // Data without the material tints in orange with the engine's default one.
    xCArchiveManager* const pArchives = g_oLibraryManager.GetArchiveManager();
    xCResourceRef const& rMaterial = g_oHighlightMaterial.GetReference();
    // The archive entry is looked up before the request, so missing data leads to the other
    // material rather than to a request for an absent one.
    if (pArchives && pArchives->FindArchiveEntry(rMaterial))
        m_pMaterial = xCMaterial::Request(rMaterial, xCRscRequest::DefaultMaterial);
    else
        m_pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    // The tint colour is read from the material itself. The class id is checked before the static
    // cast, and when the parameter is absent or of another type m_oColor keeps the value it
    // already had.
    if (xCMaterial const* const pMaterial = m_pMaterial.Get())
        if (xIShaderParam const* const pParam = pMaterial->GetParams()._FindParam(m_oColorId))
            if (pParam->GetClassId() == xCVec4ShaderParam::c_u32MetaClassId)
                m_oColor = static_cast<xCVec4ShaderParam const*>(pParam)->GetValueColor();
}

xCKmHighlightManager::~xCKmHighlightManager()
{
    // Entries go from the last to the first, so none has to shift. Each passes through _RemoveAt,
    // which takes the override off its object, and the material is released only after the
    // overrides that refer to it are gone.
    while (!m_vpEntries.IsEmpty())
        _RemoveAt(m_vpEntries.GetCount() - 1);
    m_pMaterial.Release();
}

// Binary search over the entries, which are kept sorted by object address. It returns the first
// index whose address is not below the one sought, or the count when all are below. With addresses
// 10, 20 and 30, seeking 20 gives 1 and seeking 25 gives 2, the place to insert it.
unsigned xCKmHighlightManager::_LowerBound(xCGameObject const* object) const
{
    unsigned uLow = 0, uHigh = m_vpEntries.GetCount();
    while (uLow < uHigh)
    {
        unsigned const uMiddle = (uLow + uHigh) / 2;
        if (m_vpEntries[uMiddle]->m_pObject < object)
            uLow = uMiddle + 1;
        else
            uHigh = uMiddle;
    }
    return uLow;
}

xCKmHighlightManager::xSHlInfo const* xCKmHighlightManager::FindEntry(xCGameObject const& object) const
{
    unsigned const uIndex = _LowerBound(&object);
    // The index may equal the count, so the range is tested before the entry is read.
    return uIndex < m_vpEntries.GetCount() && m_vpEntries[uIndex]->m_pObject == &object ? m_vpEntries[uIndex]
                                                                                         : nullptr;
}

void xCKmHighlightManager::HighlightObject(xCGameObject& object, xSKmHighlightParams const& params)
{
    unsigned const uIndex = _LowerBound(&object);
    xSHlInfo* pInfo = uIndex < m_vpEntries.GetCount() && m_vpEntries[uIndex]->m_pObject == &object
                          ? m_vpEntries[uIndex]
                          : nullptr;
    // An object already highlighted keeps its entry and its override; only its time is restarted
    // below, so overrides do not pile up on it.
    if (!pInfo)
    {
        pInfo = new xSHlInfo();
        pInfo->m_pObject = &object;
        // Inserting at the lower bound keeps the address order the search depends on. The list
        // holds a plain pointer, which _RemoveAt deletes.
        m_vpEntries.InsertCopy(uIndex, pInfo);
        _StartHl(object, *pInfo);
    }
    pInfo->m_fRemaining = pInfo->m_fTotal = params.m_fDuration;
}

xCGraphic3dObject* xCKmHighlightManager::_FindTintable(xCGameObject const& object) const
{
    // The first geometry component decides, even if its graphic object is null.
    for (xCGoComponent* pComponent : object.GetComponents())
        if (pComponent && pComponent->GetClassId() == xCGoCptGeometry::c_u32MetaClassId)
            return static_cast<xCGoCptGeometry const*>(pComponent)->GetGraphicObject();
    return nullptr;
}

void xCKmHighlightManager::_StartHl(xCGameObject& object, xSHlInfo& info)
{
    xCGraphic3dObject* const pGraphic = _FindTintable(object);
    // An object that cannot be tinted still keeps its entry, with m_pTinted null, until its time
    // runs out.
    if (!pGraphic)
        return;
    info.m_oOverride.m_pMaterial = m_pMaterial;
    info.m_pColor = info.m_oOverride.m_oPxParams.AddParamVec4(m_oColorId);
    // Starts fully transparent; the next Update writes the real colour.
    if (info.m_pColor)
        info.m_pColor->SetValueColor(xCColor(0.0f, 0.0f, 0.0f, 0.0f));
    // The set points at the override inside this same entry. That is why entries are allocated one
    // by one and must not move or be deleted while the set is on the object.
    info.m_oSet.SetAll(&info.m_oOverride);
    pGraphic->PushOverrideSet(info.m_oSet);
    info.m_pTinted = pGraphic;
}

void xCKmHighlightManager::_StopHl(xCGameObject& object, xSHlInfo& info)
{
    // The 3-D object the set went to.
    (void)object;
    // The pointer remembered at the start is used rather than a new search, so the set leaves the
    // very object it was pushed on.
    if (info.m_pTinted)
        info.m_pTinted->RemoveOverrideSet(info.m_oSet);
    info.m_pTinted = nullptr;
}

void xCKmHighlightManager::_RemoveAt(unsigned index)
{
    xSHlInfo* const pInfo = m_vpEntries[index];
    // Taken out of the object before the override it points at goes.
    if (pInfo->m_pTinted)
        _StopHl(*pInfo->m_pObject, *pInfo);
    m_vpEntries.Remove(index);
    delete pInfo;
}

void xCKmHighlightManager::Update(xSTime const& step, float factor)
{
    // The index advances only when the entry stays, because a removal brings the next entry into
    // the same place.
    for (unsigned uIndex = 0; uIndex < m_vpEntries.GetCount();)
    {
        xSHlInfo& rInfo = *m_vpEntries[uIndex];
        rInfo.m_fRemaining -= step.m_fDelta;
        if (rInfo.m_fRemaining > 0.0f)
        {
            if (rInfo.m_pColor)
            {
                xCColor oColor = m_oColor;
                // The alpha falls in proportion to the time left. With 0.5 s left of 2 s the ratio
                // is 0.25, so a base alpha of 0.8 and a factor of 1 give 0.2.
                float const fRatio = rInfo.m_fTotal > 0.0f ? rInfo.m_fRemaining / rInfo.m_fTotal : 0.0f;
                oColor.m_fA = m_oColor.m_fA * fRatio * factor;
                rInfo.m_pColor->SetValueColor(oColor);
            }
            ++uIndex;
        }
        else
            _RemoveAt(uIndex);
    }
}

void xCKmHighlightManager::OnLevelUnloading(xCGameLevel const& level)
{
    if (m_vpEntries.IsEmpty())
        return;
    // Only entries of this level's objects are dropped, before their addresses become stale. A
    // null in the list matches no entry, since entries are made from references.
    for (xCGameObject* pObject : level.GetGameObjects())
    {
        unsigned const uIndex = _LowerBound(pObject);
        if (uIndex < m_vpEntries.GetCount() && m_vpEntries[uIndex]->m_pObject == pObject)
            _RemoveAt(uIndex);
    }
}
