// Editor icons of meta items: the picture named by an item's icon entry,
// loaded on demand, and its disabled, black and red variants.
#pragma once

#include "Common/Basis/Editing/xIconMetaItemUserDataApi.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Containers/xGlobalListNode.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Drawing/xMetaIconType.h"

class xCTexture;
class xIMetaItem;

class xCIconMetaItemUserData : public xIMetaItemUserData, public xCTGlobalListNode<xCIconMetaItemUserData, 0u>
{
public:
    // The id is always the icon id, whatever is given.
    explicit xCIconMetaItemUserData(unsigned int unused = 0);
    ~xCIconMetaItemUserData() override;
    xCIconMetaItemUserData(xCIconMetaItemUserData const&) = delete;
    xCIconMetaItemUserData& operator=(xCIconMetaItemUserData const&) = delete;

    // Releases the loaded picture so that the next request loads the new
    // name; variants built earlier stay until the textures are unloaded.
    void SetFileName(xCTStr<char> const& fileName);
    xCTString<char> const& GetFileName() const { return m_sFileName; }

    // Empty handles when the picture cannot be loaded.
    xCTResourcePtr<xCTexture> const& GetTexture() const;
    xCTResourcePtr<xCTexture> const& GetDisabledTexture() const;
    xCTResourcePtr<xCTexture> const& GetBlackTexture() const;
    xCTResourcePtr<xCTexture> const& GetRedTexture() const;
    xCTResourcePtr<xCTexture> const& GetTexture(xEMetaIconType::Type type) const;

    // Releases the pictures and variants of every entry; entries and names stay.
    static void UnloadAllTextures();

private:
    void _Resolve() const;
    void _BuildDisabledTexture(xCTResourcePtr<xCTexture>& variant) const;
    void _BuildColorTexture(xCTResourcePtr<xCTexture>& variant, xCColor const& color) const;
    // Steps shared by the variants: an empty texture of the picture's size
    // holding a copy of its pixels, left locked; false without a picture.
    bool _StartVariant(xCTResourcePtr<xCTexture>& variant) const;
    void _ReleaseTextures();

    xCTString<char> m_sFileName;
    mutable xCTResourceRef<xCTexture> m_oPicture;
    // Set while the reference must be resolved again from the file name.
    mutable bool m_bToResolve;
    mutable xCTResourcePtr<xCTexture> m_pPicture;
    mutable xCTResourcePtr<xCTexture> m_pDisabled;
    mutable xCTResourcePtr<xCTexture> m_pBlack;
    mutable xCTResourcePtr<xCTexture> m_pRed;
};

class xCIconMetaItemUserDataApi : public xIIconMetaItemUserDataApi
{
public:
    xCIconMetaItemUserData& AddData(xIMetaItem& item) override;
    void SetFileName(xCIconMetaItemUserData& data, xCTStr<char> const& fileName) override;
    xCTString<char> const& GetFileName(xCIconMetaItemUserData const& data) override;
};

extern xCIconMetaItemUserDataApi g_oIconMetaItemUserDataApi;

// Installs g_oIconMetaItemUserDataApi on start; nothing on stop.
void _xSetIconMetaItemUserDataApi(bool start);

// The icon texture of an item's variant: the item's own entry for a member,
// the first entry up the class chain for a class. Null without an entry.
xCTexture* xGetMetaItemIconTexture(xIMetaItem const& item, xEMetaIconType::Type type);
// The same into a handle; false without an entry.
bool xGetMetaItemIconTexture(xCTResourcePtr<xCTexture>& texture, xIMetaItem const& item, xEMetaIconType::Type type);
