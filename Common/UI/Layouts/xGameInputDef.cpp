// Game input definitions, glyph atlases and the global list.
#include "Common/UI/Layouts/xGameInputDef.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/Render/Resources/xTexture.h"

// Keeps the global list of named inputs with their key combinations and decides which glyph atlas
// is current. Initialize works out the controller and subscribes to pad changes; each change runs
// RecomputeCurrentController, which picks the kind and the atlas, and _SetCurrentController then
// moves the loaded texture from the old atlas to the new one. The list owns the atlases made by
// AddInputAtlas until Clear deletes them, while the current atlas, the default atlas and the model
// map are plain pointers that own nothing.
xCGameInputCombo const xCGameInputCombo::None;
xCGameInputDefList xCGameInputDefList::ms_oSingle;

namespace
{
// Doubles as the mark for a key without a glyph, so a glyph that fills its whole texture cannot be
// told from an unset entry.
xC2dQuadUv const c_oDefaultQuad{{xCVec2(0.0f, 0.0f), xCVec2(1.0f, 0.0f), xCVec2(1.0f, 1.0f), xCVec2(0.0f, 1.0f)}};
} // namespace

xCGameInputCombo const& xCGameInputDef::GetCurrentPlatformKey() const
{
    // The two numberings run opposite ways: kind 0, a pad, reads combination 1, and kind 1, no
    // pad, reads combination 0. Combinations 2 to 4 are stored but not chosen here.
    return m_aoCombos[xCGameInputDefList::GetSingle().GetCurrentControllerKind() == 0 ? 1 : 0];
}

// ---------------------------------------------------------------------------

xCGameInputAtlas::xCGameInputAtlas()
{
    for (xC2dQuadUv& rQuad : m_aoQuads)
        rQuad = c_oDefaultQuad;
}

bool xCGameInputAtlas::IsDefaultQuad(xC2dQuadUv const& quad)
{
    // The comparison is exact: a quad with one edge at 0.999 instead of 1 already counts as a
    // glyph.
    for (unsigned i = 0; i < 4; ++i)
        if (!(quad.m_av2Uv[i].m_fX == c_oDefaultQuad.m_av2Uv[i].m_fX) ||
            !(quad.m_av2Uv[i].m_fY == c_oDefaultQuad.m_av2Uv[i].m_fY))
            return false;
    return true;
}

xC2dQuadUv const* xCGameInputAtlas::GetKeyUv(xUInt32 key) const
{
    // The range test comes first and guards the array: c_u32NoKey, 143, is one past the last quad
    // and gives null.
    if (key >= c_uKeyCount || IsDefaultQuad(m_aoQuads[key]))
        return nullptr;
    return &m_aoQuads[key];
}

void xCGameInputAtlas::SetKeyUv(xUInt32 key, xC2dQuadUv const& quad)
{
    if (key < c_uKeyCount)
        m_aoQuads[key] = quad;
}

void xCGameInputAtlas::SetTexture(xCResourceRef const& reference)
{
    // The old texture goes with the old reference. The new one is not requested here but in
    // _LoadTexture, which runs when the atlas becomes current.
    m_hTexture.Release();
    m_oTextureRef = reference;
    m_oTextureRef.SetResourceClass(xCTRegisterClass<xCTexture>::ms_pMetaClass);
}

void xCGameInputAtlas::CopyAllUvFrom(xCGameInputAtlas const& other)
{
    // Unset entries are copied too, so they wipe glyphs set here before; the texture reference is
    // not touched.
    for (unsigned i = 0; i < c_uKeyCount; ++i)
        m_aoQuads[i] = other.m_aoQuads[i];
}

void xCGameInputAtlas::_LoadTexture()
{
    if (!m_oTextureRef.IsEmpty() && !m_oTextureRef.IsDynamic())
        m_hTexture = xCTexture::Request(m_oTextureRef, xCTexture::RqUiStretch);
}

// ---------------------------------------------------------------------------

xCGameInputDefList::~xCGameInputDefList()
{
    Clear();
}

void xCGameInputDefList::Initialize(xCGameInputAtlas* defaultAtlas)
{
    // Must be set before the recompute, which starts from the default atlas.
    m_pDefaultAtlas = defaultAtlas;
    RecomputeCurrentController();
    // A repeated call changes the default atlas and recomputes, but does not subscribe twice.
    if (!m_bCallbackInstalled)
    {
        xCInputModule::AddPadChangeCb(xCInputModule::xCPadChangeCallback(this, &xCGameInputDefList::_InputPadChangeCb));
        m_bCallbackInstalled = true;
    }
}

