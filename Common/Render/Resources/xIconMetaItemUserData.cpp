// Editor icons of meta items: lazy loading of the picture and its variants.
#include "Common/Render/Resources/xIconMetaItemUserData.h"

#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Render/Resources/xTexture.h"

// Attaches icon entries to meta items and turns their file names into textures on demand. The API
// object below is what meta items use to create an entry and name its file. A lookup finds the
// entry for an item and asks it for one variant; the entry loads its picture through _Resolve and
// derives the other variants from that picture. The results are cached in mutable handles, so even
// a const getter can load or build a texture. UnloadAllTextures empties those caches through the
// global list that links the entries.
xCIconMetaItemUserDataApi g_oIconMetaItemUserDataApi;

namespace
{
xCRscRequest const c_oIconRequest(5u);
// Before the classes are built, so that every meta item can take an icon.
xCGlobalFunction const s_oSetIconApi(&_xSetIconMetaItemUserDataApi, xSGlobalFunctionPriority::eReflectionClasses + 1,
                                     "_xSetIconMetaItemUserDataApi");
// The tree views' default getters: none on this platform, so the placeholder.
xCGlobalFunction const s_oSetTreeViewAccessDefaultGetters(&xNullGlobalFunction,
                                                          xSGlobalFunctionPriority::eReflectionClasses + 1,
                                                          "_xSetTreeViewAccessDefaultGetters");
} // namespace

xCIconMetaItemUserData::xCIconMetaItemUserData(unsigned int)
    : xIMetaItemUserData(c_uIconTextureMetaItemUserDataId), m_sFileName(), m_oPicture(), m_bToResolve(true)
{
}

xCIconMetaItemUserData::~xCIconMetaItemUserData()
{
    m_pRed.Release();
    m_pBlack.Release();
    m_pDisabled.Release();
    m_pPicture.Release();
}

void xCIconMetaItemUserData::SetFileName(xCTStr<char> const& fileName)
{
    m_sFileName = fileName;
    // Picture, reference and flag change together: _Resolve does nothing while the flag is clear,
    // so releasing the picture alone would leave the entry without one.
    m_pPicture.Release();
    m_oPicture.Clear();
    m_bToResolve = true;
}

void xCIconMetaItemUserData::_Resolve() const
{
    if (!m_bToResolve)
        return;
    // Cleared before the load and whatever its outcome, so a picture that cannot be loaded is not
    // tried again on each request. SetFileName and _ReleaseTextures set the flag again.
    m_bToResolve = false;
    m_oPicture.SetFromFilePath(m_sFileName);
    _xLoadResourceByType(m_oPicture, *xCTRegisterClass<xCTexture>::MetaClass(), m_pPicture.GrabBaseHandle(), &c_oIconRequest,
                         nullptr);
    // The library stands in default content for a picture it cannot load: an
    // icon shows nothing then.
    if (m_pPicture && m_pPicture->IsDefaultContent())
        m_pPicture.Release();
}

xCTResourcePtr<xCTexture> const& xCIconMetaItemUserData::GetTexture() const
{
    _Resolve();
    return m_pPicture;
}

xCTResourcePtr<xCTexture> const& xCIconMetaItemUserData::GetDisabledTexture() const
{
    // Built once, then kept. If no variant can be started the handle stays null and the next call
    // tries again, without a second load of the picture.
    if (m_pDisabled.IsNull())
        _BuildDisabledTexture(m_pDisabled);
    return m_pDisabled;
}

xCTResourcePtr<xCTexture> const& xCIconMetaItemUserData::GetBlackTexture() const
{
    if (m_pBlack.IsNull())
        _BuildColorTexture(m_pBlack, xColors::Black);
    return m_pBlack;
}

xCTResourcePtr<xCTexture> const& xCIconMetaItemUserData::GetRedTexture() const
{
    if (m_pRed.IsNull())
        _BuildColorTexture(m_pRed, xColors::Red);
    return m_pRed;
}

xCTResourcePtr<xCTexture> const& xCIconMetaItemUserData::GetTexture(xEMetaIconType::Type type) const
{
    switch (type)
    {
    case xEMetaIconType::eDisabled:
        return GetDisabledTexture();
    case xEMetaIconType::eBlack:
        return GetBlackTexture();
    case xEMetaIconType::eRed:
        return GetRedTexture();
    // The plain picture also answers for a type that has no case of its own.
    default:
        return GetTexture();
    }
}

