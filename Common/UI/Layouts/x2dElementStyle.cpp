// The style base and the choice between a shared style and the embedded one.
#include "Common/UI/Layouts/x2dElementStyle.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/UI/Layouts/x2dElementDesc.h"

// Registers the abstract style class and picks the style an element draws with: the shared one
// from the installed manager, or the caller's embedded one as soon as a step of the lookup fails.
xREGISTER_CLASS(xI2dElementStyle);

void xI2dElementStyle::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2d Element Style"_xs).Version(1, 0);
}

xI2dElementStyle& xChoose2dElementStyle(xUInt32 styleClassId, xCTStr<char> const& name, xI2dElementStyle& embedded)
{
    xI2dElementStyleMgr* const pMgr = xC2dElementDesc::GetStyleManager();
    if (!pMgr || name.IsEmpty())
        return embedded;
    xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(styleClassId);
    if (!pClass)
        return embedded;
    xI2dElementStyle* const pShared = pMgr->FindStyle(*pClass, name);
    // The kind check is what makes the static_cast in xTChoose2dElementStyle valid.
    if (!pShared || !pShared->GetMetaClass() || !pShared->GetMetaClass()->IsKindOf(*pClass))
        return embedded;
    return *pShared;
}

