// The collection base, composed collection classes and the initialisers of
// arrays, node lists, maps and pairs.
#include "Common/Basis/Values/xCollectionMetaClass.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

namespace
{
// Used only when the collection base has no label yet, so a label set elsewhere is kept.
constexpr xCTStr<char> c_sCollectionLabel = "Collection"_xs;

// Runs during static initialisation and stores the registered class; the bool exists only to give
// the lambda a place to run. Code that needs the base earlier goes through
// _xGrabCollectionBaseMetaClass, which does not rely on this having happened.
[[maybe_unused]] bool const s_bCollectionBaseQueued = [] {
    xCTRegisterClass<xICollectionBase>::ms_pMetaClass = xCTRegisterClass<xICollectionBase>::Register();
    return true;
}();

void AppendNameOf(xCTString<char>& out, xIMetaType const& type)
{
    type.AppendName(out);
}

void AppendLabelOf(xCTString<char>& out, xIMetaType const& type)
{
    type.AppendLabel(out);
}
} // namespace

xCMetaClass& _xGrabCollectionBaseMetaClass()
{
    xCMetaClass* pBase = xCTRegisterClass<xICollectionBase>::MetaClass();
    if (!_xIsMetaClassBuilt(pBase))
    {
        // The pointer is read again after initialising, because the one fetched above may have
        // been null or not yet built.
        xCTRegisterClass<xICollectionBase>::InitializeMetaClass();
        pBase = xCTRegisterClass<xICollectionBase>::MetaClass();
    }
    // Refused only when another class holds its identity: a clash already logged.
    if (!pBase)
        return xCMetaClassLister::_GrabNullMetaClass();
    if (!pBase->HasLabel())
        pBase->SetLabel(c_sCollectionLabel);
    // Reached on every call, not just the first, so callers get the base after Initialize
    // whichever path led here.
    pBase->Initialize();
    return *pBase;
}

// ---------------------------------------------------------------------------
// xICollectionMetaClass

void xICollectionMetaClass::Clear()
{
    // The base part is cleared first, while the composed texts are still intact.
    xCMetaClass::Clear();
    m_sNameText = xCTStr<char>();
    m_sLabelText = xCTStr<char>();
}

// Call this after both texts are complete: it installs what they hold at that moment, so a text
// changed later needs another call.
void xICollectionMetaClass::_InstallNameAndLabel()
{
    SetName(m_sNameText);
    SetLabel(m_sLabelText);
}

// ---------------------------------------------------------------------------
// xIPairMetaClass

xIPairMetaClass::xIPairMetaClass(xIMetaType const& first, xIMetaType const& second)
    : m_pFirstType(&first), m_pSecondType(&second)
{
    // Only the addresses of the two types are kept, so both must outlive this class. Every pair
    // class gets the same id; the composed name is what tells two of them apart.
    SetId(c_u32ClassId);
    _Compose();
}

// The two part types stay set, so BuildFinalName can compose the texts again after a clear.
void xIPairMetaClass::Clear()
{
    xCMetaClass::Clear();
    m_sNameText = xCTStr<char>();
    m_sLabelText = xCTStr<char>();
}

void xIPairMetaClass::BuildFinalName()
{
    // The parts come first, because _Compose copies their names into the pair's own text. The
    // casts are needed since the parts are held as const, and they mean that building a pair also
    // changes the type objects it shares with others.
    const_cast<xIMetaType*>(m_pFirstType)->BuildFinalName();
    const_cast<xIMetaType*>(m_pSecondType)->BuildFinalName();
    _Compose();
}

// The cleaning is passed on to both parts, but the composed texts are left as they are until the
// next _Compose or Clear.
void xIPairMetaClass::CleanFinalName()
{
    xCMetaClass::CleanFinalName();
    const_cast<xIMetaType*>(m_pFirstType)->CleanFinalName();
    const_cast<xIMetaType*>(m_pSecondType)->CleanFinalName();
}