// True hands the variant back locked, and the caller must unlock it after changing the pixels, as
// both builders do. False means that nothing was locked.
bool xCIconMetaItemUserData::_StartVariant(xCTResourcePtr<xCTexture>& variant) const
{
    _Resolve();
    if (m_pPicture.IsNull())
        return false;
    // The variant is a texture of its own because its pixels are changed in place; the picture
    // must keep its colours for the other variants.
    variant = xCTexture::RequestEmpty(m_pPicture->GetDimensions(), c_oIconRequest);
    if (variant.IsNull())
        return false;
    m_pPicture->CopyTo(*variant);
    variant->Lock();
    return true;
}

void xCIconMetaItemUserData::_BuildDisabledTexture(xCTResourcePtr<xCTexture>& variant) const
{
    if (!_StartVariant(variant))
        return;
    variant->Desaturate();
    variant->Unlock();
}

void xCIconMetaItemUserData::_BuildColorTexture(xCTResourcePtr<xCTexture>& variant, xCColor const& color) const
{
    if (!_StartVariant(variant))
        return;
    variant->SetPixelsColor(color);
    variant->Unlock();
}

void xCIconMetaItemUserData::_ReleaseTextures()
{
    // The variants go with the picture, so each is rebuilt from the newly loaded one when it is
    // next asked for.
    m_pPicture.Release();
    m_pDisabled.Release();
    m_pBlack.Release();
    m_pRed.Release();
    // The picture is loaded again on the next request.
    m_bToResolve = true;
}

void xCIconMetaItemUserData::UnloadAllTextures()
{
    xSList* const pList = GetGlobalList();
    if (!pList)
        return;
    // Only handles and the flag change during the walk. The entries stay linked, so GetNext
    // remains valid after each release.
    for (xCIconMetaItemUserData* p = pList->m_pFirst; p && p != GetEnd(); p = p->GetNext())
        p->_ReleaseTextures();
}

xCIconMetaItemUserData& xCIconMetaItemUserDataApi::AddData(xIMetaItem& item)
{
    xCIconMetaItemUserData* const pData = new xCIconMetaItemUserData(c_uIconTextureMetaItemUserDataId);
    // The entry is handed to the item here; this class keeps no pointer to it.
    item.AddUserData(*pData);
    return *pData;
}

void xCIconMetaItemUserDataApi::SetFileName(xCIconMetaItemUserData& data, xCTStr<char> const& fileName)
{
    data.SetFileName(fileName);
}

xCTString<char> const& xCIconMetaItemUserDataApi::GetFileName(xCIconMetaItemUserData const& data) { return data.GetFileName(); }

void _xSetIconMetaItemUserDataApi(bool start)
{
    if (start)
        xIMetaItem::SetIconApi(&g_oIconMetaItemUserDataApi);
}

namespace
{
xCIconMetaItemUserData const* FindIconData(xIMetaItem const& item)
{
    // Only a class item may be cast to xIMetaClass. The casts to the entry type check nothing, so
    // the icon data must be of the type that AddData creates.
    if (item.GetItemType() != xSMetaItemType::eClass)
        return static_cast<xCIconMetaItemUserData const*>(item.GetIconData());
    // The nearest entry wins: if C derives from B and B from A, and only A and B have icons, C
    // shows the one of B.
    for (xIMetaClass const* pClass = static_cast<xIMetaClass const*>(&item); pClass; pClass = pClass->GetSuperClass())
        if (xIMetaItemUserData const* pData = pClass->GetIconData())
            return static_cast<xCIconMetaItemUserData const*>(pData);
    return nullptr;
}
} // namespace

xCTexture* xGetMetaItemIconTexture(xIMetaItem const& item, xEMetaIconType::Type type)
{
    xCIconMetaItemUserData const* const pData = FindIconData(item);
    // The raw pointer carries no reference. The entry's handle holds the texture, and SetFileName
    // or UnloadAllTextures can release it.
    return pData ? pData->GetTexture(type).Get() : nullptr;
}

bool xGetMetaItemIconTexture(xCTResourcePtr<xCTexture>& texture, xIMetaItem const& item, xEMetaIconType::Type type)
{
    xCIconMetaItemUserData const* const pData = FindIconData(item);
    // On false the caller's handle is untouched. True only says that an entry exists; the handle
    // may still be null when its picture could not be loaded.
    if (!pData)
        return false;
    texture = pData->GetTexture(type);
    return true;
}
