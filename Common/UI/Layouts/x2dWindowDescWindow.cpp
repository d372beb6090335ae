// The description window.
#include "Common/UI/Layouts/x2dWindowDescWindow.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xGoGraph.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/xUIWindowMgr.h"

// Loads a level stream into the embedded level, takes one layout object from it as the root and
// builds that object's element tree inside this window. Load has to find a root before Build can
// do anything; Build then registers the tree, builds it, places it and adds the language notifier.
// A resize or a language change only places the built tree again. _ReleaseRoot undoes all this and
// runs from both OnDestroying and the destructor.
xREGISTER_CLASS(xC2dWindowDescWindow);

namespace
{
constexpr char const* c_szMenuKind = "MNU";
} // namespace

void xC2dWindowDescWindow::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Window desc window"_xs);
}

xC2dWindowDescWindow::xC2dWindowDescWindow() : m_pGoGraph(new xCGoGraph())
{
    SetFlags(eFlagClipChildren | eFlagHittable | eFlagFocusOnClick, false);
}

xC2dWindowDescWindow::~xC2dWindowDescWindow()
{
    // Has to run in the body: m_oLevel, which holds the root object, is destroyed as a member
    // right after it.
    _ReleaseRoot();
    delete m_pGoGraph;
}

xIMetaClass* xC2dWindowDescWindow::GetMetaClass() const
{
    return xCTRegisterClass<xC2dWindowDescWindow>::ms_pMetaClass;
}

xUInt32 xC2dWindowDescWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

// May run twice, from OnDestroying and then from the destructor; the cleared flags and the null
// root leave the second run nothing to do.
void xC2dWindowDescWindow::_ReleaseRoot()
{
    // The removal names the same object and method as the registration in Build. A notifier left
    // behind would call into a destroyed window.
    if (m_bLanguageNotifier && xLocal::IsKindExisting(xCTStr<char>(c_szMenuKind)))
        xLocal::RemoveKindLanguageChangeNotifier(
            xCTStr<char>(c_szMenuKind), xTLocalKindNotifier(this, &xC2dWindowDescWindow::_LanguangeChanged));
    m_bLanguageNotifier = false;
    if (!m_pRoot)
        return;
    m_pRoot->_Kill(false);
    if (m_bRootRegistered)
        m_pRoot->m_oRootElement.OnGameUnregister();
    m_bRootRegistered = false;
    m_pRoot = nullptr;
}

void xC2dWindowDescWindow::OnDestroying()
{
    xCUILayoutWindow::OnDestroying();
    _ReleaseRoot();
}

void xC2dWindowDescWindow::OnSizeChanged(xCIntRect const& previous)
{
    xCUILayoutWindow::OnSizeChanged(previous);
    _Relayout();
}

void xC2dWindowDescWindow::_Relayout()
{
    // The size can change before any Load, when there is no tree to place.
    if (m_pRoot)
        m_pRoot->m_oRootElement.UpdateWindowsRectRec(xC2dElementDesc::GetRootRect());
}

bool xC2dWindowDescWindow::Load(xCGameStream& stream, xCTStr<char> const& name)
{
    if (!m_oLevel.LoadFromGameStream(stream, nullptr, nullptr))
        return false;
    xC2dWindowDescGo* const pRoot = xC2dWindowDescGo::FindGoFromLevel(m_oLevel, name);
    if (!pRoot)
        return false;
    // A new root: the old one's registration ends with it; its windows stay.
    if (m_pRoot != pRoot && m_pRoot && m_bRootRegistered)
    {
        m_pRoot->m_oRootElement.OnGameUnregister();
        m_bRootRegistered = false;
    }
    m_pRoot = pRoot;
    return true;
}

bool xC2dWindowDescWindow::Load(xCResourceRef const& level, xCTStr<char> const& name)
{
    xCTResourcePtr<xCGameStream> hStream = xCGameStream::Request(level, xCRscRequest::Default);
    xCGameStream* const pStream = hStream.Get();
    // A request that yields no stream gives false without reaching the other Load; the handle is
    // held until the loading is over.
    bool const bLoaded = pStream && Load(*pStream, name);
    hStream.Release();
    return bLoaded;
}

bool xC2dWindowDescWindow::Build()
{
    if (!m_pRoot)
        return false;
    // A repeated Build keeps the one registration. When Load swaps the root it clears the flag, so
    // the new tree is registered here.
    if (!m_bRootRegistered)
        m_pRoot->m_oRootElement.OnGameRegister();
    m_bRootRegistered = true;
    m_pRoot->m_oRootElement.Build(*this);
    m_pRoot->m_oRootElement.UpdateWindowsRectRec(xC2dElementDesc::GetRootRect());
    // One notifier however often the window is built.
    if (!m_bLanguageNotifier && xLocal::IsKindExisting(xCTStr<char>(c_szMenuKind)))
    {
        xLocal::AddKindLanguageChangeNotifier(xCTStr<char>(c_szMenuKind),
                                              xTLocalKindNotifier(this, &xC2dWindowDescWindow::_LanguangeChanged));
        m_bLanguageNotifier = true;
    }
    return true;
}

bool xC2dWindowDescWindow::LoadAndBuildFromLevel(xCGameStream& stream, xCTStr<char> const& name)
{
    Load(stream, name);
    Build();
    return true;
}

bool xC2dWindowDescWindow::LoadAndBuildFromLevel(xCResourceRef const& level, xCTStr<char> const& name)
{
    Load(level, name);
    Build();
    return true;
}

void xC2dWindowDescWindow::SetCall(xC2dElementDesc::xCElementCall const& call, xCTStr<char> const& id, bool recursive)
{
    if (m_pRoot)
        m_pRoot->m_oRootElement.SetCall(call, id, recursive);
}

void xC2dWindowDescWindow::FindAndFocus(xCTStr<char> const& id)
{
    xCUIWindow* const pWindow = FindChildByIdentifierRec(id);
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    // An unknown identifier or a missing window manager leaves the focus where it is.
    if (pWindow && pMgr)
        pMgr->SetFocus(pWindow);
}

xC2dElementDesc const* xC2dWindowDescWindow::GetRootDesc() const
{
    // Points into the held root object, so it must not be kept beyond the release of that root.
    return m_pRoot ? &m_pRoot->m_oRootElement : nullptr;
}

void xC2dWindowDescWindow::_LanguangeChanged(xCTStr<char> const&, xSLanguage::EType, xSLanguage::EType)
{
    // The kind and both languages are ignored: the existing tree is placed again, not rebuilt.
    _Relayout();
}