void xIPairMetaClass::_Compose()
{
    // Assigning, not appending, drops the previous text, so composing again cannot double it.
    // Parts that append the names A and B give "xCTPair<A, B>".
    m_sNameText = "xCTPair<"_xs;
    AppendNameOf(m_sNameText, *m_pFirstType);
    m_sNameText._AddStr(", "_xs);
    AppendNameOf(m_sNameText, *m_pSecondType);
    m_sNameText._AddChar('>');
    m_sLabelText = "Pair of "_xs;
    AppendLabelOf(m_sLabelText, *m_pFirstType);
    m_sLabelText._AddStr(" and "_xs);
    AppendLabelOf(m_sLabelText, *m_pSecondType);
    SetName(m_sNameText);
    SetLabel(m_sLabelText);
}

// ---------------------------------------------------------------------------
// Initialisers

void _xInitArrayMetaClass(xIMetaClass& metaClass, xIMetaType const& element, unsigned int count, unsigned int size,
                          unsigned int alignment)
{
    // The target is a plain xIMetaClass with no text members of its own, so the texts are built in
    // locals. An element named A and labelled B with count 4 gives "xCTArray<A, 4>" and "Array of
    // 4 B".
    xCTString<char> sName("xCTArray<"_xs);
    AppendNameOf(sName, element);
    sName.AddPrint(", %u>", count);
    xCTString<char> sLabel;
    sLabel.Print("Array of %u ", count);
    AppendLabelOf(sLabel, element);
    metaClass.SetName(sName);
    metaClass.SetLabel(sLabel);
    metaClass.SetId(17615501);
    // Size and alignment are taken as the caller passes them; they are not checked against the
    // element and the count.
    metaClass.SetObjectSizeAndAlign(size, alignment);
}

void _xInitTinyNodeListMetaClass(xICollectionMetaClass& metaClass, xIMetaType const& element, unsigned int count)
{
    metaClass.m_sNameText = "xCTTinyNodeList<"_xs;
    AppendNameOf(metaClass.m_sNameText, element);
    // The count appears in the name only: lists of the same element with counts 4 and 8 have
    // different names but the same label.
    metaClass.m_sNameText.AddPrint(", %u>", count);
    metaClass.m_sLabelText = "Tiny node list of "_xs;
    AppendLabelOf(metaClass.m_sLabelText, element);
    metaClass._InstallNameAndLabel();
    metaClass.SetId(17615497);
    // The list is one pointer to its first node.
    metaClass.SetObjectSizeAndAlign(xUInt32(sizeof(void*)), xUInt32(alignof(void*)));
}

// The element type is ignored, so node lists of different elements share one name, label and id.
void _xInitNodeListMetaClass(xICollectionMetaClass& metaClass, xIMetaType const&)
{
    metaClass.m_sNameText = "xCTNodeList<>"_xs;
    metaClass.m_sLabelText = "Node list"_xs;
    metaClass._InstallNameAndLabel();
    metaClass.SetId(17615401);
    metaClass.SetSuperClass(_xGrabCollectionBaseMetaClass());
}

void _xInitMapMetaClass(xICollectionMetaClass& metaClass, xIMetaType const& entry)
{
    // An entry that is not a pair stands for both key and value. A pair of A and B gives
    // "xCTMap<A, B>", while a plain entry C gives "xCTMap<C, C>".
    xIPairMetaClass const* const pPair = dynamic_cast<xIPairMetaClass const*>(&entry);
    xIMetaType const& rKey = pPair ? pPair->GetFirstType() : entry;
    xIMetaType const& rValue = pPair ? pPair->GetSecondType() : entry;
    metaClass.m_sNameText = "xCTMap<"_xs;
    AppendNameOf(metaClass.m_sNameText, rKey);
    metaClass.m_sNameText._AddStr(", "_xs);
    AppendNameOf(metaClass.m_sNameText, rValue);
    metaClass.m_sNameText._AddChar('>');
    metaClass.m_sLabelText = "Map of "_xs;
    AppendLabelOf(metaClass.m_sLabelText, rKey);
    metaClass.m_sLabelText._AddStr(" to "_xs);
    AppendLabelOf(metaClass.m_sLabelText, rValue);
    metaClass._InstallNameAndLabel();
    metaClass.SetId(17615400);
    // Fetching the base also registers it when needed, so a map class can be set up before
    // anything else has asked for the base.
    metaClass.SetSuperClass(_xGrabCollectionBaseMetaClass());
}
