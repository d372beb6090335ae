// The shared wrapper types, looked up by what they wrap.
#include "Common/Basis/Reflection/xSharedMetaTypes.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/Threads/xMutex.h"
#include "Common/Kernel/Containers/xVector.h"

namespace
{
// Repeated requests for the same wrapped type return the same wrapper object. The free functions
// at the end forward to one function-local store, which searches its vectors under a mutex and
// creates a wrapper when none matches. The lookup of the void class goes to the class lister
// instead and uses none of that state.
constexpr xUInt32 c_u32VoidId = 2;

// Owns the wrappers; they go at exit, after every user of them.
class xCSharedMetaTypes
{
public:
    ~xCSharedMetaTypes()
    {
        for (xCPointerMetaType* pType : m_vpPointers)
            delete pType;
        for (xCReferenceMetaType* pType : m_vpReferences)
            delete pType;
    }

    xCPointerMetaType const& GetPointer(xIMetaType const& pointee, bool isConst)
    {
        m_oMutex.Lock();
        xCPointerMetaType* pFound = nullptr;
        // Matches the pointee by address and also its constness, so T* and T const* get separate
        // wrappers. At most one can match, because adding happens only after a miss under the same
        // lock.
        for (xCPointerMetaType* pType : m_vpPointers)
            if (&pType->GetPointee() == &pointee && pType->IsConst() == isConst)
                pFound = pType;
        if (!pFound)
        {
            pFound = new xCPointerMetaType(pointee, isConst);
            // Named before it enters the list and while the lock is held, so no other thread can
            // find it unnamed.
            pFound->BuildFinalName();
            m_vpPointers.AddCopy(pFound);
        }
        m_oMutex.Unlock();
        return *pFound;
    }

    xCReferenceMetaType const& GetReference(xIMetaType const& referenced)
    {
        m_oMutex.Lock();
        xCReferenceMetaType* pFound = nullptr;
        for (xCReferenceMetaType* pType : m_vpReferences)
            if (&pType->GetReferenced() == &referenced)
                pFound = pType;
        if (!pFound)
        {
            pFound = new xCReferenceMetaType(referenced);
            m_vpReferences.AddCopy(pFound);
        }
        m_oMutex.Unlock();
        return *pFound;
    }

private:
    xCMutex m_oMutex{false, "xSharedMetaTypes"};
    xCTVector<xCPointerMetaType*> m_vpPointers;
    xCTVector<xCReferenceMetaType*> m_vpReferences;
};

xCSharedMetaTypes& GrabSharedTypes()
{
    // Built on the first call, so it also works for callers that run during static initialisation.
    static xCSharedMetaTypes s_oTypes;
    return s_oTypes;
}
} // namespace

xCPointerMetaType const& _xGetSharedPointerMetaType(xIMetaType const& pointee, bool isConstPointee)
{
    return GrabSharedTypes().GetPointer(pointee, isConstPointee);
}

xCReferenceMetaType const& _xGetSharedReferenceMetaType(xIMetaType const& referenced)
{
    return GrabSharedTypes().GetReference(referenced);
}

xIMetaType const* _xGetVoidMetaType()
{
    return xCMetaClassLister::GrabInstance().FindMetaClass(c_u32VoidId);
}