void xCGameInputDefList::Terminate()
{
    // The subscription ends before Clear, so no pad change can arrive for atlases already deleted.
    if (m_bCallbackInstalled)
    {
        xCInputModule::RemovePadChangeCb(xCInputModule::xCPadChangeCallback(this, &xCGameInputDefList::_InputPadChangeCb));
        m_bCallbackInstalled = false;
    }
    Clear();
}

void xCGameInputDefList::Clear()
{
    m_voDefs.Clear();
    for (xCGameInputAtlas* pAtlas : m_vpAtlases)
    {
        pAtlas->_ReleaseTexture();
        delete pAtlas;
    }
    m_vpAtlases.Clear();
    // These pointers and the map may lead to the atlases just deleted, so they go as well. The pad
    // subscription stays, and a default atlas has to be given again through Initialize.
    m_pCurrentAtlas = nullptr;
    m_pDefaultAtlas = nullptr;
    m_oModelMap.Clear();
}

void xCGameInputDefList::AddInputDef(xCGameInputDef const& definition)
{
    m_voDefs.AddCopy(definition);
}

void xCGameInputDefList::AddInputDef(xCTStr<char> const& name, xCGameInputCombo const* combos)
{
    xCGameInputDef& rDef = m_voDefs.Add();
    rDef.m_sName = name;
    // A null array gives each platform the empty combination; any other must hold c_uPlatformCount
    // entries.
    for (unsigned i = 0; i < xCGameInputDef::c_uPlatformCount; ++i)
        rDef.m_aoCombos[i] = combos ? combos[i] : xCGameInputCombo::None;
}

void xCGameInputDefList::AddInputDef(xCTStr<char> const& name, xCGameInputCombo const& first,
                                     xCGameInputCombo const& second)
{
    xCGameInputCombo aoCombos[xCGameInputDef::c_uPlatformCount] = {first, second, second, second, second};
    AddInputDef(name, aoCombos);
}

xCGameInputAtlas* xCGameInputDefList::AddInputAtlas()
{
    xCGameInputAtlas* const pAtlas = new xCGameInputAtlas();
    // The list is the owner; the caller's pointer is good until Clear.
    m_vpAtlases.AddCopy(pAtlas);
    return pAtlas;
}

xCGameInputDef const* xCGameInputDefList::FindInputDef(xCTStr<char> const& name) const
{
    // Adding does not check for duplicate names, so the earliest definition wins. The result
    // points into the vector and must not be kept across a later AddInputDef or Clear.
    for (xCGameInputDef const& rDef : m_voDefs)
        if (rDef.m_sName == name)
            return &rDef;
    return nullptr;
}

void xCGameInputDefList::MapPadModel(xCTStr<char> const& modelId, xCGameInputAtlas* atlas)
{
    xCTString<char> const sKey(modelId);
    auto* pPair = m_oModelMap.Find(sKey);
    if (!pPair)
        pPair = m_oModelMap._Add(sKey);
    // Mapping a model again replaces its atlas. A pad already connected keeps the current one
    // until the next recompute.
    pPair->m_tValue = atlas;
}

void xCGameInputDefList::RecomputeCurrentController()
{
    // The default stands when there is no pad, no driver or no mapping for the model.
    xCGameInputAtlas* pAtlas = m_pDefaultAtlas;
    if (xCInputModule::HasPad())
    {
        m_i32CurrentKind = 0;
        if (xIInputPadDriver const* const pDriver = xCInputModule::GetPadDriver())
            if (auto const* const pPair = m_oModelMap.Find(pDriver->m_sModelId))
                pAtlas = pPair->m_tValue;
    }
    else
        m_i32CurrentKind = 1;
    _SetCurrentController(pAtlas);
}

void xCGameInputDefList::_SetCurrentController(xCGameInputAtlas* atlas)
{
    // Choosing the same atlas again keeps its texture loaded instead of releasing and requesting
    // it.
    if (atlas == m_pCurrentAtlas)
        return;
    if (m_pCurrentAtlas)
        m_pCurrentAtlas->_ReleaseTexture();
    m_pCurrentAtlas = atlas;
    if (atlas)
        atlas->_LoadTexture();
}

void xCGameInputDefList::_InputPadChangeCb(xSInputPadChange&)
{
    // The details of the change are ignored; the pad state is read afresh from the input module.
    RecomputeCurrentController();
}
