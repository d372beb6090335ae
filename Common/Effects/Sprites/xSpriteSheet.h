// The sprite sheet: a resource read from an ini file that names frame
// ranges (animations) of a grid of sub-images.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Effects/Sprites/xSpriteAnimDef.h"
#include "Common/Kernel/Containers/xMap.h"
#include "Common/Kernel/Strings/xString.h"

class xCResourceRef;

class xCSpriteSheet : public xIResource
{
    xMETA_CLASS(xCSpriteSheet, xIResource, 0x02815A40);

public:
    // More animations than a sheet can mean: the rest of the file is not read.
    static constexpr unsigned c_uMaxAnims = 1024;

    static void StaticConstructor(xCMetaClass& meta);
    static xCTResourcePtr<xCSpriteSheet> Request(xCResourceRef const& reference, xCRscRequest const& request);

    xCSpriteSheet() = default;
    ~xCSpriteSheet() override;

    // Reads [Animations] "Anim{0}Name", "Anim{0}Start", "Anim{0}End" until
    // the first missing name; true also when the file does not open.
    bool LoadFromEntry() override;
    bool LoadFromPath(xCTStr<char> const& path);
    void LoadDefault() override;
    void Unload() override;
    // The range of the first animation of the definition's name; nothing
    // for an empty or unknown name.
    void ApplySettings(xCSpriteAnimDef& definition) const;

    xCTMap<xCTString<char>, xCSpriteAnimDef> const& GetAnims() const { return m_oAnims; }
    xCTString<char> const& GetPath() const { return m_sPath; }

private:
    void _Clear();

    // In file order: several may share a name.
    xCTMap<xCTString<char>, xCSpriteAnimDef> m_oAnims;
    xCTString<char> m_sPath;
};

xCTLibrary<xCSpriteSheet>& xGetSpriteSheetLibrary();
extern xCTLibrary<xCSpriteSheet>& g_oSpriteSheetLibrary;
