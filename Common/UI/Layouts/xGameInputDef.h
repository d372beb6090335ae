// Which keys perform a named game input, per platform, and the glyph atlases
// that picture them: the one global list of definitions chooses the atlas of
// the connected pad model. The toolkit registers no definition itself.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Containers/xMap.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Render/Module/x2dRenderModule.h"

class xCTexture;
struct xSInputPadChange;

class xCGameInputCombo
{
public:
    // One past the last key: no key.
    static constexpr xUInt32 c_u32NoKey = 143;
    static xCGameInputCombo const None;

    constexpr xCGameInputCombo() = default;
    constexpr xCGameInputCombo(xUInt32 first, xUInt32 second) : m_au32Keys{first, second} {}
    bool operator==(xCGameInputCombo const&) const = default;

    xUInt32 m_au32Keys[2] = {c_u32NoKey, c_u32NoKey};
};

class xCGameInputDef
{
public:
    static constexpr unsigned c_uPlatformCount = 5;

    // The keyboard's combination (the first) while no pad is connected, the
    // first pad platform's (the second) while one is.
    xCGameInputCombo const& GetCurrentPlatformKey() const;

    xCTString<char> m_sName;
    xCGameInputCombo m_aoCombos[c_uPlatformCount];
};

class xCGameInputAtlas
{
public:
    static constexpr unsigned c_uKeyCount = xCGameInputCombo::c_u32NoKey;

    xCGameInputAtlas();
    // The key's quad, null when the atlas has no glyph for it (the default quad).
    xC2dQuadUv const* GetKeyUv(xUInt32 key) const;
    void SetKeyUv(xUInt32 key, xC2dQuadUv const& quad);
    // Releases the loaded texture; the reference becomes a texture's.
    void SetTexture(xCResourceRef const& reference);
    void CopyAllUvFrom(xCGameInputAtlas const& other);
    xCResourceRef const& GetTextureRef() const { return m_oTextureRef; }
    xCTResourcePtr<xCTexture> const& GetTexture() const { return m_hTexture; }
    xCTResourcePtr<xCTexture>& GrabTexture() { return m_hTexture; }
    void _LoadTexture();
    void _ReleaseTexture() { m_hTexture.Release(); }
    // The full-texture quad.
    static bool IsDefaultQuad(xC2dQuadUv const& quad);

private:
    xC2dQuadUv m_aoQuads[c_uKeyCount];
    xCResourceRef m_oTextureRef;
    xCTResourcePtr<xCTexture> m_hTexture;
};

class xCGameInputDefList
{
public:
    xCGameInputDefList() = default;
    ~xCGameInputDefList();
    xCGameInputDefList(xCGameInputDefList const&) = delete;
    xCGameInputDefList& operator=(xCGameInputDefList const&) = delete;

    static xCGameInputDefList const& GetSingle() { return ms_oSingle; }
    static xCGameInputDefList& GrabSingle() { return ms_oSingle; }

    void Initialize(xCGameInputAtlas* defaultAtlas);
    void Terminate();
    void Clear();
    void AddInputDef(xCGameInputDef const& definition);
    void AddInputDef(xCTStr<char> const& name, xCGameInputCombo const* combos);
    // The first platform gets first, the four others second.
    void AddInputDef(xCTStr<char> const& name, xCGameInputCombo const& first, xCGameInputCombo const& second);
    xCGameInputAtlas* AddInputAtlas();
    xCGameInputDef const* FindInputDef(xCTStr<char> const& name) const;
    // The atlas shown for a pad of that model.
    void MapPadModel(xCTStr<char> const& modelId, xCGameInputAtlas* atlas);

    void RecomputeCurrentController();
    void _SetCurrentController(xCGameInputAtlas* atlas);
    void _InputPadChangeCb(xSInputPadChange& change);

    // 0 while a pad is connected, 1 otherwise.
    xInt32 GetCurrentControllerKind() const { return m_i32CurrentKind; }
    xCGameInputAtlas* GetCurrentAtlas() const { return m_pCurrentAtlas; }
    xCGameInputAtlas* GetDefaultAtlas() const { return m_pDefaultAtlas; }
    unsigned GetInputDefCount() const { return m_voDefs.GetCount(); }

private:
    xInt32 m_i32CurrentKind = 1;
    xCTVector<xCGameInputDef> m_voDefs;
    xCTVector<xCGameInputAtlas*> m_vpAtlases;
    xCGameInputAtlas* m_pCurrentAtlas = nullptr;
    xCGameInputAtlas* m_pDefaultAtlas = nullptr;
    xCTMap<xCTString<char>, xCGameInputAtlas*> m_oModelMap;
    bool m_bCallbackInstalled = false;

    static xCGameInputDefList ms_oSingle;
};
